// The die picture reader: the bytes of a vokN.bmp, read by loadDiePicture
// as the game reads every picture, down to the decoded image. The answer
// is a picture whose every pixel its file defines, or Failure with the
// French message naming the path; never both, never neither.
#include "die_pictures.h"
#include "failure.h"
#include "fuzz_check.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr Orientation code = 7;

QTemporaryDir *directory = nullptr;

void writePicture(const std::uint8_t *data, std::size_t size)
{
    QFile file(diePicturePath(directory->path(), code));
    holds(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the picture file can be written");
    holds(file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) == static_cast<qint64>(size),
          "the picture file is written whole");
}

// Qt's reader decodes into the image it is given when its size and format
// match: decoded over two opposite fillings, a pixel the file does not
// define keeps the filling and tells.
QImage decodedOver(const QByteArray &bytes, const QImage &shape, uchar filling)
{
    QImage image = shape;
    std::fill(image.bits(), image.bits() + image.sizeInBytes(), filling);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "bmp");
    reader.read(&image);
    return image;
}

// Compares the bytes of the pixels themselves: QImage's own comparison
// would look up indices beyond a short colour table.
bool samePixels(const QImage &a, const QImage &b)
{
    const qsizetype rowBytes = (qsizetype{a.width()} * a.depth() + 7) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.constScanLine(y), a.constScanLine(y) + rowBytes, b.constScanLine(y)))
            return false;
    return true;
}

bool everyPixelDefinedByTheFile(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImage shape = QImageReader(&buffer, "bmp").read();
    if (shape.isNull())
        return true;
    shape.detach();
    return samePixels(decodedOver(bytes, shape, 0x00), decodedOver(bytes, shape, 0xFF));
}

// Every pixel read, so that the sanitizers see them all.
volatile QRgb lastPixel = 0;

void readEveryPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lastPixel = image.pixel(x, y);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Pixmaps need a display: Qt's offscreen one, whatever the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "fuzz-die-picture";
    static char *qtArgv[] = {name, nullptr};
    static QGuiApplication application(qtArgc, qtArgv);
    static QTemporaryDir pictures;
    holds(pictures.isValid(), "a private directory for the picture");
    directory = &pictures;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    writePicture(data, size);
    std::optional<QImage> shown;
    std::optional<QString> refusal;
    try {
        shown = loadDiePicture(directory->path(), code, 1).toImage();
    } catch (const Failure &failure) {
        refusal = QString::fromStdString(failure.what());
    }
    holds(shown.has_value() != refusal.has_value(), "a picture or a refusal");
    if (shown) {
        holds(!shown->isNull(), "an accepted picture is not empty");
        holds(shown->width() <= 2048 && shown->height() <= 2048, "an accepted picture is of a sensible size");
        readEveryPixel(*shown);
        const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
        holds(everyPixelDefinedByTheFile(bytes), "an accepted picture shows only pixels its file defines");
    } else {
        const QString start = QStringLiteral("Impossible de lire l’image du dé « ")
            + diePicturePath(directory->path(), code) + QStringLiteral(" » : ");
        holds(refusal->startsWith(start) && refusal->endsWith(u'.'), "the refusal names the picture in French");
    }
    return 0;
}
