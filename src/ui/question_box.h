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
// that the banner and the dice stay in sight.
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

private:
    void standClearOfParent();

    QPushButton *no_;
};
