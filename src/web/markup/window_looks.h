#pragma once

#include "main_window_layout.h"

#include <string>

// A look's name in the page: the class of the controls that have it, and
// the start of the names of its properties below.
std::string lookName(Look look);

// The colours and fonts of the windows' layout tables, as CSS custom
// properties of the page's root, which the page's style takes them from:
// --window-font-family and --window-font-size, --client-area-background
// and --client-area-text, and for each look that sets them
// --LOOK-background, --LOOK-text, --LOOK-font-family and --LOOK-font-size
// (--Banner-text, --LargeCode-font-size...); then the info window's:
// --info-title-text, --info-title-font-family, --info-title-font-size, the
// same for info-notice, --info-ok-background and --info-ok-edge.
std::string windowLooksStyle();
