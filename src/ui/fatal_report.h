#pragma once

// Qt ends the program with abort() on a fatal error of its own, such as no
// display to open a window on. From this call on, such an error is reported
// in French on stderr instead and the program ends with status 1.
void reportQtFatalErrorsInFrench();
