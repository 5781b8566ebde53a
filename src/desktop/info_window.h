#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The about box "info": the island picture, the game's title, the publisher's
// notice and an Ok button that destroys the window. It has no parent, so the
// main window may cover it and it outlives a main window closed before it.
class InfoWindow : public QWidget
{
    Q_OBJECT

public:
    InfoWindow();

    QLabel *titleLabel() const { return titleLabel_; }
    QLabel *noticeLabel() const { return noticeLabel_; }
    QPushButton *okButton() const { return okButton_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QPixmap infoPicture(int ratio);

    QPixmap picture_;
    QLabel *titleLabel_;
    QLabel *noticeLabel_;
    QPushButton *okButton_;
};

// Keeps the main window's single info window: builds it at its stored place
// when there is none, otherwise brings the open one to the front where it is.
class InfoWindowOpener
{
public:
    void open();
    InfoWindow *window() const { return window_; }

private:
    QPointer<InfoWindow> window_;
};
