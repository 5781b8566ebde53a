#include "common_dialog.h"

#include "help_window.h"

CommonDialog::CommonDialog(QObject *parent)
    : QObject(parent)
{
}

void CommonDialog::showHelp()
{
    Q_EMIT helpRequested(helpFile_, helpCommand_);
    if (showElsewhere_ && showElsewhere_(helpFile_))
        return;
    // The viewer has no parent: it lives on its own beside the game, and
    // closing it destroys it.
    if (!helpWindow_)
        helpWindow_ = new HelpWindow;
    helpWindow_->showContents(helpFile_);
}
