// The page's requests as the glue declares them (page_requests.h), handed
// to the glue's tests, which hold the page's script against them.
#include "page_requests.h"

#include <emscripten/bind.h>

#include <array>

namespace {

using emscripten::val;

constexpr std::array valueNames{"nothing", "integer", "number", "flag", "text", "object", "promisedFlag"};

val pageRequestTable()
{
    val table = val::array();
    for (const PageRequest &request : pageRequests) {
        val arguments = val::array();
        for (std::size_t at = 0; at < request.argumentCount; ++at)
            arguments.call<void>("push", val(valueNames[static_cast<std::size_t>(request.arguments[at])]));
        val entry = val::object();
        entry.set("name", val(request.name));
        entry.set("answer", val(valueNames[static_cast<std::size_t>(request.answer)]));
        entry.set("arguments", arguments);
        table.call<void>("push", entry);
    }
    return table;
}

}  // namespace

EMSCRIPTEN_BINDINGS(page_request_table)
{
    emscripten::function("pageRequestTable", &pageRequestTable);
}
