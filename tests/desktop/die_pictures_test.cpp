/*
 * Checks how the path of a die picture is built and how the file found there becomes a pixmap or a
 * Failure. Good pictures come from the build tree; the tests load them in place, or copy, damage
 * or replace them in temporary directories. Two tables of awkward files pair a function that makes
 * the file with the expected result, and put it under the name the path functions give, so naming
 * and loading must agree. Each of their cases gets a fresh directory, and the load either returns
 * a picture to check or throws a Failure whose text must name the path.
 */
#include "die_pictures.h"
#include "failure.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// The source of good pictures: vok1.bmp to vok24.bmp at 85 x 85 and a double-size picture for code
// 9 must be there before these tests run.
const QString buildDirectory = QStringLiteral(TORVANES_APP_DIR);

// The path is plain joining, with no range check on the code and no tidying of separators: the
// directory / gives //vok1.bmp, and code -3 gives vok-3.bmp.
TEST(DiePicturePath, JoinsDirectoryAndCodeAsTheyStand)
{
    struct Case
    {
        QString directory;
        Orientation code;
        QString path;
    };
    for (const Case &c :
         {Case{"/jeu", 7, "/jeu/vok7.bmp"}, Case{"/jeu", 24, "/jeu/vok24.bmp"}, Case{"/jeu", 0, "/jeu/vok0.bmp"},
          Case{"/jeu", -3, "/jeu/vok-3.bmp"}, Case{"/", 1, "//vok1.bmp"}, Case{"/jeu/", 12, "/jeu//vok12.bmp"},
          Case{"/les dés/été", -32768, "/les dés/été/vok-32768.bmp"}})
        EXPECT_EQ(diePicturePath(c.directory, c.code), c.path);
    EXPECT_EQ(doubleSizeDiePicturePath("/jeu", 5), "/jeu/vok5@2x.bmp");
}

// Every picture of the build tree reads as an 85 x 85 picture.
TEST(LoadDiePicture, ReadsEveryPictureOfTheGame)
{
    for (Orientation code = 1; code <= 24; ++code) {
        const QPixmap picture = loadDiePicture(buildDirectory, code, 1.0);
        EXPECT_EQ(picture.size(), QSize(85, 85)) << code;
    }
}

TEST(LoadDiePicture, PrefersTheSharperPictureAboveRatioOne)
{
    const QPixmap sharp = loadDiePicture(buildDirectory, 9, 2.0);
    EXPECT_EQ(sharp.size(), QSize(170, 170));
    // The pixmap must carry ratio 2: 170 pixels / 2 = 85 logical units, the same space as the
    // plain picture.
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(85, 85));
    QTemporaryDir directory;
    ASSERT_TRUE(QFile::copy(buildDirectory + "/vok9.bmp", directory.path() + "/vok9.bmp"));
    EXPECT_EQ(loadDiePicture(directory.path(), 9, 2.0).size(), QSize(85, 85)) << "falls back to the plain file";
}

TEST(LoadDiePicture, FindsPicturesInAwkwardDirectories)
{
    QTemporaryDir root;
    for (const QString name : {"avec des espaces", "dés été àéîõü", "ÉTÉ 2026 (copie)"}) {
        const QString directory = root.path() + "/" + name;
        ASSERT_TRUE(QDir().mkpath(directory));
        ASSERT_TRUE(QFile::copy(buildDirectory + "/vok4.bmp", directory + "/vok4.bmp"));
        EXPECT_EQ(loadDiePicture(directory, 4, 1.0).size(), QSize(85, 85)) << name.toStdString();
        // The path then holds a double slash, which the file system reads as one.
        EXPECT_EQ(loadDiePicture(directory + "/", 4, 1.0).size(), QSize(85, 85)) << "trailing separator";
    }
}

