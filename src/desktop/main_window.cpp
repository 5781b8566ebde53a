/*
 * Builds the game's window from the layout tables, turns clicks into game events and carries out
 * the game's display requests. The controls are built first, because menus aside, the later steps
 * look them up by object name. A click reaches act(), which opens the info window or the rules
 * itself and passes other events to the controller through runHandler(). There the announcer
 * speaks once the handler has succeeded, while an exception is reported and ends the program. The
 * GameWindow overrides change the widgets and tell the announcer about dice, captions and the
 * counter.
 */
#include "main_window.h"

#include "accessible_names.h"
#include "coupling.h"
#include "die_pictures.h"
#include "failure.h"
#include "file_names.h"
#include "focus_frame.h"
#include "main_window_layout.h"
#include "messages.h"
#include "platform.h"
#include "qt_looks.h"
#include "twips_rect.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

namespace {

// Without the automatic fill, a label would let its parent's background show through. Child
// widgets inherit these palette colours unless they are given their own.
void setColours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

// The system's window colour for the arrows of the left die; the table's
// colours and font for the other looks.
void applyLook(QWidget *widget, Look look)
{
    if (look == Look::WindowColouredButton) {
        QPalette palette = widget->palette();
        // Taken from the application's palette, since the widget's own has inherited the client
        // area's background as its window colour.
        palette.setColor(QPalette::Button, QApplication::palette().color(QPalette::Window));
        widget->setPalette(palette);
        return;
    }
    const LookStyle &style = lookStyle(look);
    // A look that sets only one of the two colours keeps the widget's current value for the other;
    // one that sets neither leaves the palette and the fill alone.
    const QPalette palette = widget->palette();
    if (style.background || style.text)
        setColours(widget, style.background ? qColour(*style.background) : palette.color(QPalette::Window),
                   style.text ? qColour(*style.text) : palette.color(QPalette::WindowText));
    if (style.font)
        widget->setFont(qFont(*style.font));
}

QLabel *makeLabel(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *makePictureBox(const char *designOrientation, QWidget *parent)
{
    auto *box = new QLabel(parent);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // For a picture box the caption column holds an orientation number in decimal digits; stoi
    // throws on text that does not start with a number.
    const auto code = static_cast<Orientation>(std::stoi(designOrientation));
    box->setPixmap(QPixmap(QString::fromStdString(inDirectory(":/artwork", diePictureName(code)))));
    return box;
}

}  // namespace

// The controller receives this window before any widget exists, so display requests can be served
// only after buildClientArea() has run.
MainWindow::MainWindow(Platform &platform, QWidget *parent)
    : QMainWindow(parent)
    , platform_(platform)
    , controller_(*this, platform)
{
    setObjectName(QStringLiteral("vok11"));
    setWindowTitle(QString::fromUtf8(mainWindowCaption));
    setWindowIcon(QIcon(QStringLiteral(":/artwork/les-torvanes.ico")));
    // CustomizeWindowHint keeps just the decorations listed, which leaves out the minimise and
    // maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(qFont(windowFont));
    buildClientArea();
    buildMenus();
    connectControls();
    setFocusOrder();
    // Ties the window to its layout's size hint, so that it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    platform_.setQuestionParent(this);
}

void MainWindow::start()
{
    // Loading comes before show(): if it fails, fail() reports without a parent window, hasEnded()
    // turns true and the window never appears.
    runHandler([this] { controller_.load(); });
    if (hasEnded())
        return;
    placeWindow();
    show();
    // Active from the start, so that the focus on Command2 shows at once.
    activateWindow();
    button("Command2")->setFocus();
}

void MainWindow::buildClientArea()
{
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    clientArea_->setFixedSize(twipsToPixels(clientWidthTwips), twipsToPixels(clientHeightTwips));
    setColours(clientArea_, qColour(clientAreaBackground), qColour(clientAreaText));
    setCentralWidget(clientArea_);

    markers_ = new QButtonGroup(this);
    markers_->setExclusive(true);
    for (const ControlLayout &layout : mainWindowLayout)
        buildControl(layout);

    // Object names count from 1 and the arrays from 0: Image3 goes to dice_[2], Label5 to
    // labels_[4].
    for (int die = 1; die <= 3; ++die)
        dice_[die - 1] = clientArea_->findChild<QLabel *>(QStringLiteral("Image%1").arg(die));
    for (int label = 1; label <= 5; ++label)
        labels_[label - 1] = clientArea_->findChild<QLabel *>(QStringLiteral("Label%1").arg(label));
    // Must follow the loop above, which fills in the counter label passed here.
    announcer_ = new Announcer(this, clientArea_, labels_[4]);
    planCopy_ = clientArea_->findChild<QLineEdit *>(QStringLiteral("Text1"));
    diagnosticOffset_ = clientArea_->findChild<QLineEdit *>(QStringLiteral("Text2"));
    // The group's toggle signal is not connected yet, so the tab stop has to be updated by hand
    // after this first selection.
    markers_->button(0)->setChecked(true);
    updateMarkerTabStop();
    nameForScreenReaders();
}

void MainWindow::nameForScreenReaders()
{
    for (int k = 1; k <= buttonCount; ++k)
        button(qPrintable(QStringLiteral("Command%1").arg(k)))
            ->setAccessibleName(QString::fromStdString(arrowAccessibleName(k)));
    for (int k = 1; k <= buttonCount; ++k)
        markers_->button(k)->setAccessibleName(QString::fromStdString(markerAccessibleName(k)));
    // Orientation 1 is only the starting name; showDie() renames the die with each picture.
    for (int die = 1; die <= 3; ++die)
        dice_[static_cast<std::size_t>(die - 1)]->setAccessibleName(QString::fromStdString(dieAccessibleName(die, 1)));
    for (const DiagnosticControlName &names : diagnosticControlNames) {
        auto *control = clientArea_->findChild<QWidget *>(QString::fromUtf8(names.control));
        control->setAccessibleName(QString::fromUtf8(names.name));
        control->setAccessibleDescription(QString::fromUtf8(names.description));
    }
    nameByText(Label::Label4);
    nameByText(Label::Label5);
}

// Screen readers hear the banner and the counter with their text; setting
// the name tells them that it changed.
void MainWindow::nameByText(Label label)
{
    // Label values count from 1, hence the shift. A label for which no name is returned keeps the
    // one it has.
    QLabel *target = labels_[static_cast<std::size_t>(label) - 1];
    if (const std::optional<std::string> name = labelAccessibleName(label, target->text().toStdString()))
        target->setAccessibleName(QString::fromStdString(*name));
}

void MainWindow::buildControl(const ControlLayout &layout)
{
    const QString caption = QString::fromUtf8(layout.caption);
    QWidget *control = nullptr;
    switch (layout.kind) {
    case ControlKind::PushButton: control = new ShowsFocus<QPushButton>(caption, clientArea_); break;
    case ControlKind::OptionButton: {
        auto *marker = new ShowsFocus<QRadioButton>(caption, clientArea_);
        // The marker's index becomes its id in the group, by which the display requests find it.
        // Each option button row must have an index, as the result is used unchecked.
        markers_->addButton(marker, *markerIndex(layout));
        control = marker;
        break;
    }
    case ControlKind::Label: control = makeLabel(caption, clientArea_); break;
    case ControlKind::TextBox: {
        auto *box = new QLineEdit(caption, clientArea_);
        box->setMaxLength(textBoxMaxLength);
        control = box;
        break;
    }
    case ControlKind::PictureBox: control = makePictureBox(layout.caption, clientArea_); break;
    }
    // This name is the key for the later lookups, so it must match the table and the names used in
    // this class.
    control->setObjectName(QString::fromUtf8(layout.name));
    control->setGeometry(twipsRect(layout.left, layout.top, layout.width, layout.height));
    applyLook(control, layout.look);
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    for (const MenuItem &item : menuLayout) {
        const QString name = QString::fromUtf8(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        if (item.menu) {
            // The parent menu is looked up among those already built, so its row must come before
            // the rows of its items.
            auto *menu = bar->findChild<QMenu *>(QString::fromUtf8(item.menu));
            menu->addAction(caption)->setObjectName(name);
            continue;
        }
        if (opensSubmenu(item))
            bar->addMenu(caption)->setObjectName(name);
        else
            bar->addAction(caption)->setObjectName(name);
    }
}

// Each control and menu item does what its row of the layout table says.
void MainWindow::connectControls()
{
    // The event is copied into the lambda. Rows with an action must be push buttons, the only kind
    // button() finds.
    for (const ControlLayout &layout : mainWindowLayout)
        if (layout.click.action != Action::none)
            connect(button(layout.name), &QPushButton::clicked, this, [this, event = layout.click] { act(event); });
    for (const MenuItem &item : menuLayout)
        if (item.click.action != Action::none)
            connect(menuAction(item.name), &QAction::triggered, this, [this, event = item.click] { act(event); });
    // A change of selection toggles two markers and so calls this twice; each call goes over the
    // whole group, so the order does not matter.
    connect(markers_, &QButtonGroup::idToggled, this, [this] { updateMarkerTabStop(); });
}

void MainWindow::act(ControlEvent event)
{
    if (event.action == Action::openInfo)
        info_.open();
    else if (event.action == Action::showRules)
        showRules();
    else
        runHandler([this, event] { runGameEvent(controller_, event); });
}

void MainWindow::setFocusOrder()
{
    QWidget *previous = nullptr;
    // Each call links one pair, so the chain is built front to back: first to second, then second
    // to third.
    for (const char *name : focusOrder) {
        auto *control = clientArea_->findChild<QWidget *>(QString::fromUtf8(name));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

// Of the markers only the selected one is a tab stop, as for any group of
// option buttons.
void MainWindow::updateMarkerTabStop()
{
    for (QAbstractButton *marker : markers_->buttons())
        marker->setFocusPolicy(marker->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The rules document lies beside the program, in the directory as the game
// captured it.
void MainWindow::showRules()
{
    commonDialog1_.setHelpCommand(CommonDialog::helpContents);
    commonDialog1_.setHelpFile(QString::fromStdString(rulesPath(controller_.board().chemin)));
    commonDialog1_.showHelp();
}

// The stored place is that of the client area, below the menu bar.
void MainWindow::placeWindow()
{
    // The menu bar is not laid out before the window is shown, so its hint serves as its height.
    // With a stored top of 100 pixels and a bar of 22, the window starts at 78 and the client area
    // at 100.
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize size = sizeHint();
    setGeometry(twipsToPixels(clientLeftTwips), twipsToPixels(clientTopTwips) - menuHeight, size.width(),
                size.height());
}

template <typename Handler>
void MainWindow::runHandler(Handler handler)
{
    // Exceptions must not travel through Qt's event loop, so they stop here. A Failure is shown
    // with its own text; other standard exceptions are wrapped in a message for the unexpected,
    // their text read in the system's encoding. A handler that throws skips speak().
    try {
        handler();
        announcer_->speak();
    } catch (const Failure &failure) {
        fail(QString::fromStdString(failure.what()));
    } catch (const std::exception &error) {
        fail(QString::fromStdString(unexpectedFailureMessage(QString::fromLocal8Bit(error.what()).toStdString())));
    }
}

void MainWindow::fail(const QString &message)
{
    // Set before the report, so that hasEnded() is already true while the message is shown and
    // after end() returns.
    failed_ = true;
    platform_.reportFailure(isVisible() ? this : nullptr, message);
    platform_.end(EXIT_FAILURE);
}

// Gives null when no push button has exactly this name; the callers use the result without a
// check.
QPushButton *MainWindow::button(const char *name) const
{
    return clientArea_->findChild<QPushButton *>(QString::fromUtf8(name));
}

// Finds items inside the menus as well as on the bar, since the search goes down through all
// children.
QAction *MainWindow::menuAction(const char *name) const
{
    return menuBar()->findChild<QAction *>(QString::fromUtf8(name));
}

void MainWindow::showDie(int die, Orientation code)
{
    const QString directory = QString::fromStdString(controller_.board().chemin);
    // The die number must be 1 to 3; it is not checked.
    QLabel *box = dice_[static_cast<std::size_t>(die - 1)];
    box->setPixmap(loadDiePicture(directory, code, devicePixelRatioF()));
    box->setAccessibleName(QString::fromStdString(dieAccessibleName(die, code)));
    announcer_->dieShown(die, code);
}

void MainWindow::setCaption(Label label, const std::string &text)
{
    labels_[static_cast<std::size_t>(label) - 1]->setText(QString::fromStdString(text));
    // Must follow setText(), because the name is made from the text the label now shows.
    nameByText(label);
    if (label == Label::Label4) {
        // The victory banner and count must be on screen before the pause.
        labels_[3]->repaint();
        // setText() alone paints only when events are next handled, whereas repaint() draws at
        // once. The counter appears with the text it has now, so a count set after the banner
        // would wait.
        labels_[4]->repaint();
    }
    announcer_->captionSet(label, text);
}

void MainWindow::setMarkerVisible(int marker, bool visible)
{
    setVisibleForScreenReaders(markers_->button(marker), visible);
}

void MainWindow::setCounterVisible(bool visible)
{
    setVisibleForScreenReaders(labels_[4], visible);
    announcer_->counterShown(visible);
}

void MainWindow::selectMarker(int marker)
{
    // Checking a marker unchecks the previous one and, through the toggle signal, moves the tab
    // stop. It emits no click.
    markers_->button(marker)->setChecked(true);
}

void MainWindow::setPlanCopy(const std::string &plan)
{
    planCopy_->setText(QString::fromStdString(plan));
}

std::string MainWindow::diagnosticOffset()
{
    // The text goes back as typed, possibly empty, without being read as a number here.
    return diagnosticOffset_->text().toStdString();
}
