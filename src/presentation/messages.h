#pragma once

#include <string>
#include <string_view>

// The French messages of a failure that both editions report, then the
// browser edition's own texts.

// A failure that no part of the game foresaw, with what the platform said.
inline std::string unexpectedFailureMessage(std::string_view what)
{
    return "Erreur inattendue : " + std::string(what);
}

// A die picture that cannot be shown, with why where the platform says.
inline std::string unreadableDiePictureMessage(std::string_view path, std::string_view reason)
{
    return "Impossible de lire l’image du dé « " + std::string(path) + " »"
        + (reason.empty() ? std::string() : " : " + std::string(reason)) + ".";
}

// What the browser edition's page shows of itself, and the failures it
// reports before or beside the game.

// The page's description, for search engines and the installed web app.
inline constexpr char pageDescription[] = "Puzzle de trois dés couplés";

inline constexpr char noScriptText[] = "Les torvanes se joue dans un navigateur qui exécute JavaScript et WebAssembly.";

// A page cannot close its tab: the end of a game says so, and offers a new one.
inline constexpr char endOfGameText[] = "La partie est terminée. Vous pouvez fermer cet onglet.";
inline constexpr char newGameCaption[] = "Nouvelle partie";

// The module or its loader that cannot be had, named by its addresses,
// with why: the server's answer, or `loaderUnavailable`.
inline std::string startFailureMessage(std::string_view files, std::string_view reason)
{
    return "Impossible de démarrer le jeu (" + std::string(files) + ") : " + std::string(reason);
}
inline constexpr char loaderUnavailable[] = "chargement impossible";

// The info window's picture that cannot be shown.
inline std::string unreadablePictureMessage(std::string_view path)
{
    return "Impossible de lire l’image « " + std::string(path) + " ».";
}

// A click that the page hands the game under a name that no event has.
inline std::string unknownActionMessage(std::string_view action)
{
    return "aucun événement du jeu ne s’appelle « " + std::string(action) + " »";
}
