#pragma once

#include "announcement.h"
#include "game_window.h"
#include "turns.h"

#include <QObject>
#include <QString>

#include <string>

class QLabel;
class QWidget;

// Shows or hides a control and tells screen readers so. Qt reports only
// "showing" when a control appears, and a screen reader that read the
// control while it was hidden goes on taking it for invisible: its flat
// review would skip the markers and the counter of help mode.
void setVisibleForScreenReaders(QWidget *control, bool visible);

// Tells a screen reader what a move, a deal or a win changed, in the words
// that Announcement puts together for both editions. Qt 6.4 has no
// announcement call, and it reports a changed name or description without
// the new text, which Orca 43 cannot speak; but Orca speaks a notification
// as it appears, wherever the focus is, and without its role name inside a
// status bar. So each message is the name of an unseen notification, in an
// unseen status bar below the client area, shown anew for every message.
// A message made while the focus is outside the window (the replay
// question) waits for the focus to come back, so that the window's own
// presentation does not cut it short.
class Announcer : public QObject
{
    Q_OBJECT

public:
    // Also makes the counter heard by its name, "Coups restants : 6", in
    // flat review as well as when it is focused.
    Announcer(QWidget *window, QWidget *clientArea, QLabel *counter);

    void dieShown(int die, Orientation code);
    // The victory banner is said at once, before the question box opens.
    void captionSet(Label label, const std::string &text);
    void counterShown(bool shown);
    // Says what changed since the last message; called when a handler ends.
    void speak();

private:
    void say(const QString &message);
    void focusChanged(QWidget *now);

    QWidget *window_;
    QWidget *notice_;
    Announcement announcement_;
    QString waiting_;
};
