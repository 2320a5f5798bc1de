#pragma once
// A named portion of a food: a label such as "slice" or "cup" and its
// weight in grams, so that quantities can be entered as "2 slice".
#include <string>
#include <vector>

#include "util/json.h"

namespace model {

struct Portion {
    std::string Label;  // trimmed
    double Grams = 0;

    bool operator==(const Portion&) const = default;
};

// The label every recipe offers: one serving of its cooked weight.
inline constexpr const char* kServingLabel = "serving";

// {"label", "grams"} maps; anything but a list gives none. Labels trimmed.
std::vector<Portion> PortionsFromList(const util::Json& list);
util::Json PortionsToList(const std::vector<Portion>& portions);

}  // namespace model
