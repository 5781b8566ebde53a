/*
 * Converts a rectangle from twips to pixels, fractions being dropped.
 */
#pragma once

#include "twips.h"

#include <QRect>

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
