/*
 * Builds the question, the info window, the end screen and the no-script notice as HTML strings.
 * The fixed markup is written literally, while texts and values from the other headers pass
 * through the markup_text helpers, which escape them. No function keeps state or depends on
 * another having run. The element ids are also the targets of the aria attributes, so the two must
 * change together.
 */
#include "page_windows.h"

#include "file_names.h"
#include "info_window_layout.h"
#include "markup_text.h"
#include "messages.h"
#include "program_info.h"
#include "question_captions.h"

namespace {

std::string areaStyle(const TwipsArea &area)
{
    return placeStyle(area.left, area.top, area.width, area.height);
}

std::string questionButton(const char *id, const char *caption, bool isDefault)
{
    const AccessKeyCaption shown = accessKeyCaption(caption);
    // shown.markup is already escaped and holds the underlining, so escaping it again would show
    // its tags as text. For "&Oui" the access key is written as "o" and the announced shortcut as
    // "Alt+O".
    return "<button" + attribute("id", id) + " type=\"button\"" + (isDefault ? " autofocus" : "")
        + attribute("data-access-key", shown.key) + altShortcutAttribute(shown.key) + ">" + shown.markup + "</button>";
}

std::string infoLabel(const char *id, const std::string &text, const TwipsArea &area)
{
    return "<div" + attribute("id", id) + " class=\"info-label\"" + attribute("style", areaStyle(area)) + ">"
        + escaped(text) + "</div>\n";
}

}  // namespace

std::string questionMarkup()
{
    // The question-words paragraph stays hidden on screen but still counts in the dialog's
    // description, since aria-describedby may point to hidden elements. Of the two buttons, Oui
    // alone has autofocus, which gives it the focus when the dialog opens.
    return "<dialog id=\"question\" aria-labelledby=\"question-title\" "
           "aria-describedby=\"question-words question-prompt\">\n"
           "<div id=\"question-title\" class=\"title-bar\"></div>\n"
           "<p id=\"question-words\" hidden></p>\n"
           "<div class=\"question-body\">\n"
           "<span class=\"question-icon\" aria-hidden=\"true\">?</span>\n"
           "<p id=\"question-prompt\"></p>\n"
           "</div>\n"
           "<div class=\"question-buttons\">\n"
        + questionButton("question-yes", yesCaption, true) + "\n" + questionButton("question-no", noCaption, false)
        + "\n</div>\n</dialog>\n";
}

std::string infoWindowMarkup()
{
    const TwipsArea &client = infoWindowClientArea;
    // The client area's offset within the window is handed over as two custom properties; the area
    // itself is placed at 0, 0 with its size alone. The labels and the button keep their own
    // coordinates from the layout table.
    return "<template id=\"info-window\">\n"
           "<section id=\"vok12\" class=\"window info-window\" role=\"dialog\" aria-labelledby=\"vok12-title\" "
           "aria-describedby=\"Etiquette2\""
        + attribute("style", "--client-left:" + pixels(client.left) + ";--client-top:" + pixels(client.top)) + ">\n"
        + "<div id=\"vok12-title\" class=\"title-bar\">" + escaped(infoWindowTitle) + "</div>\n"
        + "<div class=\"info-client-area\"" + attribute("style", placeStyle(0, 0, client.width, client.height))
        + ">\n<img id=\"vok12-picture\" alt=\"\"" + attribute("src", pageInfoPictureName) + ">\n"
        + infoLabel("Etiquette1", titleLabelText, titleLabelArea)
        + infoLabel("Etiquette2", infoNotice(programVersion), noticeLabelArea)
        + "<button id=\"Commande1\" type=\"button\"" + attribute("style", areaStyle(okButtonArea)) + ">"
        + escaped(okButtonCaption) + "</button>\n</div>\n</section>\n</template>\n";
}

std::string endScreenMarkup()
{
    // The message functions are called with "%s" as their arguments, so each sentence comes from
    // the same function as a real message, with its gaps left open. The die picture's second
    // argument is empty and leaves no gap there. Both the section and the failure paragraph start
    // hidden: the paragraph shows once neither is.
    return "<section id=\"end-screen\" class=\"window\" aria-labelledby=\"end-message\" hidden>\n"
           "<p id=\"failure\" role=\"alert\" hidden"
        + attribute("data-unexpected-failure", unexpectedFailureMessage("%s"))
        + attribute("data-unreadable-die-picture", unreadableDiePictureMessage("%s", ""))
        + attribute("data-unreadable-picture", unreadablePictureMessage("%s"))
        + attribute("data-start-failure", startFailureMessage("%s", "%s"))
        + attribute("data-loader-unavailable", loaderUnavailable) + "></p>\n" + "<p id=\"end-message\">"
        + escaped(endOfGameText) + "</p>\n" + "<button id=\"new-game\" type=\"button\">" + escaped(newGameCaption)
        + "</button>\n</section>\n";
}

std::string noScriptMarkup()
{
    return "<noscript><p class=\"no-script\">" + escaped(noScriptText) + "</p></noscript>\n";
}
