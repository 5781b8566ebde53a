#pragma once

#include "game_window.h"
#include "turns.h"

#include <array>
#include <optional>
#include <string>

// French names for screen readers, in UTF-8; they never change what shows.
std::string arrowAccessibleName(int button);
// Markers 1 to 12, named by their arrow; the selected one is the next step
// ("Repère : dé du milieu, vers la gauche"). Option1(0) is named with the
// diagnostic controls.
std::string markerAccessibleName(int marker);
std::string dieAccessibleName(int die, Orientation code);

// The counter heard with its value: "Coups restants : 7".
std::string counterAccessibleName(const std::string &count);
// The banner heard with its text once shown, without the blanks that
// indent it; "Bandeau" while it is empty.
std::string bannerAccessibleName(const std::string &text);
// The name of a label that screen readers hear by its text (the banner and
// the counter), or nothing for one heard as it stands.
std::optional<std::string> labelAccessibleName(Label label, const std::string &text);

struct DiagnosticControlName
{
    const char *control;
    const char *name;
    const char *description;
};

// The diagnostic strip lies outside the visible window, yet the keyboard
// reaches it: each stop says what it does rather than its caption.
inline constexpr const char *unseenControl = "Diagnostic, hors de la partie visible de la fenêtre";
inline constexpr std::array diagnosticControlNames{
    DiagnosticControlName{
        "Text1", "Copie du plan de solution",
        "Diagnostic, hors de la partie visible de la fenêtre : les coups du plan, par numéro de flèche"},
    DiagnosticControlName{
        "Text2", "Décalage de diagnostic",
        "Diagnostic, hors de la partie visible de la fenêtre : nombre ajouté au numéro du réglage choisi"},
    DiagnosticControlName{"alea", "Réglage de diagnostic 1 : mettre les trois dés sur la position 1 plus le décalage",
                          unseenControl},
    DiagnosticControlName{"Command13",
                          "Réglage de diagnostic 2 : mettre les trois dés sur la position 2 plus le décalage",
                          unseenControl},
    DiagnosticControlName{"Command14",
                          "Réglage de diagnostic 3 : mettre les trois dés sur la position 3 plus le décalage",
                          unseenControl},
    DiagnosticControlName{"Command15",
                          "Réglage de diagnostic 4 : mettre les trois dés sur la position 4 plus le décalage",
                          unseenControl},
    DiagnosticControlName{"Command16",
                          "Réglage de diagnostic 5 : mettre les trois dés sur la position 5 plus le décalage",
                          unseenControl},
    DiagnosticControlName{"Command17",
                          "Réglage de diagnostic 6 : mettre les trois dés sur la position 6 plus le décalage",
                          unseenControl},
    DiagnosticControlName{"Command18", "Quitter immédiatement", unseenControl},
    DiagnosticControlName{"Label1", "Position du dé de gauche", unseenControl},
    DiagnosticControlName{"Label2", "Position du dé du milieu", unseenControl},
    DiagnosticControlName{"Label3", "Position du dé de droite", unseenControl},
    DiagnosticControlName{"Option1(0)", "Aucun coup indiqué", unseenControl},
};
