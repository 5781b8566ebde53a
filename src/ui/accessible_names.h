#pragma once

#include "turns.h"

#include <QString>

// French names for screen readers; they never change what shows.
QString arrowAccessibleName(int button);
QString markerAccessibleName(int marker);
QString dieAccessibleName(int die, Orientation code);
