#pragma once

// Qt's own texts (the text boxes' context menu, standard dialogs) in French
// like the rest of the game, whatever the desktop's language. Without
// Qt's translation files they stay in English; returns whether they loaded.
bool installQtFrenchTranslations();
