#include "question_box.h"

#include "question_captions.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

std::optional<QPoint> placeClearOf(const QRect &ownerFrame, const QSize &boxSize, const QRect &screen)
{
    const int centred = ownerFrame.left() + (ownerFrame.width() - boxSize.width()) / 2;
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
    setDefaultButton(addButton(QString::fromUtf8(yesCaption), QMessageBox::YesRole));
    no_ = addButton(QString::fromUtf8(noCaption), QMessageBox::NoRole);
}

bool QuestionBox::answeredNo() const
{
    return clickedButton() == no_;
}

void QuestionBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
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
    if (const std::optional<QPoint> place = placeClearOfParent(parentFrameMargins()))
        move(*place);
    // Its own frame is known once the window manager has framed and mapped it.
    windowHandle()->installEventFilter(this);
}

bool QuestionBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // The client area goes inside the frame's place: managers differ in
        // how they read a frame position asked for.
        const QMargins frame = windowHandle()->frameMargins();
        if (const std::optional<QPoint> place = placeClearOfParent(frame))
            windowHandle()->setPosition(*place + QPoint(frame.left(), frame.top()));
    }
    return QMessageBox::eventFilter(watched, event);
}

// Before the box is mapped its frame is unknown: it is taken to match its
// parent's until then.
QMargins QuestionBox::parentFrameMargins() const
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return {};
    const QRect ownerFrame = owner->frameGeometry();
    const QRect ownerClient = owner->geometry();
    return {ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
            ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom()};
}

// On Wayland the compositor alone places windows.
std::optional<QPoint> QuestionBox::placeClearOfParent(const QMargins &frame) const
{
    const QWidget *owner = parentWidget();
    if (!owner || !owner->isVisible() || QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return std::nullopt;
    return placeClearOf(owner->frameGeometry(), size().grownBy(frame), owner->screen()->availableGeometry());
}
