#pragma once

// Qt ends the program with abort() on a fatal error of its own, such as no
// display to open a window on. From this call on, such an error is reported
// in French on stderr instead and the program ends with status 1.
//
// Until qtStarted(), Qt's messages are held back: when the display cannot be
// opened, Qt explains it in several English lines, and the player gets one
// French line naming the graphical platform that failed instead.
void reportQtFatalErrorsInFrench();

// The application is up: the messages held back are passed on to Qt's own
// handler, as are all later ones but the fatal.
void qtStarted();
