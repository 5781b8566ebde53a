#include "help_window.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QUrl>

namespace {

const auto programIconPath = QStringLiteral(":/artwork/les-torvanes.ico");
const auto untitledDocumentTitle = QStringLiteral("Règles des torvanes");
constexpr QSize initialWindowSize{600, 500};

// The rules are a few pages of HTML; anything far larger is not them, and
// reading it whole could exhaust memory.
constexpr qint64 largestRulesFileBytes = 16 * 1024 * 1024;

// Why the file cannot be shown, in French, or an empty text when it can.
QString unreadableReason(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("Le fichier des règles est introuvable : %1").arg(file);
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("Le fichier des règles ne peut pas être lu : %1").arg(file);
    if (info.size() > largestRulesFileBytes)
        return QStringLiteral("Le fichier des règles est trop volumineux : %1").arg(file);
    return {};
}

}  // namespace

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowIcon(QIcon(programIconPath));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(initialWindowSize);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    // A caret that the arrow keys move, so that a screen reader reads the
    // rules line by line, and reads them all from the top.
    browser_->setTextInteractionFlags(browser_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    setCentralWidget(browser_);

    auto *navigation = addToolBar(QStringLiteral("Navigation"));
    navigation->setMovable(false);
    navigation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    backAction_ = navigation->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Précédent"),
                                        browser_, &QTextBrowser::backward);
    backAction_->setShortcut(QKeySequence::Back);
    backAction_->setEnabled(false);
    forwardAction_ = navigation->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Suivant"),
                                           browser_, &QTextBrowser::forward);
    forwardAction_->setShortcut(QKeySequence::Forward);
    forwardAction_->setEnabled(false);

    connect(browser_, &QTextBrowser::backwardAvailable, backAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
}

void HelpWindow::showContents(const QString &file)
{
    const QString reason = unreadableReason(file);
    if (reason.isEmpty())
        showDocument(file);
    else
        showFailure(reason);
    // Each request starts a new visit at the contents, read from the top.
    browser_->clearHistory();
    browser_->moveCursor(QTextCursor::Start);
    browser_->setFocus();
    bringToFront();
}

void HelpWindow::showDocument(const QString &file)
{
    browser_->setSource(QUrl::fromLocalFile(file));
    // setSource keeps a document that is already shown as it was first read.
    browser_->reload();
}

void HelpWindow::showFailure(const QString &message)
{
    browser_->setPlainText(message);
    updateTitle();
}

void HelpWindow::updateTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? untitledDocumentTitle : title);
    browser_->setAccessibleName(windowTitle());
}

void HelpWindow::bringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