QByteArray validBmp()
{
    QFile file(buildDirectory + "/vok1.bmp");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Overwrites four bytes of a copy, lowest first: 60000 is 0xEA60 and is stored as 60 EA 00 00. The
// offset must leave four bytes inside the array. In a BMP the width starts at 18 and the height at
// 22.
QByteArray withLittleEndian(QByteArray bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(int side, QImage::Format format, const QColor &colour)
{
    QImage image(side, side, format);
    // An indexed image holds positions in its colour table, so fill(1) selects the second entry,
    // the wanted colour.
    if (format == QImage::Format_Indexed8) {
        image.setColorTable({qRgb(0, 0, 0), colour.rgb()});
        image.fill(1);
    } else {
        image.fill(colour);
    }
    return image;
}

// A broken picture either shows or fails with a French message naming its
// path; it never crashes, hangs or allocates without bound.
TEST(LoadDiePicture, BrokenFilesShowOrFailNamingThePath)
{
    // Either leaves the result open but still demands a non-null pixmap or a Failure with the
    // path.
    enum class Outcome { Fails, Shows, Either };
    struct Case
    {
        const char *what;
        std::function<void(const QString &path)> make;
        Outcome outcome;
    };
    // The bytes are captured by value because the returned writer runs after this call's argument
    // is gone.
    const auto write = [](QByteArray bytes) {
        return [bytes](const QString &path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
    };
    const QByteArray bmp = validBmp();
    // The negative width 0xFFFFFF00 is -256 as a signed 32-bit number. The PNG must be refused for
    // its content, since its name is the expected one.
    const std::vector<Case> cases{
        {"missing", [](const QString &) {}, Outcome::Fails},
        {"empty", write({}), Outcome::Fails},
        {"header only", write(bmp.left(54)), Outcome::Either},
        {"pixel data cut short", write(bmp.left(bmp.size() / 2)), Outcome::Either},
        {"a PNG named .bmp", write(encoded(filled(4, QImage::Format_RGB32, Qt::red), "PNG")), Outcome::Fails},
        {"1 x 1", write(encoded(filled(1, QImage::Format_RGB32, Qt::green), "BMP")), Outcome::Shows},
        {"60000 x 60000 announced", write(withLittleEndian(withLittleEndian(bmp, 18, 60000), 22, 60000)),
         Outcome::Fails},
        {"negative width", write(withLittleEndian(bmp, 18, 0xFFFFFF00u)), Outcome::Either},
        {"8-bit palette", write(encoded(filled(85, QImage::Format_Indexed8, Qt::yellow), "BMP")), Outcome::Shows},
        {"random bytes", write(QByteArray(5000, '\x5A')), Outcome::Fails},
        {"a directory", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, Outcome::Fails},
        {"no read permission",
         [&](const QString &path) {
             // The file is written first, because without permissions it might no longer open for
             // writing.
             write(bmp)(path);
             QFile::setPermissions(path, {});
         },
         Outcome::Either},  // root reads it all the same
    };
    for (const Case &c : cases) {
        QTemporaryDir directory;
        const QString path = diePicturePath(directory.path(), 5);
        c.make(path);
        // Only a Failure counts as a refusal; an exception of another type escapes and fails the
        // test.
        try {
            const QPixmap picture = loadDiePicture(directory.path(), 5, 1.0);
            EXPECT_NE(c.outcome, Outcome::Fails) << c.what;
            EXPECT_FALSE(picture.isNull()) << c.what;
        } catch (const Failure &failure) {
            EXPECT_NE(c.outcome, Outcome::Shows) << c.what;
            EXPECT_TRUE(QString::fromStdString(failure.what()).contains(path)) << c.what << ": " << failure.what();
        }
        // Gives the owner access again after the case without permissions; where no file was made
        // the call merely returns false.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Only a regular file, reached through any symbolic links, is opened: a
// pipe would block the program and a device may never end. The sharper
// picture follows the same rule.
TEST(LoadDiePicture, RefusesAnythingButARegularFileNamingThePath)
{
    // Neither mkfifo nor QFile::link replaces an existing file, so the path must be free before
    // these run.
    const auto pipe = [](const QString &path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); };
    const auto linkTo = [](const QString &target) {
        return [target](const QString &path) { ASSERT_TRUE(QFile::link(target, path)); };
    };
    // These go into a full comparison of the message, so they must match the wording of
    // loadDiePicture to the character.
    const char *notRegular = "ce n’est pas un fichier ordinaire";
    const char *directoryReason = "c’est un dossier";
    struct Case
    {
        const char *what;
        std::function<void(const QString &path)> make;
        const char *reason;         // empty when the picture shows
        const char *sharperReason;  // the same, for the optional sharper picture
    };
    const std::vector<Case> cases{
        {"a named pipe", pipe, notRegular, notRegular},
        {"a symbolic link to /dev/null", linkTo("/dev/null"), notRegular, notRegular},
        {"a symbolic link to a pipe",
         [&](const QString &path) {
             // The pipe gets a name of its own beside the link, so the loader has to follow the
             // link to learn what it would open.
             pipe(path + ".fifo");
             linkTo(path + ".fifo")(path);
         },
         notRegular, notRegular},
        {"a directory", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, directoryReason,
         directoryReason},
        // A sharper picture that is not there leaves the plain one.
        {"a dangling symbolic link", linkTo("/nonexistent/vok5.bmp"), "fichier introuvable", ""},
        {"a symbolic link to the game's picture",
         [&](const QString &path) { linkTo(buildDirectory + "/" + QFileInfo(path).fileName())(path); }, "", ""},
    };
    for (const Case &c : cases) {
        // At ratio 1 the odd file takes the place of the plain picture. At ratio 2 it becomes the
        // sharper one while a good plain picture stays beside it, so a Failure there proves that
        // loading does not quietly fall back on the plain file.
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.what) + (ratio > 1 ? ", as the sharper picture" : ""));
            QTemporaryDir directory;
            ASSERT_TRUE(QFile::copy(buildDirectory + "/vok5.bmp", directory.path() + "/vok5.bmp"));
            const QString path =
                ratio > 1 ? doubleSizeDiePicturePath(directory.path(), 5) : diePicturePath(directory.path(), 5);
            const char *reason = ratio > 1 ? c.sharperReason : c.reason;
            // At ratio 1 this clears the copy just made; at ratio 2 there is nothing to remove and
            // the result is ignored.
            QFile::remove(path);
            c.make(path);
            try {
                const QPixmap picture = loadDiePicture(directory.path(), 5, ratio);
                EXPECT_STREQ(reason, "");
                // The logical size is 85 x 85 for the plain picture at ratio 1 and for a 170 x 170
                // one at ratio 2 alike.
                EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(85, 85));
            } catch (const Failure &failure) {
                EXPECT_EQ(QString::fromStdString(failure.what()),
                          QStringLiteral("Impossible de lire l’image du dé « %1 » : %2.")
                              .arg(path, QString::fromUtf8(reason)));
            }
        }
    }
}

}  // namespace
