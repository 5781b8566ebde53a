// The manual pages, as groff renders them, against the program: the Tab
// order they list is the layout table's, each stop is described as what it
// is, the menus' keys are the menu table's access keys, and every key they
// give for the bravo box does to the real box what they say.
#include "main_window_layout.h"
#include "question_box.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// The phrases that a translation of the page must contain. The tests search for them literally,
// blanks included, so rewording a page means changing its entry here too.
struct Language
{
    // Names the page's directory under TORVANES_MAN_DIR and also ends the name of each test run
    // for this language.
    const char *code;
    const char *tabOrderHeading;
    const char *menusHeading;
    const char *bravoHeading;
    // The order follows the button numbers within one die, because SaysWhatEachTabStopIs computes
    // the index from the number.
    std::array<const char *, 4> arrows;  // up, right, left, down
    const char *of;                      // between an arrow and its die
    std::array<const char *, 3> dice;
    // Must open the item's body: the test compares it at position 0, not anywhere in the text.
    const char *unseen;
    const char *nineUnseen;
    const char *setting;
    const char *quits;
    const char *markerOf;
    const char *subItem;  // between an access key and its item
    const char *keysSeparator;
    const char *enter;
    const char *escape;
    const char *staysOpen;
    const char *closeCountsAsOui;
};

// Each entry makes one run of the whole suite. The values are positional, so a field added to
// Language has to be filled at the same place in each entry.
constexpr std::array languages{
    Language{"en",
             "Tab order",
             "Menus",
             "The bravo box",
             {"up arrow", "right arrow", "left arrow", "down arrow"},
             " of the ",
             {"left die", "middle die", "right die"},
             "unseen:",
             "nine diagnostic controls",
             "diagnostic setting ",
             "ends the game at once",
             "round button of ",
             " for ",
             " or ",
             "Enter",
             "Escape",
             "the box stays open",
             "Closing the box from the window manager counts as Oui."},
    Language{"fr",
             "Ordre de tabulation",
             "Menus",
             "La boîte bravo",
             {"flèche du haut", "flèche de droite", "flèche de gauche", "flèche du bas"},
             " du ",
             {"dé de gauche", "dé du milieu", "dé de droite"},
             "invisible :",
             "neuf commandes de diagnostic",
             "réglage de diagnostic ",
             "termine le jeu sur-le-champ",
             "rond de ",
             " pour ",
             " ou ",
             "Entrée",
             "Échap",
             "la boîte reste ouverte",
             "La fermer depuis le gestionnaire de fenêtres vaut Oui."},
};

// One entry of a tagged list (.TP): its tag and its body on one line.
struct ListItem
{
    std::string tag;
    std::string body;
};

