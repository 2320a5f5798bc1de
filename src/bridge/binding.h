#pragma once
// What a host (the desktop window or the test host) offers the bridge: a way
// to bind page-callable names and answer calls, and a way to run work on the
// window's thread.
#include <functional>
#include <string>

#include "util/result.h"

namespace bridge {

class Binding {
public:
    virtual ~Binding() = default;

    // Called once per page call with the call's id and its arguments as one
    // JSON array (text). The handler must return quickly: answering happens
    // later through Return, from any thread.
    using Handler = std::function<void(const std::string& id, const std::string& args)>;

    // Makes `name` callable from the page. A name bound twice fails with
    // "function name already bound".
    virtual util::Status Bind(const std::string& name, Handler handler) = 0;

    // Settles a call: status 0 resolves the page's promise with the JSON
    // value `json`, any other status rejects it with that value.
    virtual void Return(const std::string& id, int status, const std::string& json) = 0;
};

class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    // Queues work to run once on the window's thread. Work that can no
    // longer run (the window is gone) is destroyed without being run.
    virtual void Dispatch(std::function<void()> work) = 0;
};

}  // namespace bridge
