#include "announcer.h"

#include "main_window_layout.h"
#include "twips_rect.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <utility>

namespace {

// Widgets that screen readers hear in a role of their own choosing, by
// their name alone, without the text interface a label would have.
const char *const heardAsRole = "heardAsRole";

QAccessibleInterface *widgetHeardAsRole(const QString &, QObject *object)
{
    const QVariant role = object->property(heardAsRole);
    if (!role.isValid() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), static_cast<QAccessible::Role>(role.toInt()));
}

void hearAs(QWidget *widget, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(widgetHeardAsRole);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    widget->setProperty(heardAsRole, static_cast<int>(role));
}

// Below the diagnostic strip, out of sight like it.
constexpr int noticeTopTwips = 5400;

}  // namespace

void setVisibleForScreenReaders(QWidget *control, bool visible)
{
    if (control->isVisibleTo(control->parentWidget()) == visible)
        return;
    control->setVisible(visible);
    // Qt's bridge reports this as a change of the "selected" state, on
    // which Orca reads the control's states afresh.
    QAccessibleEvent event(control, QAccessible::Selection);
    QAccessible::updateAccessibility(&event);
}

Announcer::Announcer(QWidget *window, QWidget *clientArea, QLabel *counter)
    : QObject(window)
    , window_(window)
{
    // Flat review reads a label's text: the counter's is a bare number.
    hearAs(counter, QAccessible::StaticText);

    auto *statusBar = new QWidget(clientArea);
    statusBar->setObjectName(QStringLiteral("announcements"));
    hearAs(statusBar, QAccessible::StatusBar);
    statusBar->setAccessibleName(QStringLiteral("Annonces"));
    statusBar->setGeometry(twipsRect(0, noticeTopTwips, clientWidthTwips, 285));
    notice_ = new QWidget(statusBar);
    notice_->setObjectName(QStringLiteral("announcement"));
    hearAs(notice_, QAccessible::Notification);
    notice_->setGeometry(statusBar->rect());
    notice_->hide();

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

void Announcer::dieShown(int die, Orientation code)
{
    announcement_.dieShown(die, code);
}

void Announcer::captionSet(Label label, const std::string &text)
{
    if (announcement_.captionSet(label, text))
        speak();
}

void Announcer::counterShown(bool shown)
{
    announcement_.counterShown(shown);
}

void Announcer::speak()
{
    const std::string message = announcement_.take();
    if (!message.empty())
        say(QString::fromStdString(message));
}

void Announcer::say(const QString &message)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window_) {
        waiting_ = message;
        return;
    }
    // A notification is spoken as it appears.
    notice_->hide();
    notice_->setAccessibleName(message);
    notice_->show();
}

void Announcer::focusChanged(QWidget *now)
{
    if (!now || now->window() != window_ || waiting_.isEmpty())
        return;
    // After the focus event, so that the window's presentation comes first.
    QTimer::singleShot(0, this, [this, message = std::exchange(waiting_, QString())] { say(message); });
}