// The column of a byte of a UTF-8 line: the characters before it.
std::size_t columnOf(const std::string &line, std::size_t byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "Échap" is 6 bytes but
    // 5 characters. Each remaining byte starts a character, taken as one column wide.
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(byte),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Padding between words would otherwise defeat the literal searches, whose phrases have single
// blanks.
std::string collapseSpaces(const std::string &text)
{
    static const std::regex spaces("[ \u00a0]+");
    return std::regex_replace(text, spaces, " ");
}

// The page as a reader sees it, without bold or underline, wide enough that
// no word is hyphenated.
std::vector<std::string> renderedPage(const Language &language)
{
    // The -P options go to the terminal driver, so that no escape or overstrike sequences split
    // the words. Errors are merged into the output, which lets SetUp show them when rendering
    // fails.
    const std::string command = std::string("groff -man -Tutf8 -P-c -P-b -P-o -P-u -rLL=200n -rHY=0 '")
        + TORVANES_MAN_DIR + "/" + language.code + "/les-torvanes.6' 2>&1";
    // pclose runs on each way out. If popen fails the pointer is null, the loop does not start and
    // the page comes back empty, which SetUp reports.
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> lines;
    std::string line;
    for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

// The lines of one subsection (.SS), found by its heading.
std::vector<std::string> subsection(const std::vector<std::string> &page, const std::string &heading)
{
    // Headings of this level stand at indent 3, and the whole line must match, so a mention of the
    // heading inside a paragraph is not taken for it.
    const auto start = std::find(page.begin(), page.end(), "   " + heading);
    std::vector<std::string> lines;
    if (start == page.end())
        return lines;
    for (auto line = start + 1; line != page.end(); ++line) {
        // Body text starts at indent 7 or deeper, so anything further left is the next heading.
        // Empty lines are kept, because listItems() needs them to end an item.
        if (!line->empty() && line->find_first_not_of(' ') < 7)
            break;
        lines.push_back(*line);
    }
    return lines;
}

// The tagged items of a subsection: a line whose tag at indent 7 is followed
// by its body at indent 21 (.TP 14), the body going on at that indent.
std::vector<ListItem> listItems(const std::vector<std::string> &lines)
{
    // The tag ends at the first run of two or more blanks, so it may itself contain single blanks,
    // as "Enter or O" does.
    static const std::regex itemStart("^ {7}(\\S.*?) {2,}(\\S.*)$");
    std::vector<ListItem> items;
    // True only while the previous line belonged to an item, so an indented line after a gap is
    // not added to the item before the gap.
    bool inItem = false;
    for (const std::string &line : lines) {
        std::smatch match;
        if (line.empty()) {
            inItem = false;
        } else if (inItem && line.find_first_not_of(' ') == 21) {
            // The 21 leading blanks are one byte each, so cutting by bytes is right here even when
            // the text has accents.
            items.back().body += " " + line.substr(21);
        } else if (std::regex_match(line, match, itemStart)
                   && columnOf(line, static_cast<std::size_t>(match.position(2))) == 21) {
            // The body's place was checked as a column because an accented tag shifts the bytes:
            // after "Échap" the body starts at byte 22 but at column 21.
            items.push_back({match[1], match[2]});
            inItem = true;
        } else {
            inItem = false;
        }
    }
    // Done once the bodies are complete, so that the joins between lines are covered too.
    for (ListItem &item : items)
        item.body = collapseSpaces(item.body);
    return items;
}

// Joins the lines so that a phrase broken across two of them is still found.
std::string wholeText(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + " ";
    return collapseSpaces(text);
}

// Precondition: `name` is a control of the layout table, since the entry found is dereferenced at
// once.
const ControlLayout &layoutOf(const std::string &name)
{
    return *std::find_if(mainWindowLayout.begin(), mainWindowLayout.end(),
                         [&](const ControlLayout &control) { return name == control.name; });
}

// A control whose top is at or beyond the client area's height lies below what the window shows;
// the pages call such a control unseen.
bool inDiagnosticStrip(const std::string &name)
{
    return layoutOf(name).top >= clientHeightTwips;
}

// The prefix must be followed by digits and nothing else: "Command18" with the prefix "Command"
// gives 18, and "Command" alone gives nothing.
std::optional<int> numberAfter(const std::string &name, const std::string &prefix)
{
    static const std::regex number("\\d+");
    if (name.rfind(prefix, 0) != 0 || !std::regex_match(name.substr(prefix.size()), number))
        return std::nullopt;
    return std::stoi(name.substr(prefix.size()));
}

// The access key of a menu caption: the letter after its ampersand.
std::string accessKey(const char *caption)
{
    const std::string text(caption);
    // Upper case, because the pages write their keys as capitals whatever the case in the caption.
    return QString::fromStdString(text.substr(text.find('&') + 1, 1)).toUpper().toStdString();
}

// The caption must hold an ampersand: with none, find() gives npos and erase() throws
// std::out_of_range.
std::string withoutAmpersand(const char *caption)
{
    std::string text(caption);
    text.erase(text.find('&'), 1);
    return text;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Language; a failure then shows the language's code as its parameter.
void PrintTo(const Language &language, std::ostream *out)
{
    *out << language.code;
}

class ManualPageTest : public ::testing::TestWithParam<Language>
{
protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture for each test, so groff runs once per test and language.
        page = renderedPage(GetParam());
        // A groff or shell error gives a few lines at most, far fewer than a rendered page. A
        // fatal failure here keeps the test's body from running on such text.
        ASSERT_GT(page.size(), 100u) << "groff did not render the page: " << wholeText(page);
    }

    std::vector<ListItem> itemsOf(const char *heading) const { return listItems(subsection(page, heading)); }

    std::vector<std::string> page;
};

TEST_P(ManualPageTest, ListsTheTabOrderOfTheLayoutTable)
{
    std::vector<std::string> tags;
    for (const ListItem &item : itemsOf(GetParam().tabOrderHeading))
        tags.push_back(item.tag);
    // Comparing whole lists catches a missing, extra, repeated or misplaced stop, and also a
    // heading that was not found, which gives an empty list.
    EXPECT_EQ(tags, std::vector<std::string>(focusOrder.begin(), focusOrder.end()));
}

TEST_P(ManualPageTest, SaysWhatEachTabStopIs)
{
    const Language &language = GetParam();
    for (const ListItem &item : itemsOf(language.tabOrderHeading)) {
        SCOPED_TRACE(item.tag + ": " + item.body);
        const bool unseen = item.body.rfind(language.unseen, 0) == 0;
        // Checked both ways: a strip control must be marked unseen, and a visible one must not be.
        EXPECT_EQ(unseen, inDiagnosticStrip(item.tag));
        if (const auto button = numberAfter(item.tag, "Command"); button && *button <= 12) {
            // The buttons come in fours, one group per die. For Command7, (7 - 1) % 4 = 2 is the
            // left arrow and (7 - 1) / 4 = 1 the middle die, so the body must begin "left arrow of
            // the middle die".
            const std::string arrow = std::string(language.arrows[static_cast<std::size_t>((*button - 1) % 4)])
                + language.of + language.dice[static_cast<std::size_t>((*button - 1) / 4)];
            EXPECT_EQ(item.body.rfind(arrow, 0), 0u) << "expected " << arrow;
        }
        if (const auto marker = numberAfter(item.tag, "Option1("); marker && *marker > 0) {
            EXPECT_EQ(item.body.find(language.markerOf + ("Command" + std::to_string(*marker)) + ","), 0u);
        }
        const ControlLayout *control = findControl(item.tag);
        if (control && control->click.action == Action::diagnose) {
            EXPECT_NE(item.body.find(language.setting + std::to_string(control->click.number)), std::string::npos);
        }
        // Also checked both ways, so no other stop may claim to end the game at once.
        EXPECT_EQ(item.body.find(language.quits) != std::string::npos, item.tag == "Command18");
    }
}

TEST_P(ManualPageTest, CountsTheUnseenStops)
{
    const auto unseenStops = std::count_if(focusOrder.begin(), focusOrder.end(), [](const char *name) {
        return inDiagnosticStrip(name) && layoutOf(name).kind != ControlKind::OptionButton;
    });
    // The pages spell this count in words, so a layout that changes it must stop here until the
    // phrases in `languages` are changed as well.
    ASSERT_EQ(unseenStops, 9);
    EXPECT_NE(wholeText(subsection(page, GetParam().tabOrderHeading)).find(GetParam().nineUnseen), std::string::npos);
}

TEST_P(ManualPageTest, GivesTheAccessKeysOfTheMenuTable)
{
    const Language &language = GetParam();
    const std::vector<ListItem> items = itemsOf(language.menusHeading);
    // Walks the page's items in step with the table's top-level menus, which have no parent in
    // `menu`; the page must therefore list them in the table's order.
    std::size_t next = 0;
    for (const MenuItem &menu : menuLayout) {
        if (menu.menu)
            continue;
        ASSERT_LT(next, items.size()) << "no key for " << menu.caption;
        const ListItem &item = items[next++];
        EXPECT_EQ(item.tag, "Alt+" + accessKey(menu.caption));
        EXPECT_NE(item.body.find(withoutAmpersand(menu.caption)), std::string::npos) << item.body;
        for (const MenuItem &entry : menuLayout) {
            if (entry.menu && std::string(entry.menu) == menu.name) {
                // The item of a menu also lists its entries: for a caption "&Quitter" the English
                // page must say "Q for Quitter".
                EXPECT_NE(item.body.find(accessKey(entry.caption) + language.subItem + withoutAmpersand(entry.caption)),
                          std::string::npos)
                    << item.body << " lacks " << entry.caption;
            }
        }
    }
    // Catches items left over after the last menu of the table.
    EXPECT_EQ(next, items.size()) << "keys for menus the menu bar does not hold";
}

// What a key pressed in the real box did to it.
enum class Outcome { Oui, Non, StillOpen };

void PrintTo(Outcome outcome, std::ostream *out)
{
    *out << (outcome == Outcome::Oui ? "Oui" : outcome == Outcome::Non ? "Non" : "still open");
}

std::optional<QKeyCombination> keyNamed(const std::string &name, const Language &language)
{
    static const std::regex letter("(Alt\\+)?([A-Z])");
    std::smatch match;
    if (name == language.enter)
        return QKeyCombination(Qt::Key_Return);
    if (name == language.escape)
        return QKeyCombination(Qt::Key_Escape);
    if (!std::regex_match(name, match, letter))
        return std::nullopt;
    // Qt's letter keys are consecutive, as in ASCII: "Alt+N" gives Key_A + 13, which is Key_N,
    // with the Alt modifier.
    return QKeyCombination(match[1].matched ? Qt::AltModifier : Qt::NoModifier,
                           static_cast<Qt::Key>(Qt::Key_A + (match.str(2)[0] - 'A')));
}

// Opens a new box for each key, so no answer or focus is left over from the key before.
Outcome pressInTheBox(QKeyCombination key)
{
    QuestionBox box(nullptr, QStringLiteral("voulez vous rejouer"), QStringLiteral("bravo"));
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    // Sent to the window rather than to a chosen button, so that the box's own focus and shortcuts
    // decide what the key does.
    QTest::keyClick(box.windowHandle(), key.key(), key.keyboardModifiers());
    // A button answers by an animated click, a tenth of a second later.
    if (!QTest::qWaitFor([&] { return !box.isVisible(); }, 1000))
        return Outcome::StillOpen;
    // The box records only a Non, so any other way of closing counts as Oui.
    return box.answeredNo() ? Outcome::Non : Outcome::Oui;
}

// Text without the separator comes back as a single part. The separator must not be empty, or the
// search would never advance.
std::vector<std::string> splitOn(const std::string &text, const std::string &separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string::npos;
         start = found + separator.size())
        parts.push_back(text.substr(start, found - start));
    parts.push_back(text.substr(start));
    return parts;
}

TEST_P(ManualPageTest, GivesBravoBoxKeysThatDoWhatItSays)
{
    const Language &language = GetParam();
    const std::vector<ListItem> items = itemsOf(language.bravoHeading);
    std::vector<Outcome> outcomes;
    for (const ListItem &item : items) {
        SCOPED_TRACE(item.tag + ": " + item.body);
        const bool oui = item.body.find("Oui") != std::string::npos;
        const bool non = item.body.find("Non") != std::string::npos;
        const bool open = item.body.find(language.staysOpen) != std::string::npos;
        // The flags add up as integers, so an item that names two outcomes, or none, stops the
        // test before `said` is chosen.
        ASSERT_EQ(oui + non + open, 1) << "the page must say one outcome";
        const Outcome said = oui ? Outcome::Oui : non ? Outcome::Non : Outcome::StillOpen;
        outcomes.push_back(said);
        for (const std::string &name : splitOn(item.tag, language.keysSeparator)) {
            const auto key = keyNamed(name, language);
            ASSERT_TRUE(key) << "a key the test does not know: " << name;
            EXPECT_EQ(pressInTheBox(*key), said) << name;
        }
    }
    // Without this, an empty or shortened list would pass, since the loop above checks only the
    // items it finds.
    for (const Outcome outcome : {Outcome::Oui, Outcome::Non, Outcome::StillOpen})
        EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), outcome), outcomes.end())
            << "the page misses a key for an outcome";
}

TEST_P(ManualPageTest, SaysThatClosingTheBoxCountsAsOui)
{
    QuestionBox box(nullptr, QStringLiteral("voulez vous rejouer"), QStringLiteral("bravo"));
    box.show();
    // close() stands in for the window manager here, and no key is sent, so the box need not be
    // active.
    ASSERT_TRUE(box.close());
    EXPECT_FALSE(box.answeredNo());
    EXPECT_NE(wholeText(subsection(page, GetParam().bravoHeading)).find(GetParam().closeCountsAsOui),
              std::string::npos);
}

// The code becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ManualPageTest, ::testing::ValuesIn(languages),
                         [](const auto &info) { return std::string(info.param.code); });

}  // namespace
