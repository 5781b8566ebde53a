#pragma once

#include <QMessageBox>

#include <optional>

class QPushButton;

// Where a box of `boxSize` (its frame included) goes so that it covers
// nothing of the window framed by `ownerFrame`: just below it, else just
// above it, centred on it and inside `screen`; none when neither fits.
std::optional<QPoint> placeClearOf(const QRect &ownerFrame, const QSize &boxSize, const QRect &screen);

// A modal question with Oui (the default) and Non and a question icon, and
// no way to cancel it: Escape does nothing, and a close request from the
// window manager is an answer other than Non. Where the platform lets a
// program place its windows, the box stands clear of its parent window so
// that the banner and the dice stay in sight: placed first with its parent's
// frame as a guess, then again with its own once it is mapped.
class QuestionBox : public QMessageBox
{
    Q_OBJECT

public:
    QuestionBox(QWidget *parent, const QString &prompt, const QString &title);

    bool answeredNo() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins parentFrameMargins() const;
    // Where the box goes with a frame of `frame`; none where the platform
    // places windows itself or nothing fits.
    std::optional<QPoint> placeClearOfParent(const QMargins &frame) const;

    QPushButton *no_;
};
