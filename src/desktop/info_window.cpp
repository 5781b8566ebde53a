/*
 * Builds the info window and draws its picture. The constructor places two labels and the Ok
 * button from the layout constants, and paintEvent() draws the picture beneath them in the render
 * that suits the screen. The window deletes itself once closed; InfoWindowOpener follows this
 * through its QPointer, so open() builds a window only when none exists.
 */
#include "info_window.h"

#include "focus_frame.h"
#include "info_window_layout.h"
#include "program_info.h"
#include "qt_looks.h"
#include "twips_rect.h"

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
const auto doubleSizeInfoPicturePath = QStringLiteral(":/artwork/info@2x.bmp");

constexpr QRect pixelRect(TwipsArea area)
{
    return twipsRect(area.left, area.top, area.width, area.height);
}

// A style sheet rather than the palette: most styles, Fusion included,
// shade or ignore a push button's palette colour.
QString okButtonStyle()
{
    // The border fills the two outermost pixels of each side, so the focus frame, inset by 2,
    // starts just within it.
    return QStringLiteral("QPushButton { background-color: %1; border: 2px outset %2; }"
                          "QPushButton:pressed { border-style: inset; }")
        .arg(qColour(okButtonColour).name(), qColour(okButtonEdgeColour).name());
}

QLabel *makeLabel(QWidget *window, const QString &name, const QString &text, const QFont &font, const QColor &colour,
                  Qt::Alignment alignment, const QRect &area)
{
    auto *label = new QLabel(text, window);
    label->setObjectName(name);
    // By default a label guesses the format and would take text with tags for rich text.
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
    if (className == QLatin1String("InfoWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    // Qt asks with the name of the object's own class, then of its base classes; null leaves the
    // object to the other factories.
    return nullptr;
}

}  // namespace

InfoWindow::InfoWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , picture_(infoPicture(1))
{
    // The static's initialiser runs for the first window only, so the factory is installed once
    // however often the window is built.
    static const bool heardAsADialog = (QAccessible::installFactory(accessibleInfoWindow), true);
    Q_UNUSED(heardAsADialog);
    setObjectName(QStringLiteral("vok12"));
    setWindowTitle(QString::fromUtf8(infoWindowTitle));
    setWindowIcon(QIcon(programIconPath));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(qFont(infoWindowFont));
    setGeometry(pixelRect(infoWindowClientArea));
    setFixedSize(pixelRect(infoWindowClientArea).size());

    titleLabel_ = makeLabel(this, QStringLiteral("Etiquette1"), QString::fromUtf8(titleLabelText), qFont(titleFont),
                            qColour(titleColour), Qt::AlignHCenter | Qt::AlignTop, pixelRect(titleLabelArea));
    noticeLabel_ =
        makeLabel(this, QStringLiteral("Etiquette2"), QString::fromStdString(infoNotice(programVersion)),
                  qFont(noticeFont), qColour(noticeColour), Qt::AlignLeft | Qt::AlignTop, pixelRect(noticeLabelArea));

    okButton_ = new ShowsFocus<QPushButton>(QString::fromUtf8(okButtonCaption), this);
    okButton_->setObjectName(QStringLiteral("Commande1"));
    okButton_->setStyleSheet(okButtonStyle());
    okButton_->setGeometry(pixelRect(okButtonArea));
    // The window is not shown yet: the button gets the focus when the window becomes active.
    okButton_->setFocus();
    // Ok and the window system's close request both end in close(), which
    // destroys the window.
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}

// The double-size render where a logical pixel is more than one on screen,
// so that the picture shows sharp rather than stretched.
QPixmap InfoWindow::infoPicture(int ratio)
{
    if (ratio == 1)
        return QPixmap(infoPicturePath);
    QPixmap sharper(doubleSizeInfoPicturePath);
    // At a ratio of 2 the picture takes half its pixels in window units, for example 600 pixels
    // cover 300, so it fills the same area as the single-size render.
    sharper.setDevicePixelRatio(2);
    return sharper;
}

void InfoWindow::paintEvent(QPaintEvent *)
{
    // A fractional scale such as 1.25 takes the double-size picture too, which is then scaled
    // down.
    const int ratio = devicePixelRatioF() > 1 ? 2 : 1;
    // Reloads only when the ratio changes, as when the window moves to another screen; the
    // constructor starts with ratio 1.
    if (picture_.devicePixelRatio() != ratio)
        picture_ = infoPicture(ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void InfoWindowOpener::open()
{
    if (!window_)
        window_ = new InfoWindow;
    window_->show();
    window_->raise();
    window_->activateWindow();
}
