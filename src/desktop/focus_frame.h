#pragma once

#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <type_traits>

class QPaintEvent;
class QWidget;

// Marks the control that has the keyboard focus with a 1-pixel rectangle
// just inside its edge, of black and white dots in turn, so that it reads
// on any face: light or dark buttons, the markers' black, the red Ok.
void drawFocusFrame(QWidget *control);

// A push button or option button that shows the focus itself rather than
// through the style: the styles draw nothing on the 17-pixel arrows and
// markers until the first key has moved the focus, and then some (Fusion)
// add a ring of their own. The style paints the control as if unfocused, so
// the focus has one look however it arrived.
template <typename Control>
class ShowsFocus : public Control
{
public:
    using Control::Control;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        this->initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(std::is_base_of_v<QRadioButton, Control> ? QStyle::CE_RadioButton : QStyle::CE_PushButton,
                            option);
        painter.end();
        if (this->hasFocus())
            drawFocusFrame(this);
    }
};
