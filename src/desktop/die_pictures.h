#pragma once

#include "turns.h"

#include <QPixmap>
#include <QString>

// The file that holds the picture of `code`: the directory as given, a
// slash (no check for one already there), then the picture's name.
QString diePicturePath(const QString &directory, Orientation code);

// The sharper picture read at a device pixel ratio above 1, when present.
QString doubleSizeDiePicturePath(const QString &directory, Orientation code);

// Reads the BMP picture of `code` anew from the directory; throws Failure,
// naming the path, when it cannot be read.
QPixmap loadDiePicture(const QString &directory, Orientation code, qreal devicePixelRatio);
