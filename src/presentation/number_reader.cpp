/*
 * Reads a number from UTF-8 text written with the symbols and digit grouping of a NumberFormat.
 * readNumber decodes the text, strips the blanks around it, and has plainSpelling turn each code
 * point into a token and check the grouping as it goes. The plain spelling, such as "-1234.5",
 * must then be nan, inf or pass isPlainNumber before strtod_l converts it, so a tail that strtod_l
 * would ignore is refused first.
 */
#include "number_reader.h"

#include <cstdlib>
#include <locale.h>

namespace {

// The text's code points; none when it is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits give the sequence's length; 0 marks a byte that cannot start
        // one.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
        if (length == 0 || at + length > text.size())
            return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if (next >> 6 != 0x2)
                return std::nullopt;
            point = point << 6 | (next & 0x3F);
        }
        // Indexed by length: a smaller value was spelt with more bytes than it needs, as C0 80 for
        // zero, which UTF-8 forbids.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        decoded += point;
        at += static_cast<std::size_t>(length);
    }
    return decoded;
}

// The one code point of `symbol`, if it is one.
std::optional<char32_t> singleCodePoint(const std::string &symbol)
{
    const std::optional<std::u32string> points = decodeUtf8(symbol);
    // An empty or longer symbol gives none, which equals no character; tokenOf still knows the
    // ASCII signs and digits.
    if (!points || points->size() != 1)
        return std::nullopt;
    return points->front();
}

