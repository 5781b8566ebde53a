#include "die_pictures.h"

#include "failure.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageReader>

#include <cstdlib>

namespace {

// Far above any die picture, low enough that a forged header cannot make
// the program allocate much.
constexpr int largestSide = 2048;

QString filePath(const QString &directory, Orientation code, const char *suffix)
{
    return directory + QStringLiteral("/vok") + QString::number(code) + QLatin1String(suffix);
}

quint32 littleEndian(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// Qt's reader leaves the rows missing from a file cut short uninitialised,
// so an uncompressed picture must hold every row its header announces.
bool pixelDataCutShort(QIODevice &file)
{
    constexpr int coreHeaderSize = 12;  // the old OS/2 header, 16-bit sizes
    constexpr quint32 plainRows = 0;
    constexpr quint32 maskedRows = 3;
    if (!file.seek(0))
        return false;
    const QByteArray header = file.read(34);
    if (header.size() < 34)
        return false;
    const bool core = littleEndian(header, 14, 4) == coreHeaderSize;
    const qint64 width = core ? littleEndian(header, 18, 2) : static_cast<qint32>(littleEndian(header, 18, 4));
    const qint64 height = core ? littleEndian(header, 20, 2) : static_cast<qint32>(littleEndian(header, 22, 4));
    const qint64 bitsPerPixel = littleEndian(header, core ? 24 : 28, 2);
    const quint32 compression = core ? 0 : littleEndian(header, 30, 4);
    if (compression != plainRows && compression != maskedRows)
        return false;  // run-length data has no fixed size
    const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
    return file.size() < littleEndian(header, 10, 4) + rowBytes * std::abs(height);
}

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QStringLiteral("Impossible de lire l’image du dé « %1 » : %2.")
                      .arg(path, reason)
                      .toStdString());
}

// Opening a named pipe would wait for a writer, and a device may never end:
// only a regular file, reached through any symbolic links, is read.
void refuseAnythingButARegularFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        fail(path, QStringLiteral("fichier introuvable"));
    if (file.isDir())
        fail(path, QStringLiteral("c’est un dossier"));
    if (!file.isFile())
        fail(path, QStringLiteral("ce n’est pas un fichier ordinaire"));
}

QImage readBmp(const QString &path)
{
    refuseAnythingButARegularFile(path);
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
        if (!QFileInfo(path).isReadable())
            fail(path, QStringLiteral("lecture refusée"));
        fail(path, QStringLiteral("ce n’est pas une image BMP lisible"));
    }
    if (pixelDataCutShort(*reader.device()))
        fail(path, QStringLiteral("les données de l’image sont tronquées"));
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
