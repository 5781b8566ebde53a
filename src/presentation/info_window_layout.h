#pragma once

#include "looks.h"

#include <string>

// The info window "info" as the designer placed it, in twips: its client
// area on the screen, then its controls within that area.
struct TwipsArea
{
    int left;
    int top;
    int width;
    int height;
};

inline constexpr char infoWindowTitle[] = "info";
// The Ok button shows its caption in the window's font.
inline constexpr Font infoWindowFont = windowFont;
inline constexpr TwipsArea infoWindowClientArea{270, 4935, 9585, 5940};

inline constexpr char titleLabelText[] = "Les torvanes";
inline constexpr TwipsArea titleLabelArea{600, 720, 7215, 615};
inline constexpr Colour titleColour{0, 0, 192};
inline constexpr Font titleFont{"Artist", 24};

inline constexpr TwipsArea noticeLabelArea{4080, 3960, 4935, 1335};
inline constexpr Colour noticeColour{0, 0, 255};
inline constexpr Font noticeFont{"Artist", 13.5};

inline constexpr char okButtonCaption[] = "Ok";
inline constexpr TwipsArea okButtonArea{1440, 4440, 615, 495};
inline constexpr Colour okButtonColour{255, 0, 0};
// Its raised edge, lighter, which most styles would draw in grey.
inline constexpr Colour okButtonEdgeColour{255, 128, 128};

// The publisher's notice, one sentence naming the edition.
inline std::string infoNotice(const std::string &version)
{
    return "Édité par les auteurs des torvanes, © 2025-2026, édition " + version + ".";
}
