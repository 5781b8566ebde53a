#pragma once

#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

// What the glue asks of the page's script (page/requests.js answers): one
// entry per request, with its arguments and its answer. The glue calls the
// page only through callPage(), which checks each call against the table
// as it compiles; tests/web checks the table against the page's script.

// The kinds of value that cross between the glue and the page.
enum class PageValue { nothing, integer, number, flag, text, object, promisedFlag };

struct PageRequest
{
    const char *name;
    PageValue answer;
    std::array<PageValue, 4> arguments;
    std::size_t argumentCount;
};

template <typename... Arguments>
constexpr PageRequest pageRequestOf(const char *name, PageValue answer, Arguments... arguments)
{
    return {name, answer, {arguments...}, sizeof...(arguments)};
}

enum class Request : std::size_t {
    showDie,
    setCaption,
    setMarkerVisible,
    setCounterVisible,
    selectMarker,
    setPlanCopy,
    diagnosticOffset,
    numberFormat,
    applicationDirectory,
    drawRandom,
    announce,
    ask,
    keepGame,
    end,
    fail,
};

// In the order of Request.
inline constexpr std::array pageRequests{
    // die 1 to 3, its picture at single and double density, its name for screen readers
    pageRequestOf("showDie", PageValue::nothing, PageValue::integer, PageValue::text, PageValue::text, PageValue::text),
    // label 1 to 5, its text, its name for screen readers (empty: its text)
    pageRequestOf("setCaption", PageValue::nothing, PageValue::integer, PageValue::text, PageValue::text),
    // marker 0 to 12, shown or hidden
    pageRequestOf("setMarkerVisible", PageValue::nothing, PageValue::integer, PageValue::flag),
    pageRequestOf("setCounterVisible", PageValue::nothing, PageValue::flag),
    // marker 0 to 12, ticked
    pageRequestOf("selectMarker", PageValue::nothing, PageValue::integer),
    // the plan's text, into Text1
    pageRequestOf("setPlanCopy", PageValue::nothing, PageValue::text),
    // Text2's text
    pageRequestOf("diagnosticOffset", PageValue::text),
    // how the browser's language writes numbers (numberFormat() in page_game.cpp reads it)
    pageRequestOf("numberFormat", PageValue::object),
    pageRequestOf("applicationDirectory", PageValue::text),
    // a number drawn uniformly from [0, 1)
    pageRequestOf("drawRandom", PageValue::number),
    // what a handler changed, for screen readers
    pageRequestOf("announce", PageValue::nothing, PageValue::text),
    // the replay question: its prompt, its title, what the win changed; Oui or Non
    pageRequestOf("ask", PageValue::promisedFlag, PageValue::text, PageValue::text, PageValue::text),
    // the game as it stands, to keep in the tab (keptGameObject() in page_game.cpp)
    pageRequestOf("keepGame", PageValue::nothing, PageValue::object),
    pageRequestOf("end", PageValue::nothing),
    // the French message naming what failed; the game ends
    pageRequestOf("fail", PageValue::nothing, PageValue::text),
};

constexpr const PageRequest &pageRequest(Request request)
{
    return pageRequests[static_cast<std::size_t>(request)];
}

// The kind of value that a C++ type carries to or from the page.
template <typename Type>
constexpr PageValue pageValueOf()
{
    using T = std::remove_cvref_t<Type>;
    if constexpr (std::is_void_v<T>)
        return PageValue::nothing;
    else if constexpr (std::is_same_v<T, bool>)
        return PageValue::flag;
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, short>)
        return PageValue::integer;
    else if constexpr (std::is_same_v<T, double>)
        return PageValue::number;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, const char *>)
        return PageValue::text;
    else if constexpr (std::is_same_v<T, emscripten::val>)
        return PageValue::object;
    else
        static_assert(!sizeof(T), "a type that the page's requests do not carry");
}

// Whether `request` takes these arguments, in this order.
template <typename... Arguments>
constexpr bool takes(const PageRequest &request)
{
    constexpr std::array<PageValue, sizeof...(Arguments)> given{pageValueOf<Arguments>()...};
    if (given.size() != request.argumentCount)
        return false;
    for (std::size_t at = 0; at < given.size(); ++at)
        if (given[at] != request.arguments[at])
            return false;
    return true;
}

// Makes `request` of the page with these arguments, for an answer of type
// Answer; a call that the table does not allow does not compile.
template <Request request, typename Answer = void, typename... Arguments>
Answer callPage(const emscripten::val &page, const Arguments &...arguments)
{
    static_assert(takes<Arguments...>(pageRequest(request)), "arguments that the page's request does not take");
    static_assert(pageValueOf<Answer>() == pageRequest(request).answer,
                  "an answer that the page's request does not give");
    return page.call<Answer>(pageRequest(request).name, arguments...);
}
