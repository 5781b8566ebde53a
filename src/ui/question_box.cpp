/*
 * Asks a Oui/Non question in a box that moves itself off its parent window as it is shown. The
 * place is worked out by a function that needs no window, from the parent's frame, the box's size
 * and the free screen area.
 */
#include "question_box.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

std::optional<QPoint> placeClearOf(const QRect &ownerFrame, const QSize &boxSize, const QRect &screen)
{
    const int centred = ownerFrame.left() + (ownerFrame.width() - boxSize.width()) / 2;
    // A box 300 wide under an owner at 100, 400 wide, starts at 150. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp forbids, when the box is wider than
    // the screen.
    const int left = std::clamp(centred, screen.left(), std::max(screen.left(), screen.right() + 1 - boxSize.width()));
    for (const int top : {ownerFrame.bottom() + 1, ownerFrame.top() - boxSize.height()}) {
        const QRect box(QPoint(left, top), boxSize);
        if (screen.contains(box))
            return box.topLeft();
    }
    return std::nullopt;
}

QuestionBox::QuestionBox(QWidget *parent, const QString &prompt, const QString &title)
    : QMessageBox(QMessageBox::Question, title, prompt, QMessageBox::NoButton, parent)
{
    setDefaultButton(addButton(QStringLiteral("&Oui"), QMessageBox::YesRole));
    no_ = addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
}

bool QuestionBox::answeredNo() const
{
    // After a close without a click, clickedButton() is null and so differs from no_.
    return clickedButton() == no_;
}

void QuestionBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        // Stopped here, since QMessageBox would take the key as a click on its escape button.
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

// QMessageBox would count a close as its escape button, here Non.
void QuestionBox::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

void QuestionBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);  // gives the box its final size
    standClearOfParent();
}

// On Wayland the compositor alone places windows. The box's frame is not
// known before the box is mapped, so it is taken to match its parent's.
void QuestionBox::standClearOfParent()
{
    const QWidget *owner = parentWidget();
    if (!owner || !owner->isVisible() || QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return;
    const QRect ownerFrame = owner->frameGeometry();
    const QRect ownerClient = owner->geometry();
    // QRect's right and bottom are the last pixels inside, but the differences between two such
    // edges are true border widths.
    const QMargins frame(ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom());
    const QRect screen = owner->screen()->availableGeometry();
    if (const std::optional<QPoint> place = placeClearOf(ownerFrame, size().grownBy(frame), screen))
        move(*place);
}
