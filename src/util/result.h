#pragma once
// Expected failures travel as values. An empty error string means success.
#include <optional>
#include <string>
#include <utility>

namespace util {

// Error is the text of a failure; an empty text means "no error".
using Error = std::string;

// Result<T> holds either a value or an error text.
template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Fail(std::string error) {
        Result r;
        r.error_ = error.empty() ? std::string("unknown error") : std::move(error);
        return r;
    }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace util
