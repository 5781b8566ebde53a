// The browser edition's glue: the page's GameDisplay, which hands every
// display request to the page's JavaScript object `Module.page`, and the
// functions through which the page reads the info window's layout and the
// names of what changes in play. The main window's layout reaches the page
// as static markup (tools/window-markup).

#include "accessible_names.h"
#include "controller.h"
#include "file_names.h"
#include "failure.h"
#include "info_window_layout.h"
#include "number_text.h"
#include "program_info.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// The replay question waits for the player: the page's modal dialog
// resolves a promise, and Asyncify suspends the controller meanwhile.
EM_ASYNC_JS(int, askOnPage, (const char *prompt, const char *title), {
    return (await Module.page.ask(UTF8ToString(prompt), UTF8ToString(title))) ? 1 : 0;
});

val areaObject(const TwipsArea &area)
{
    val object = val::object();
    object.set("left", area.left);
    object.set("top", area.top);
    object.set("width", area.width);
    object.set("height", area.height);
    return object;
}

std::string cssColour(const Colour &colour)
{
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", "
        + std::to_string(colour.blue) + ")";
}

} // namespace

// The game as the page plays it: the controller, and the display through
// which it reaches the page. A failure ends the game with its French
// message, as the desktop window does.
class PageGame : public GameDisplay
{
public:
    PageGame()
        : page_(val::module_property("page"))
        , controller_(*this)
    {
    }

    void load() { run([this] { controller_.load(); }); }
    void replay() { run([this] { controller_.replay(); }); }
    void helpOn() { run([this] { controller_.helpOn(); }); }
    void helpOff() { run([this] { controller_.helpOff(); }); }
    void quit() { run([this] { controller_.quit(); }); }
    void press(int button) { run([this, button] { controller_.press(button); }); }
    void diagnose(int setting) { run([this, setting] { controller_.diagnose(setting); }); }

    // The rules document lies beside the pictures.
    std::string rulesPath() const { return controller_.board().chemin + "/vok.html"; }

    void showDie(int die, Orientation code) override
    {
        page_.call<void>("showDie", die, picturePath(code, ".bmp"), picturePath(code, "@2x.bmp"),
                         dieAccessibleName(die, code));
    }
    void setCaption(Label label, const std::string &text) override
    {
        page_.call<void>("setCaption", static_cast<int>(label), text);
    }
    void setMarkerVisible(int marker, bool visible) override
    {
        page_.call<void>("setMarkerVisible", marker, visible);
    }
    void setCounterVisible(bool visible) override { page_.call<void>("setCounterVisible", visible); }
    void selectMarker(int marker) override { page_.call<void>("selectMarker", marker); }
    void setPlanCopy(const std::string &plan) override { page_.call<void>("setPlanCopy", plan); }
    std::string diagnosticOffset() override { return page_.call<std::string>("diagnosticOffset"); }
    bool askYesNo(const std::string &prompt, const std::string &title) override
    {
        return askOnPage(prompt.c_str(), title.c_str()) != 0;
    }
    void terminate() override { page_.call<void>("end"); }
    std::string applicationDirectory() override { return page_.call<std::string>("applicationDirectory"); }
    // The page draws: its first deal's draws are made before the module
    // runs, so that the page can show those dice meanwhile; the browser's
    // generator needs no seed.
    void reseedRandom() override {}
    double drawRandom() override { return page_.call<double>("drawRandom"); }
    std::optional<double> toNumber(const std::string &text) override
    {
        const std::string separator = page_.call<std::string>("decimalSeparator");
        return readNumber(text, separator.empty() ? '.' : separator.front());
    }

private:
    template <typename Handler>
    void run(Handler handler)
    {
        try {
            handler();
        } catch (const Failure &failure) {
            page_.call<void>("fail", std::string(failure.what()));
        } catch (const std::exception &error) {
            page_.call<void>("fail", "Erreur inattendue : " + std::string(error.what()));
        }
    }

    std::string picturePath(Orientation code, const char *suffix) const
    {
        return controller_.board().chemin + "/" + diePictureName(code, suffix);
    }

    val page_;
    Controller controller_;
};

namespace {

val infoWindow()
{
    val window = val::object();
    window.set("title", std::string(infoWindowTitle));
    window.set("area", areaObject(infoWindowClientArea));
    window.set("titleText", std::string(titleLabelText));
    window.set("titleArea", areaObject(titleLabelArea));
    window.set("titleColour", cssColour(titleColour));
    window.set("titlePoints", titlePoints);
    window.set("notice", infoNotice(programVersion));
    window.set("noticeArea", areaObject(noticeLabelArea));
    window.set("noticeColour", cssColour(noticeColour));
    window.set("noticePoints", noticePoints);
    window.set("okCaption", std::string(okButtonCaption));
    window.set("okArea", areaObject(okButtonArea));
    window.set("okColour", cssColour(okButtonColour));
    return window;
}

} // namespace

EMSCRIPTEN_BINDINGS(torvanes)
{
    emscripten::class_<PageGame>("PageGame")
        .constructor<>()
        .function("load", &PageGame::load)
        .function("replay", &PageGame::replay)
        .function("helpOn", &PageGame::helpOn)
        .function("helpOff", &PageGame::helpOff)
        .function("quit", &PageGame::quit)
        .function("press", &PageGame::press)
        .function("diagnose", &PageGame::diagnose)
        .function("rulesPath", &PageGame::rulesPath);
    emscripten::function("infoWindow", &infoWindow);
    emscripten::function("counterAccessibleName", &counterAccessibleName);
    emscripten::function("bannerAccessibleName", &bannerAccessibleName);
}
