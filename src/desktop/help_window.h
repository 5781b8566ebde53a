#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QTextBrowser;

// The program's own viewer for the rules document (HTML): a top-level window
// of its own, titled after the document, with back and forward through the
// links followed. It never blocks the game.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    HelpWindow();

    // Shows the file from its top, read afresh so that an edit shows, and
    // brings the window to the front. A file that cannot be read is named in
    // a French message in place of the document.
    void showContents(const QString &file);

    QTextBrowser *browser() const { return browser_; }
    QAction *backAction() const { return backAction_; }
    QAction *forwardAction() const { return forwardAction_; }

private:
    void showDocument(const QString &file);
    void showFailure(const QString &message);
    void updateTitle();
    void bringToFront();

    QTextBrowser *browser_;
    QAction *backAction_;
    QAction *forwardAction_;
};
