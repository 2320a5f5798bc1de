#pragma once
// Expected failures travel as values: Status (status.h) for operations that
// answer nothing else, Result<T> for those that answer a value.
#include <optional>
#include <string>
#include <utility>

#include "util/status.h"

namespace util {

// The text of a failure where a plain text is the whole contract (the window
// host, the web view loader, the starter-data generator); an empty text
// means "no error". Data folders, settings, storage and the bridge use Status.
using Error = std::string;

// Result<T> holds either a value or a failed Status.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    // A failure; an ok status counts as "unknown error".
    Result(Status status) : status_(status.ok() ? Status::Failed("") : std::move(status)) {}
    static Result Fail(Status status) { return Result(std::move(status)); }
    static Result Fail(std::string error) { return Result(Status::Failed(std::move(error))); }

    bool ok() const { return status_.ok(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    // The failure's message; empty when ok().
    const std::string& error() const { return status_.message(); }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace util
