// The browser edition's glue: the game's window and platform in the page, whose
// script answers its requests (page_requests.h); docs/web-edition.md tells the whole page.

#include "accessible_names.h"
#include "announcement.h"
#include "control_events.h"
#include "controller.h"
#include "failure.h"
#include "file_names.h"
#include "kept_game.h"
#include "messages.h"
#include "number_reader.h"
#include "page_requests.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <limits>
#include <optional>
#include <string>

using emscripten::val;

namespace {

// The replay question waits for the player: the page's modal dialog
// resolves a promise, and Asyncify suspends the controller meanwhile. The
// dialog opens at once, describing itself with `words`, what the win
// changed.
EM_ASYNC_JS(int, askOnPage, (const char *request, const char *prompt, const char *title, const char *words), {
    const answer = Module.page[UTF8ToString(request)](UTF8ToString(prompt), UTF8ToString(title), UTF8ToString(words));
    return (await answer) ? 1 : 0;
});

// The number format that the page reads off the browser's language; what
// it leaves out stays as in the plain format.
NumberFormat numberFormat(const val &fromPage)
{
    NumberFormat format = plainNumberFormat;
    const auto take = [&fromPage](const char *name, auto &field) {
        const val value = fromPage[name];
        if (!value.isUndefined() && !value.isNull())
            field = value.as<std::remove_reference_t<decltype(field)>>();
    };
    take("decimalPoint", format.decimalPoint);
    take("groupSeparator", format.groupSeparator);
    take("minusSign", format.minusSign);
    take("plusSign", format.plusSign);
    take("exponent", format.exponent);
    take("lastGroupSize", format.lastGroupSize);
    take("otherGroupSize", format.otherGroupSize);
    take("firstGroupMinimum", format.firstGroupMinimum);
    int zero = static_cast<int>(format.zeroDigit);
    take("zeroDigit", zero);
    format.zeroDigit = static_cast<char32_t>(zero);
    return format;
}

bool isArray(const val &value)
{
    return val::global("Array").call<bool>("isArray", value);
}

// The elements of `value` if it is an array of three.
std::optional<std::array<val, 3>> threeOf(const val &value)
{
    if (!isArray(value) || value["length"].as<int>() != 3)
        return std::nullopt;
    return std::array<val, 3>{value[0], value[1], value[2]};
}

// A whole number that an int holds.
std::optional<int> integerOf(const val &value)
{
    if (!val::global("Number").call<bool>("isInteger", value))
        return std::nullopt;
    const double number = value.as<double>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// The kept game that the page hands back, if it has the form that
// keptGameObject() gives it; whether the game takes it back is the
// game's to say (isRestorable).
std::optional<KeptGame> keptGameFrom(const val &kept)
{
    if (kept.typeOf().as<std::string>() != "object" || kept.isNull())
        return std::nullopt;
    const auto dice = threeOf(kept["dice"]);
    const auto labels = threeOf(kept["labels"]);
    const val help = kept["help"];
    const val plan = kept["plan"];
    if (!dice || !labels || !(help.isTrue() || help.isFalse()) || !plan.isString())
        return std::nullopt;
    KeptGame game{{}, help.as<bool>(), {}, plan.as<std::string>()};
    for (std::size_t die = 0; die < 3; ++die) {
        const std::optional<int> code = integerOf((*dice)[die]);
        const val &label = (*labels)[die];
        if (!code || !(label.isNull() || label.isString()))
            return std::nullopt;
        game.dice[die] = *code;
        if (label.isString())
            game.labels[die] = label.as<std::string>();
    }
    return game;
}

// The kept game as the page keeps it: a label that the game has not
// written is null.
val keptGameObject(const KeptGame &game)
{
    val dice = val::array();
    for (const int code : game.dice)
        dice.call<void>("push", code);
    val labels = val::array();
    for (const std::optional<std::string> &label : game.labels)
        labels.call<void>("push", label ? val(*label) : val::null());
    val object = val::object();
    object.set("dice", dice);
    object.set("help", game.help);
    object.set("labels", labels);
    object.set("plan", game.plan);
    return object;
}

}  // namespace

// The game as the page plays it: the controller, and the window and the
// platform through which it reaches the page. A failure ends the game with
// its French message, as the desktop window does.
class PageGame : public GameWindow, public GamePlatform
{
public:
    PageGame()
        : page_(val::module_property("page"))
        , controller_(*this, *this)
    {
    }

    // The window's Load.
    void load()
    {
        run([this] { controller_.load(); });
    }

    // Whether restore() takes `kept` (see gameState()) back, rather than
    // dealing anew.
    bool canRestore(const val &kept) const
    {
        const std::optional<KeptGame> game = keptGameFrom(kept);
        return game && isRestorable(*game);
    }

