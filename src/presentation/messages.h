#pragma once

#include <string>
#include <string_view>

// The French messages of a failure that both editions report.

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