bool isBlank(char32_t c)
{
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string withoutBlanksAround(const std::u32string &text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

char32_t lowerAscii(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

enum class Kind { digit, point, exponent, group, plus, minus, letter, other };

// plainSpelling never copies out the plain of a group or other token: it skips the one and gives
// up on the other.
struct Token
{
    Kind kind;
    char plain;  // its spelling for the C library
};

struct Symbols
{
    std::optional<char32_t> point, group, minus, plus, exponent;
    char32_t zero;
    bool spaceGroups;  // a plain space stands for a group separator that looks like one
    std::string_view exponentLetters;
};

Symbols symbolsOf(const NumberFormat &format)
{
    const std::optional<char32_t> group = singleCodePoint(format.groupSeparator);
    // The values go by position and must keep the order of the fields in Symbols.
    return {singleCodePoint(format.decimalPoint),     group,
            singleCodePoint(format.minusSign),        singleCodePoint(format.plusSign),
            singleCodePoint(format.exponent),         format.zeroDigit,
            group == U'\u00A0' || group == U'\u202F', format.exponentLetters};
}

// The first match wins: the point comes before the group separator, and the format's exponent
// before the letters, so an exponent 'E' is not taken for a letter.
Token tokenOf(char32_t c, const Symbols &symbols)
{
    if (c == symbols.plus || c == U'+')
        return {Kind::plus, '+'};
    if (c == symbols.minus || c == U'-' || c == U'\u2212')
        return {Kind::minus, '-'};
    if (c == symbols.point)
        return {Kind::point, '.'};
    if (symbols.exponent && lowerAscii(c) == lowerAscii(*symbols.exponent))
        return {Kind::exponent, 'e'};
    if (c == symbols.group || (symbols.spaceGroups && c == U' '))
        return {Kind::group, ','};
    // With zero U+0660, U+0663 gives '3'.
    if (c >= symbols.zero && c < symbols.zero + 10)
        return {Kind::digit, static_cast<char>('0' + (c - symbols.zero))};
    if (c >= U'0' && c <= U'9')
        return {Kind::digit, static_cast<char>(c)};
    // An e that is not the format's exponent symbol passes only if exponentLetters lists it in
    // that case.
    if (lowerAscii(c) == U'e' && symbols.exponentLetters.find(static_cast<char>(c)) == std::string_view::npos)
        return {Kind::other, 0};
    // Letters go through so that nan and inf can be spelt in either case; readNumber turns down
    // other words.
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
        return {Kind::letter, static_cast<char>(lowerAscii(c))};
    return {Kind::other, 0};
}

// The grouping rules: the first group has from firstGroupMinimum digits to
// fewer than that plus otherGroupSize, the groups between separators
// otherGroupSize, the last lastGroupSize; nothing is grouped after the
// point or the exponent. Returns the plain spelling, separators left out.
std::optional<std::string> plainSpelling(const std::u32string &text, const NumberFormat &format)
{
    const Symbols symbols = symbolsOf(format);
    std::string plain;
    // With a comma between groups of 3 and a first minimum of 1, "1,234.5" closes its first group
    // at 1 digit, has 3 at the point, and yields "1234.5"; "1,23" fails after the loop with 2.
    bool digitsStarted = false, afterSeparator = false, pointSeen = false, exponentSeen = false;
    int digitsInGroup = 0;
    for (const char32_t c : text) {
        const Token token = tokenOf(c, symbols);
        switch (token.kind) {
        case Kind::other: return std::nullopt;
        case Kind::digit:
            digitsStarted = true;
            ++digitsInGroup;
            break;
        case Kind::group:
            if (pointSeen || exponentSeen || !digitsStarted)
                return std::nullopt;
            // With a minimum of 2 and groups of 3, the first group may have 2 to 4 digits:
            // "12,345" passes, "1,234" does not.
            if (afterSeparator ? digitsInGroup != format.otherGroupSize
                               : digitsInGroup < format.firstGroupMinimum
                        || digitsInGroup >= format.firstGroupMinimum + format.otherGroupSize)
                return std::nullopt;
            afterSeparator = true;
            digitsInGroup = 0;
            // Skips the append below, so no separator reaches plain.
            continue;
        case Kind::point:
        case Kind::exponent:
            if ((token.kind == Kind::point && (pointSeen || exponentSeen))
                || (afterSeparator && digitsInGroup != format.lastGroupSize))
                return std::nullopt;
            (token.kind == Kind::point ? pointSeen : exponentSeen) = true;
            // The last group has been checked here; the digits that follow must not be held to its
            // size after the loop.
            afterSeparator = false;
            break;
        case Kind::plus:
        case Kind::minus:
        case Kind::letter: break;
        }
        plain += token.plain;
    }
    if (afterSeparator && digitsInGroup != format.lastGroupSize)
        return std::nullopt;
    return plain;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A sign, digits with at most one point among or around them (at least one
// digit), then an exponent: 'e', a sign, digits.
bool isPlainNumber(std::string_view plain)
{
    // "5." and ".5" pass; "." and "1e" do not.
    std::size_t at = 0;
    const auto skipSign = [&] {
        if (at < plain.size() && (plain[at] == '+' || plain[at] == '-'))
            ++at;
    };
    const auto skipDigits = [&] {
        const std::size_t start = at;
        while (at < plain.size() && isDigit(plain[at]))
            ++at;
        return at - start;
    };
    skipSign();
    std::size_t digits = skipDigits();
    if (at < plain.size() && plain[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    if (digits == 0)
        return false;
    if (at < plain.size() && plain[at] == 'e') {
        ++at;
        skipSign();
        if (skipDigits() == 0)
            return false;
    }
    // Anything left over, such as a second point or exponent, makes the text no number.
    return at == plain.size();
}

// The C library's correctly rounded conversion, in the C locale whatever
// the program's.
double plainValue(const std::string &plain)
{
    // Made on the first call and kept from then on. Under a locale with a decimal comma, plain
    // strtod would read "1.5" as 1.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // Too large a value, such as 1e999, comes back as infinity, not as a failure.
    return strtod_l(plain.c_str(), nullptr, cLocale);
}

}  // namespace

std::optional<double> readNumber(std::string_view text, const NumberFormat &format)
{
    const std::optional<std::u32string> points = decodeUtf8(text);
    if (!points)
        return std::nullopt;
    // A blank inside the text must be one of the format's symbols; blanks alone leave an empty
    // spelling, which gives no value.
    const std::optional<std::string> plain = plainSpelling(withoutBlanksAround(*points), format);
    if (!plain || plain->empty())
        return std::nullopt;
    // These words come before isPlainNumber, which would refuse them. inf may carry a sign, nan
    // may not.
    if (*plain == "nan")
        return plainValue("nan");
    if (*plain == "inf" || *plain == "+inf" || *plain == "-inf")
        return plainValue(*plain);
    if (!isPlainNumber(*plain))
        return std::nullopt;
    return plainValue(*plain);
}
