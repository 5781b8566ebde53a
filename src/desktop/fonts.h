#pragma once

// Registers the faces the layouts name ("MS Sans Serif", "Arial", "Artist")
// with substitutes of the same size and weight from Debian's font packages.
void installFontSubstitutes();
