// Broken picture files where the program reads them, through the real main
// window: each one is either shown or ends the program with a French
// message naming its path; never a crash, a hang or a large allocation.
#include "picture_copy.h"
#include "window_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace {

constexpr int brokenCode = 5;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

QImage filled(int side, QImage::Format format)
{
    QImage image(side, side, format);
    if (format == QImage::Format_Indexed8) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 0)});
        image.fill(1);
    } else {
        image.fill(Qt::green);
    }
    return image;
}

// The width and the height of a BMP's info header.
QByteArray withAnnouncedSize(QByteArray bmp, quint32 width, quint32 height)
{
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = static_cast<char>((width >> (8 * i)) & 0xFF);
        bmp[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
    }
    return bmp;
}

// The highest resident size this process has reached, in KiB.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

enum class Outcome { Fails, Shows, Either };

struct BrokenPicture
{
    const char *what;
    std::function<void(const QString &path)> make;
    Outcome outcome;
};

std::function<void(const QString &)> writing(const QByteArray &bytes)
{
    return [bytes](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
}

std::function<void(const QString &)> linkingTo(const QString &target)
{
    return [target](const QString &path) {
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
    };
}

std::vector<BrokenPicture> brokenPictures()
{
    const QByteArray bmp = fileBytes(PictureCopy::original(brokenCode));
    return {
        {"missing", [](const QString &path) { QFile::remove(path); }, Outcome::Fails},
        {"empty", writing({}), Outcome::Fails},
        {"header only", writing(bmp.left(54)), Outcome::Fails},
        // Qt's reader would show the missing rows uninitialised.
        {"pixel data cut short", writing(bmp.left(bmp.size() / 2)), Outcome::Fails},
        {"last row one byte short", writing(bmp.left(bmp.size() - 1)), Outcome::Fails},
        {"a PNG named .bmp", writing(encoded(filled(85, QImage::Format_RGB32), "PNG")), Outcome::Fails},
        {"1 x 1", writing(encoded(filled(1, QImage::Format_RGB32), "BMP")), Outcome::Shows},
        {"60000 x 60000 announced", writing(withAnnouncedSize(bmp, 60000, 60000)), Outcome::Fails},
        // A negative height: the rows stored top down.
        {"60000 rows announced top down", writing(withAnnouncedSize(bmp, 85, static_cast<quint32>(-60000))),
         Outcome::Fails},
        {"8-bit palette", writing(encoded(filled(85, QImage::Format_Indexed8), "BMP")), Outcome::Shows},
        {"a directory",
         [](const QString &path) {
             QFile::remove(path);
             ASSERT_TRUE(QDir().mkpath(path));
         },
         Outcome::Fails},
        // Root reads it all the same, and the tests may run as root.
        {"no read permission", [](const QString &path) { QFile::setPermissions(path, {}); }, Outcome::Either},
        // Opening a pipe would wait for a writer that never comes.
        {"a named pipe",
         [](const QString &path) {
             QFile::remove(path);
             ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         },
         Outcome::Fails},
        {"a symbolic link to /dev/null", linkingTo("/dev/null"), Outcome::Fails},
        {"a symbolic link to a picture", linkingTo(PictureCopy::original(brokenCode + 1)), Outcome::Shows},
        {"a dangling symbolic link", linkingTo("/nonexistent/vok.bmp"), Outcome::Fails},
    };
}

// How the broken picture is asked for: by the first deal, while the window
// is being built, or by a diagnostic setting once it is shown.
enum class Route { Deal, DiagnosticSetting };

class BrokenPictureTest : public WindowTest
{
protected:
    void showBrokenCode(Route route)
    {
        if (route == Route::Deal) {
            startOn(brokenCode, 6, 12);
            return;
        }
        startOn(3, 6, 12);
        control<QLineEdit>(QStringLiteral("Text2"))->setText(QString::number(brokenCode - 1));
        click(QStringLiteral("alea"));
    }

    void expectShownOrReported(const QString &path, Route route)
    {
        if (platform.failures.isEmpty()) {
            EXPECT_FALSE(platform.exitStatus.has_value());
            EXPECT_TRUE(window->isVisible());
            const QImage inFile = QImage(path).convertToFormat(QImage::Format_RGB32);
            for (int die = 1; die <= (route == Route::Deal ? 1 : 3); ++die)
                EXPECT_EQ(shownPicture(die), inFile) << "die " << die;
            return;
        }
        ASSERT_EQ(platform.failures.size(), 1);
        const QString message = platform.failures.front();
        EXPECT_TRUE(message.contains(QStringLiteral("« ") + path + QStringLiteral(" »"))) << message.toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible de lire l’image du dé"))) << message.toStdString();
        EXPECT_EQ(platform.exitStatus, 1);
        EXPECT_TRUE(window->hasEnded());
        EXPECT_FALSE(window->isVisible());
    }
};

TEST_F(BrokenPictureTest, IsShownOrEndsTheProgramNamingItsPath)
{
    const long peakBefore = peakResidentKiB();
    for (const BrokenPicture &broken : brokenPictures()) {
        for (Route route : {Route::Deal, Route::DiagnosticSetting}) {
            SCOPED_TRACE(std::string(broken.what) + (route == Route::Deal ? ", by the deal" : ", by a setting"));
            PictureCopy pictures;
            const QString path = pictures.path(brokenCode);
            broken.make(path);
            platform.directory = pictures.directory();
            platform.failures.clear();
            platform.exitStatus.reset();

            showBrokenCode(route);

            if (broken.outcome == Outcome::Fails) {
                EXPECT_FALSE(platform.failures.isEmpty());
            }
            if (broken.outcome == Outcome::Shows) {
                EXPECT_TRUE(platform.failures.isEmpty()) << platform.failures.join(' ').toStdString();
            }
            expectShownOrReported(path, route);
            // Through a link this would change the permissions of its target.
            if (!QFileInfo(path).isSymLink())
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    // The largest honest picture is 85 x 85; a forged header must not make
    // the program take the 14 GB it announces, nor any large part of it.
    constexpr long boundKiB = 64 * 1024;
    EXPECT_LT(peakResidentKiB() - peakBefore, boundKiB);
}

// The picture fuzzer's seeds: every layout Qt's reader knows, whole, and
// broken where its reader would leave pixels undefined (run-length data
// that ends early, jumps or stops short of a row's end; rows cut short;
// an offset inside the headers). Each name says whether the picture shows
// ("shown-") or ends the program ("refused-").
TEST_F(BrokenPictureTest, SeedPicturesShowOrAreRefusedAsTheirNamesSay)
{
    const QDir seeds(QStringLiteral(TORVANES_PICTURE_SEEDS));
    const QStringList names = seeds.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 30);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        PictureCopy pictures;
        const QString path = pictures.path(brokenCode);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(seeds.filePath(name), path));
        platform.directory = pictures.directory();
        platform.failures.clear();
        platform.exitStatus.reset();

        showBrokenCode(Route::DiagnosticSetting);

        EXPECT_EQ(platform.failures.isEmpty(), name.startsWith(QStringLiteral("shown-")))
            << platform.failures.join(' ').toStdString();
        expectShownOrReported(path, Route::DiagnosticSetting);
    }
}

}  // namespace
