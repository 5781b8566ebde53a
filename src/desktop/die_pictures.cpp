#include "die_pictures.h"

#include "failure.h"
#include "file_names.h"
#include "messages.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

// Far above any die picture, low enough that a forged header cannot make
// the program allocate much.
constexpr int largestSide = 2048;

QString filePath(const QString &directory, Orientation code, Density density)
{
    return QString::fromStdString(inDirectory(directory.toStdString(), diePictureName(code, density)));
}

quint32 littleEndian(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// Where and how Qt's BMP reader finds the pixels, read from the headers as
// it reads them: an info header of another size than 40, 64, 108 or 124
// bytes is taken for the old OS/2 one, with 16-bit sizes (and 3-byte
// colours when it has the OS/2 size); the pixels start at the offset the
// file gives, unless that points inside the headers, the masks or the
// colour table, in which case they start right after them.
struct PixelLayout
{
    qint64 width;
    qint64 height;
    qint64 bitsPerPixel;
    quint32 compression;
    qint64 dataStart;
};

constexpr quint32 plainRows = 0;
constexpr quint32 runLength8 = 1;
constexpr quint32 runLength4 = 2;
constexpr quint32 maskedRows = 3;

std::optional<PixelLayout> pixelLayout(QIODevice &file)
{
    constexpr std::array infoHeaderSizes{40u, 64u, 108u, 124u};
    constexpr quint32 os2HeaderSize = 12;
    if (!file.seek(0))
        return std::nullopt;
    const QByteArray header = file.read(54);
    if (header.size() < 26)
        return std::nullopt;
    const quint32 headerSize = littleEndian(header, 14, 4);
    const bool info = std::find(infoHeaderSizes.begin(), infoHeaderSizes.end(), headerSize) != infoHeaderSizes.end();
    if (info && header.size() < 54)
        return std::nullopt;
    PixelLayout layout{};
    layout.width =
        info ? static_cast<qint32>(littleEndian(header, 18, 4)) : static_cast<qint16>(littleEndian(header, 18, 2));
    layout.height =
        info ? static_cast<qint32>(littleEndian(header, 22, 4)) : static_cast<qint16>(littleEndian(header, 20, 2));
    layout.bitsPerPixel = littleEndian(header, info ? 28 : 24, 2);
    layout.compression = info ? littleEndian(header, 30, 4) : plainRows;
    const quint32 coloursUsed = info ? littleEndian(header, 46, 4) : 0;
    const qint64 colours = layout.bitsPerPixel > 8 ? 0 : coloursUsed ? coloursUsed : qint64{1} << layout.bitsPerPixel;
    const qint64 colourSize = headerSize == os2HeaderSize ? 3 : 4;
    const bool masks = info && headerSize < 108 && layout.compression == maskedRows;
    const qint64 afterHeaders = 14 + qint64{headerSize} + (masks ? 12 : 0) + colours * colourSize;
    layout.dataStart = std::max<qint64>(littleEndian(header, 10, 4), afterHeaders);
    return layout;
}

// Qt's reader leaves the rows missing from a file cut short uninitialised,
// so uncompressed pixels must hold every row the header announces.
bool rowsCutShort(const QIODevice &file, const PixelLayout &layout)
{
    const qint64 rowBytes = (std::abs(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    return file.size() < layout.dataStart + rowBytes * std::abs(layout.height);
}

// Qt's reader leaves uninitialised every pixel that run-length data skips,
// and paints a run whose colour byte is missing with whatever its stack
// held. So the data must set every pixel, row after row: no end of row or
// of picture before the last pixel, no jump (one leaves pixels behind; one
// past the picture is clamped onto others), no run past the end of its
// row, no byte missing before the last pixel.
bool runLengthSetsEveryPixel(QIODevice &file, const PixelLayout &layout)
{
    const qint64 width = std::abs(layout.width);
    const qint64 height = std::abs(layout.height);
    qint64 x = 0;
    qint64 y = 0;
    const auto complete = [&] { return y == height || (y == height - 1 && x == width); };
    const auto next = [&file](quint8 *value) {
        char byte = 0;
        if (!file.getChar(&byte))
            return false;
        *value = static_cast<quint8>(byte);
        return true;
    };
    if (!file.seek(layout.dataStart))
        return false;
    while (y < height) {
        quint8 count = 0;
        quint8 code = 0;
        if (!next(&count))
            return complete();
        if (!next(&code))
            return count == 0 && complete();  // Qt stops at an escape cut short
        if (count > 0) {                      // a run of one colour
            x += count;
            if (x > width)
                return false;
            continue;
        }
        if (code == 0) {  // end of row
            if (x != width)
                return false;
            x = 0;
            ++y;
        } else if (code == 1) {  // end of picture
            return complete();
        } else if (code == 2) {  // a jump
            return false;
        } else {  // `code` pixels given one by one, the bytes padded to an even count
            x += code;
            const qint64 bytes = layout.bitsPerPixel == 4 ? (code + 1) / 2 : code;
            if (x > width || file.read(bytes).size() != bytes)
                return false;
            if (bytes % 2 == 1)
                file.read(1);
        }
    }
    return true;
}

// Why Qt's reader would leave some pixels of an image it read undefined,
// or nothing when it defines them all.
std::optional<QString> undefinedPixels(QIODevice &file)
{
    const std::optional<PixelLayout> layout = pixelLayout(file);
    if (!layout)
        return QStringLiteral("ses en-têtes sont tronqués");
    if (layout->compression == runLength8 || layout->compression == runLength4) {
        if (!runLengthSetsEveryPixel(file, *layout))
            return QStringLiteral("ses données compressées ne définissent pas chaque pixel");
        return std::nullopt;
    }
    if (rowsCutShort(file, *layout))
        return QStringLiteral("les données de l’image sont tronquées");
    return std::nullopt;
}

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(unreadableDiePictureMessage(path.toStdString(), reason.toStdString()));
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
    // A picture stored top down announces a negative height.
    const QSize size = reader.size();
    const int width = std::abs(size.width());
    const int height = std::abs(size.height());
    if (width > largestSide || height > largestSide)
        fail(path, QStringLiteral("dimensions invraisemblables (%1 × %2)").arg(width).arg(height));
    QImage image = reader.read();
    if (image.isNull()) {
        if (!QFileInfo(path).isReadable())
            fail(path, QStringLiteral("lecture refusée"));
        fail(path, QStringLiteral("ce n’est pas une image BMP lisible"));
    }
    if (const std::optional<QString> reason = undefinedPixels(*reader.device()))
        fail(path, *reason);
    return image;
}

}  // namespace

QString diePicturePath(const QString &directory, Orientation code)
{
    return filePath(directory, code, Density::Single);
}

QString doubleSizeDiePicturePath(const QString &directory, Orientation code)
{
    return filePath(directory, code, Density::Double);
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
