#include "die_pictures.h"

#include "failure.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

// Far above any die picture, low enough that a forged header cannot make
// the program allocate much.
constexpr int largestSide = 2048;

QString filePath(const QString &directory, Orientation code, const char *suffix)
{
    return directory + QStringLiteral("/vok") + QString::number(code) + QLatin1String(suffix);
}

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QStringLiteral("Impossible de lire l’image du dé « %1 » : %2.")
                      .arg(path, reason)
                      .toStdString());
}

QImage readBmp(const QString &path)
{
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > largestSide || size.height() > largestSide))
        fail(path, QStringLiteral("dimensions invraisemblables (%1 × %2)")
                       .arg(size.width())
                       .arg(size.height()));
    QImage image = reader.read();
    if (image.isNull()) {
        if (!QFileInfo::exists(path))
            fail(path, QStringLiteral("fichier introuvable"));
        if (QFileInfo(path).isDir())
            fail(path, QStringLiteral("c’est un dossier"));
        if (!QFileInfo(path).isReadable())
            fail(path, QStringLiteral("lecture refusée"));
        fail(path, QStringLiteral("ce n’est pas une image BMP lisible"));
    }
    return image;
}

} // namespace

QString diePicturePath(const QString &directory, Orientation code)
{
    return filePath(directory, code, ".bmp");
}

QString doubleSizeDiePicturePath(const QString &directory, Orientation code)
{
    return filePath(directory, code, "@2x.bmp");
}

QPixmap loadDiePicture(const QString &directory, Orientation code, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        const QString sharper = doubleSizeDiePicturePath(directory, code);
        if (QFileInfo::exists(sharper)) {
            QPixmap pixmap = QPixmap::fromImage(readBmp(sharper));
            pixmap.setDevicePixelRatio(2);
            return pixmap;
        }
    }
    return QPixmap::fromImage(readBmp(diePicturePath(directory, code)));
}
