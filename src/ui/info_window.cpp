/*
 * Builds and shows the info window: a picture painted as the background, two labels laid over it
 * and an Ok button that closes it. The opener creates the window on demand and brings an open one
 * back to the front. Closing destroys the window, so the next opening builds a new one.
 */
#include "info_window.h"

#include "focus_frame.h"
#include "program_info.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

namespace {

const auto programIconPath = QStringLiteral(":/artwork/les-torvanes.ico");
const auto infoPicturePath = QStringLiteral(":/artwork/info.bmp");

// Client area, left 270 and top 4935 twips, 9585 x 5940 twips.
constexpr QRect infoWindowClientArea = twipsRect(270, 4935, 9585, 5940);
constexpr QRect titleLabelArea = twipsRect(600, 720, 7215, 615);
constexpr QRect noticeLabelArea = twipsRect(4080, 3960, 4935, 1335);
// At 15 twips to the pixel, a button of 41 x 33 pixels at (96, 296) in the client area.
constexpr QRect okButtonArea = twipsRect(1440, 4440, 615, 495);

constexpr QColor titleColour{0, 0, 192};
constexpr QColor noticeColour{0, 0, 255};

// A style sheet rather than the palette: most styles, Fusion included,
// shade or ignore a push button's palette colour.
const auto okButtonStyle = QStringLiteral(
    "QPushButton { background-color: rgb(255, 0, 0); border: 2px outset rgb(255, 128, 128); }"
    "QPushButton:pressed { border-style: inset; }");

// The size is set apart because QFont's constructor takes whole points, while this window uses
// 8.25 and 13.5.
QFont boldFont(const QString &family, qreal pointSize)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// The label is a child of `window`, which places it, paints beneath it and deletes it. `area` is
// in pixels relative to the client area.
QLabel *makeLabel(QWidget *window, const QString &name, const QString &text, const QFont &font,
                  const QColor &colour, Qt::Alignment alignment, const QRect &area)
{
    auto *label = new QLabel(text, window);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setAutoFillBackground(false);  // the text lies straight on the picture
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(area);
    return label;
}

// Screen readers hear the info window as a dialog, titled "info".
QAccessibleInterface *accessibleInfoWindow(const QString &className, QObject *object)
{
    // The text must match the class's name as Qt's meta-object gives it; renaming the class
    // without changing it here would lose the dialog role. For other classes, null lets Qt go on
    // to its other factories.
    if (className == QLatin1String("InfoWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

// The hints leave a title bar without asking for a close button. The size is fixed because the
// picture is drawn unscaled and the labels and button have fixed places on it.
InfoWindow::InfoWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      picture_(infoPicturePath)
{
    // A static local is initialised once, so opening the window again does not register the
    // factory a second time.
    static const bool heardAsADialog = (QAccessible::installFactory(accessibleInfoWindow), true);
    Q_UNUSED(heardAsADialog);
    setObjectName(QStringLiteral("vok12"));
    setWindowTitle(QStringLiteral("info"));
    setWindowIcon(QIcon(programIconPath));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(boldFont(QStringLiteral("MS Sans Serif"), 8.25));
    setGeometry(infoWindowClientArea);
    setFixedSize(infoWindowClientArea.size());

    titleLabel_ = makeLabel(this, QStringLiteral("Etiquette1"), QStringLiteral("Les torvanes"),
                            boldFont(QStringLiteral("Artist"), 24), titleColour,
                            Qt::AlignHCenter | Qt::AlignTop, titleLabelArea);
    noticeLabel_ = makeLabel(this, QStringLiteral("Etiquette2"),
                             QStringLiteral("Édité par les auteurs des torvanes, © 2025-2026, édition %1.")
                                 .arg(QString::fromLatin1(programVersion)),
                             boldFont(QStringLiteral("Artist"), 13.5), noticeColour,
                             Qt::AlignLeft | Qt::AlignTop, noticeLabelArea);

    okButton_ = new ShowsFocus<QPushButton>(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("Commande1"));
    okButton_->setStyleSheet(okButtonStyle);
    okButton_->setGeometry(okButtonArea);
    okButton_->setFocus();
    // Ok and the window system's close request both end in close(), which
    // destroys the window.
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}

// Runs before the children paint themselves, so the labels and the button come out on top of the
// picture.
void InfoWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void InfoWindowOpener::open()
{
    // Relies on window_ reading as null once a closed window has deleted itself; a stale pointer
    // would be used below.
    if (!window_)
        window_ = new InfoWindow;
    // show() alone does nothing for a window already visible behind another, hence the raise and
    // the activation.
    window_->show();
    window_->raise();
    window_->activateWindow();
}
