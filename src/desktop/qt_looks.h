#pragma once

#include "looks.h"

#include <QColor>
#include <QFont>
#include <QString>

// The layouts' colours and fonts as Qt takes them.
inline QColor qColour(const Colour &colour)
{
    return {colour.red, colour.green, colour.blue};
}

inline QFont qFont(const Font &font)
{
    QFont qtFont(QString::fromUtf8(font.family));
    qtFont.setPointSizeF(font.points);
    qtFont.setBold(true);
    return qtFont;
}
