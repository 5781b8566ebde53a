// The names and words that both editions take from one place: file names,
// failure messages, what screen readers hear of a die, the twips scale.
#include "accessible_names.h"
#include "face_colours.h"
#include "file_names.h"
#include "main_window_layout.h"
#include "messages.h"
#include "twips.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNames, NameEachPictureByItsCodeAndDensity)
{
    struct Case
    {
        Orientation code;
        Density density;
        std::string_view extension;
        const char *name;
    };
    for (const Case &c : {Case{1, Density::Single, diePictureExtension, "vok1.bmp"},
                          Case{24, Density::Double, diePictureExtension, "vok24@2x.bmp"},
                          Case{-3, Density::Single, diePictureExtension, "vok-3.bmp"},
                          Case{-32768, Density::Double, diePictureExtension, "vok-32768@2x.bmp"},
                          Case{7, Density::Single, pageDiePictureExtension, "vok7.webp"},
                          Case{-3, Density::Double, pageDiePictureExtension, "vok-3@2x.webp"}})
        EXPECT_EQ(diePictureName(c.code, c.density, c.extension), c.name);
}

// The directory is taken as the game captured it: a slash is added even
// after one already there, and nothing else changes.
TEST(FileNames, JoinTheDirectoryAsCaptured)
{
    EXPECT_EQ(inDirectory("/jeux/torvanes", rulesFileName), "/jeux/torvanes/vok.html");
    EXPECT_EQ(inDirectory("/jeux/", "vok1.bmp"), "/jeux//vok1.bmp");
    EXPECT_EQ(inDirectory("/les dés/été", "vok2.bmp"), "/les dés/été/vok2.bmp");
    EXPECT_EQ(inDirectory("https://exemple.fr/jeu", rulesFileName), "https://exemple.fr/jeu/vok.html");
}

TEST(Messages, NameWhatFailed)
{
    EXPECT_EQ(unexpectedFailureMessage("bad_alloc"), "Erreur inattendue : bad_alloc");
    EXPECT_EQ(unreadableDiePictureMessage("/jeu/vok3.bmp", "fichier introuvable"),
              "Impossible de lire l’image du dé « /jeu/vok3.bmp » : fichier introuvable.");
    EXPECT_EQ(unreadableDiePictureMessage("vok3.bmp", ""), "Impossible de lire l’image du dé « vok3.bmp ».");
}

// Every orientation is heard with the face in front and that face's colour;
// the four solved ones show the yellow six.
TEST(DieNames, SayTheFaceInFrontAndItsColour)
{
    for (Orientation code = 1; code <= orientationCount; ++code) {
        const int face = frontFace(code);
        const std::string expected =
            "Dé du milieu : face " + std::to_string(face) + " (" + faceColour(face).name + ") devant";
        EXPECT_EQ(dieAccessibleName(2, code), expected);
        EXPECT_EQ(isSolved(code), face == 6) << code;
    }
    EXPECT_STREQ(faceColour(6).name, "jaune");
    EXPECT_EQ(dieAccessibleName(1, 0), "Dé de gauche");
}

TEST(Twips, FifteenToAPixel)
{
    EXPECT_EQ(twipsToPixels(clientWidthTwips), 565);
    EXPECT_EQ(twipsToPixels(clientHeightTwips), 236);
    EXPECT_EQ(twipsToPixels(14), 0);
}

}  // namespace
