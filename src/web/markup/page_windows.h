#pragma once

#include <string>

// The browser edition's windows beside the main one, written at build time
// from their layout tables and the program's texts, as the main window is.

// The replay question, a <dialog> whose title, prompt and description the
// page fills in as it opens; Oui and Non with their access keys.
std::string questionMarkup();

// The info window as a <template>, which the page copies into the document
// each time the window opens: it exists only from its opening to its Ok.
std::string infoWindowMarkup();

// What the page shows once the game has ended, with the failure messages
// it writes itself (data-*, "%s" standing for each part it fills in).
std::string endScreenMarkup();

// What a browser without scripts shows.
std::string noScriptMarkup();
