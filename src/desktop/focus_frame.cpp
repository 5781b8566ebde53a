/*
 * Draws the focus rectangle pixel by pixel, walking its outline and switching between black and
 * white at each step.
 */
#include "focus_frame.h"

#include <QPainter>
#include <QWidget>

#include <vector>

namespace {

constexpr int inset = 2;  // inside the bevel of a push button

// The pixels of the rectangle's outline, clockwise from its top-left corner.
std::vector<QPoint> outline(const QRect &rectangle)
{
    // Each side stops short of its last corner, which starts the next side. The count is therefore
    // even: a 17 by 17 control gives a 13 by 13 rectangle and 4 x 12 = 48 points, so the last one
    // is white beside the black first.
    std::vector<QPoint> points;
    for (int x = rectangle.left(); x < rectangle.right(); ++x)
        points.emplace_back(x, rectangle.top());
    for (int y = rectangle.top(); y < rectangle.bottom(); ++y)
        points.emplace_back(rectangle.right(), y);
    for (int x = rectangle.right(); x > rectangle.left(); --x)
        points.emplace_back(x, rectangle.bottom());
    for (int y = rectangle.bottom(); y > rectangle.top(); --y)
        points.emplace_back(rectangle.left(), y);
    return points;
}

}  // namespace

void drawFocusFrame(QWidget *control)
{
    QPainter painter(control);
    const std::vector<QPoint> points = outline(control->rect().adjusted(inset, inset, -inset, -inset));
    for (std::size_t i = 0; i < points.size(); ++i)
        painter.fillRect(QRect(points[i], QSize(1, 1)), i % 2 == 0 ? Qt::black : Qt::white);
}
