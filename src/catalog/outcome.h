#pragma once
// What a catalog operation answers: its value, a refusal the page shows to
// the user (an error code of the string catalogs' error form and its
// parameters), or a failure of the folders underneath (a Status).
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "util/json.h"
#include "util/status.h"

namespace catalog {

struct Refusal {
    std::string code;
    util::Json params;  // null: the code takes no parameters
};

// The value of an operation that answers nothing but "done".
struct Done {};

template <typename T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : state_(std::move(value)) {}
    Outcome(Refusal refusal) : state_(std::move(refusal)) {}
    // A failure; an ok status counts as "unknown error".
    Outcome(util::Status failure) : state_(failure.ok() ? util::Status::Failed("") : std::move(failure)) {}

    // The refusal or failure of `other`, which did not succeed.
    template <typename U>
    static Outcome Carry(const Outcome<U>& other) {
        if (const Refusal* refused = other.refusal()) return *refused;
        return *other.failure();
    }

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    // Null unless the operation refused.
    const Refusal* refusal() const { return std::get_if<Refusal>(&state_); }
    // Null unless the operation failed.
    const util::Status* failure() const { return std::get_if<util::Status>(&state_); }

private:
    std::variant<T, Refusal, util::Status> state_;
};

}  // namespace catalog
