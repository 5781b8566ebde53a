// The names and words that both editions take from one place: file names,
// failure messages, what screen readers hear of a die, an arrow and a
// marker, the twips scale.
#include "accessible_names.h"
#include "file_names.h"
#include "main_window_layout.h"
#include "messages.h"
#include "twips.h"

#include <gtest/gtest.h>

#include <array>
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

// Every orientation is heard with the face in front and that face's colour,
// written out here rather than computed, so that a wrong colour table or a
// wrong front face shows; the four solved ones show the yellow six.
TEST(DieNames, SayTheFaceInFrontAndItsColour)
{
    struct Face
    {
        std::array<Orientation, 4> codes;  // those that show it in front
        std::string heard;
        bool solved;
    };
    const std::array<Face, 6> faces{{
        {{1, 7, 13, 19}, "Dé du milieu : face 1 (vert) devant", false},
        {{2, 8, 14, 20}, "Dé du milieu : face 2 (rouge) devant", false},
        {{3, 9, 15, 21}, "Dé du milieu : face 3 (magenta) devant", false},
        {{4, 10, 16, 22}, "Dé du milieu : face 4 (bleu) devant", false},
        {{5, 11, 17, 23}, "Dé du milieu : face 5 (cyan) devant", false},
        {{6, 12, 18, 24}, "Dé du milieu : face 6 (jaune) devant", true},
    }};
    for (const Face &face : faces)
        for (const Orientation code : face.codes) {
            EXPECT_EQ(dieAccessibleName(2, code), face.heard) << code;
            EXPECT_EQ(isSolved(code), face.solved) << code;
        }
    EXPECT_EQ(dieAccessibleName(1, 6), "Dé de gauche : face 6 (jaune) devant");
    EXPECT_EQ(dieAccessibleName(3, 19), "Dé de droite : face 1 (vert) devant");
    EXPECT_EQ(dieAccessibleName(1, 0), "Dé de gauche");
    EXPECT_EQ(dieAccessibleName(3, 25), "Dé de droite");
}

// Each arrow and each marker is named by the die it stands around and the
// way it turns, as the coupling table has them.
TEST(ArrowNames, NameTheDieAndTheWay)
{
    const std::array<std::string, 12> arrows{
        "Dé de gauche : tourner vers le haut",   "Dé de gauche : tourner vers la droite",
        "Dé de gauche : tourner vers la gauche", "Dé de gauche : tourner vers le bas",
        "Dé du milieu : tourner vers le haut",   "Dé du milieu : tourner vers la droite",
        "Dé du milieu : tourner vers la gauche", "Dé du milieu : tourner vers le bas",
        "Dé de droite : tourner vers le haut",   "Dé de droite : tourner vers la droite",
        "Dé de droite : tourner vers la gauche", "Dé de droite : tourner vers le bas",
    };
    const std::array<std::string, 12> markers{
        "Repère : dé de gauche, vers le haut",   "Repère : dé de gauche, vers la droite",
        "Repère : dé de gauche, vers la gauche", "Repère : dé de gauche, vers le bas",
        "Repère : dé du milieu, vers le haut",   "Repère : dé du milieu, vers la droite",
        "Repère : dé du milieu, vers la gauche", "Repère : dé du milieu, vers le bas",
        "Repère : dé de droite, vers le haut",   "Repère : dé de droite, vers la droite",
        "Repère : dé de droite, vers la gauche", "Repère : dé de droite, vers le bas",
    };
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(arrowAccessibleName(k), arrows[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(markerAccessibleName(k), markers[static_cast<std::size_t>(k - 1)]);
    }
}

TEST(Twips, FifteenToAPixel)
{
    EXPECT_EQ(twipsToPixels(clientWidthTwips), 565);
    EXPECT_EQ(twipsToPixels(clientHeightTwips), 236);
    EXPECT_EQ(twipsToPixels(14), 0);
}

}  // namespace
