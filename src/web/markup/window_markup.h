#pragma once

#include <string>

// The main window's markup for the browser edition: its title bar, its menu
// bar and its client area with every control at its place, in the keyboard's
// focus order (the tab order follows the document, with no positive
// tabindex), then the controls that never take the focus. The diagnostic
// strip's pictures are left out, and each die is a place that the page's
// head fills with its picture.
std::string mainWindowMarkup();
