// The artwork generator run as the build runs it: same bytes every time,
// and a clear French message instead of a crash when it cannot work.

#include "picture_files.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

using test_pictures::readBytes;
namespace fs = std::filesystem;

// The defaults describe a failed run, so a result that was never filled in cannot pass for a
// success.
struct GeneratorRun
{
    int exitCode = -1;
    bool crashed = true;
    QString errors;
};

// Waits without a time limit, since the exit code and the error output are complete only once the
// process has ended. The output is read as UTF-8 so that the accents of the French messages
// compare correctly.
GeneratorRun runGenerator(const QStringList &arguments)
{
    QProcess generator;
    generator.start(QString::fromUtf8(DICE_ARTWORK_PROGRAM), arguments);
    generator.waitForFinished(-1);
    return {generator.exitCode(), generator.exitStatus() == QProcess::CrashExit,
            QString::fromUtf8(generator.readAllStandardError())};
}

// Every file under `root`, by its path relative to `root`, with its bytes.
std::map<fs::path, std::vector<std::uint8_t>> filesUnder(const fs::path &root)
{
    // The map sorts by path, so two trees compare equal whatever order the file system lists them
    // in. Folders themselves are left out, and a missing root makes the iterator throw.
    std::map<fs::path, std::vector<std::uint8_t>> files;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root)] = readBytes(entry.path());
    return files;
}

fs::path pathOf(const QTemporaryDir &directory, const char *name)
{
    return fs::path(directory.path().toStdString()) / name;
}

TEST(DiceArtworkGenerator, WritesTheSameBytesOnEveryRun)
{
    // Both folders live until the end of the test and are then deleted with their contents, so all
    // comparisons have to happen in here.
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (const QTemporaryDir *directory : {&first, &second}) {
        const GeneratorRun run = runGenerator({directory->filePath("app"), directory->filePath("artwork")});
        // These checks stop the test at once, because the steps after the loop read the files that
        // the runs should have written.
        ASSERT_FALSE(run.crashed);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    }
    const auto app = filesUnder(pathOf(first, "app"));
    const auto artwork = filesUnder(pathOf(first, "artwork"));
    EXPECT_EQ(app.size(), 48u) << "24 pictures and their double-size renders";
    EXPECT_EQ(artwork.size(), 12u) << "6 design-time pictures, the ICO and 5 PNG renders";
    EXPECT_TRUE(app == filesUnder(pathOf(second, "app")));
    EXPECT_TRUE(artwork == filesUnder(pathOf(second, "artwork")));
    // Goes through the names of the fresh run, so a file the build tree lacks or holds with other
    // bytes is reported by name.
    for (const auto &[name, bytes] : app)
        EXPECT_EQ(bytes, readBytes(fs::path(ARTWORK_APP_DIR) / name)) << "build tree differs: " << name;
    for (const auto &[name, bytes] : artwork)
        EXPECT_EQ(bytes, readBytes(fs::path(ARTWORK_ARTWORK_DIR) / name)) << "build tree differs: " << name;
}

TEST(DiceArtworkGenerator, ExplainsItsCommandLineWhenGivenTheWrongOne)
{
    // None, one and three arguments: too few and too many around the two folders it takes. Exit
    // code 2 is kept for this case, while the tests below expect 1 when writing fails.
    for (const QStringList &arguments : {QStringList{}, QStringList{"seul"}, QStringList{"un", "deux", "trois"}}) {
        const GeneratorRun run = runGenerator(arguments);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains("usage")) << run.errors.toStdString();
    }
}

TEST(DiceArtworkGenerator, NamesTheFolderItCannotCreate)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString plainFile = directory.filePath("fichier");
    // The stream is a temporary, closed at the end of this statement, so the file is on disk
    // before the generator starts.
    std::ofstream(plainFile.toStdString()) << "pas un dossier";
    // A path below a plain file can never become a folder, whatever the rights of the user running
    // the test; removing write permission would not stop an administrator.
    const QString blocked = plainFile + "/artwork";
    const GeneratorRun run = runGenerator({directory.filePath("app"), blocked});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("impossible de créer le dossier")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(blocked)) << run.errors.toStdString();
}

TEST(DiceArtworkGenerator, NamesTheFileItCannotWrite)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const fs::path app = pathOf(directory, "app");
    // This creates the app folder too, so the generator gets past the folders and fails only on
    // opening the picture.
    fs::create_directories(app / "vok1.bmp");  // a folder where the picture should go
    const GeneratorRun run = runGenerator({QString::fromStdString(app.string()), directory.filePath("artwork")});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("impossible d'écrire le fichier")) << run.errors.toStdString();
    // The message must hold the full path, not just the file's name.
    EXPECT_TRUE(run.errors.contains(QString::fromStdString((app / "vok1.bmp").string()))) << run.errors.toStdString();
}

}  // namespace
