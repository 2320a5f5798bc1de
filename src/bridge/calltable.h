#pragma once
// The page-callable names, their parameters, and how a call crosses:
// the arguments arrive as one JSON array, are checked and decoded, the
// bridge operation runs, and its single result goes back as JSON.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/binding.h"
#include "bridge/bridge.h"

namespace bridge {

// A call's answer: status 0 resolves the page's promise with json, -1
// rejects it with json (a JSON string holding the reason).
struct CallAnswer {
    int status = 0;
    std::string json;
};

// The same answer as the hosts pass it on: the text is shared, so a large
// answer the bridge keeps between calls (get_foods') reaches the host
// without being copied.
struct SharedAnswer {
    int status = 0;
    std::shared_ptr<const std::string> json;  // never null
};

// The page names in binding order.
std::vector<std::string> CallNames();

// Runs one call synchronously: an unknown name, a wrong argument count
// ("function arguments mismatch") or an argument of the wrong JSON type
// rejects; a number JSON cannot hold anywhere in the arguments (1e999,
// -1e999, NaN, Infinity) resolves with "ERROR:argument_not_finite" and the
// operation does not run; everything else resolves with the operation's
// result.
SharedAnswer InvokeShared(Bridge& bridge, std::string_view name, std::string_view argsJson);
// InvokeShared's answer with a text of the caller's own.
CallAnswer Invoke(Bridge& bridge, std::string_view name, std::string_view argsJson);

// Binds every name in table order; each call then runs on a worker thread
// of its own and answers through binding.Return. Stops at the first failing
// bind with "bind <name>: <error>"; earlier bindings stay.
util::Status bindAPI(Binding& binding, Bridge& bridge);

}  // namespace bridge