    // The game that the page kept, shown again by the controller; anything
    // else than such a game is the window's Load: a new deal.
    void restore(const val &kept)
    {
        run([this, game = keptGameFrom(kept)] {
            if (game)
                controller_.restore(*game);
            else
                controller_.load();
        });
    }

    // A click on the control or menu item whose action is named `action`
    // (the markup's data-action), with its number (data-number).
    void act(const std::string &action, int number)
    {
        run([this, &action, number] {
            const std::optional<Action> named = actionNamed(action);
            if (!named || !runGameEvent(controller_, {*named, number}))
                throw std::invalid_argument(unknownActionMessage(action));
        });
    }

    // The rules document lies beside the pictures.
    std::string rulesPath() const { return ::rulesPath(controller_.board().chemin); }

    void showDie(int die, Orientation code) override
    {
        callPage<Request::showDie>(page_, die, picturePath(code, Density::Single), picturePath(code, Density::Double),
                                   dieAccessibleName(die, code));
        announcement_.dieShown(die, code);
    }
    void setCaption(Label label, const std::string &text) override
    {
        if (label <= Label::Label3)
            shown_.labels[static_cast<std::size_t>(label) - 1] = text;
        callPage<Request::setCaption>(page_, static_cast<int>(label), text,
                                      labelAccessibleName(label, text).value_or(std::string()));
        // The victory banner is said with the question (askYesNo).
        announcement_.captionSet(label, text);
    }
    void setMarkerVisible(int marker, bool visible) override
    {
        callPage<Request::setMarkerVisible>(page_, marker, visible);
    }
    void setCounterVisible(bool visible) override
    {
        shown_.help = visible;
        callPage<Request::setCounterVisible>(page_, visible);
        announcement_.counterShown(visible);
    }
    void selectMarker(int marker) override { callPage<Request::selectMarker>(page_, marker); }
    void setPlanCopy(const std::string &plan) override
    {
        shown_.plan = plan;
        callPage<Request::setPlanCopy>(page_, plan);
    }
    std::string diagnosticOffset() override { return callPage<Request::diagnosticOffset, std::string>(page_); }
    bool askYesNo(const std::string &prompt, const std::string &title) override
    {
        callPage<Request::keepGame>(page_, gameState());
        // What the win changed travels with the question, which takes the
        // focus at once: a message of the live region would race with it,
        // and the modal question takes the window out of screen readers'
        // view.
        const std::string words = announcement_.take();
        static_assert(takes<std::string, std::string, std::string>(pageRequest(Request::ask)));
        return askOnPage(pageRequest(Request::ask).name, prompt.c_str(), title.c_str(), words.c_str()) != 0;
    }
    void terminate() override { callPage<Request::end>(page_); }
    std::string applicationDirectory() override { return callPage<Request::applicationDirectory, std::string>(page_); }
    // The page draws: its first deal's draws are made before the module
    // runs, so that the page can show those dice meanwhile; the browser's
    // generator needs no seed.
    double drawRandom() override { return callPage<Request::drawRandom, double>(page_); }
    std::optional<double> toNumber(const std::string &text) override
    {
        return readNumber(text, numberFormat(callPage<Request::numberFormat, val>(page_)));
    }

private:
    // Runs a handler; the page keeps the game as the handler leaves it.
    template <typename Handler>
    void run(Handler handler)
    {
        try {
            handler();
            announce();
            if (!controller_.hasEnded())
                callPage<Request::keepGame>(page_, gameState());
        } catch (const Failure &failure) {
            callPage<Request::fail>(page_, std::string(failure.what()));
        } catch (const std::exception &error) {
            callPage<Request::fail>(page_, unexpectedFailureMessage(error.what()));
        }
    }

    // What changed since the last message, if anything did.
    void announce()
    {
        const std::string message = announcement_.take();
        if (!message.empty())
            callPage<Request::announce>(page_, message);
    }

    std::string picturePath(Orientation code, Density density) const
    {
        return inDirectory(controller_.board().chemin, diePictureName(code, density, pageDiePictureExtension));
    }

    // The game as the window shows it, from which the controller can show
    // it again (restore).
    val gameState() const
    {
        const Board &board = controller_.board();
        KeptGame game = shown_;
        game.dice = {board.pos1, board.pos2, board.pos3};
        return keptGameObject(game);
    }

    val page_;
    Announcement announcement_;
    Controller controller_;
    // What the window shows that the board does not hold.
    KeptGame shown_;
};

EMSCRIPTEN_BINDINGS(torvanes)
{
    emscripten::class_<PageGame>("PageGame")
        .constructor<>()
        .function("load", &PageGame::load)
        .function("canRestore", &PageGame::canRestore)
        .function("restore", &PageGame::restore)
        .function("act", &PageGame::act)
        .function("rulesPath", &PageGame::rulesPath);
}
