#include "catalog/ids.h"

#include <algorithm>
#include <limits>

#include "model/coerce.h"
#include "model/food.h"
#include "util/unicode.h"

namespace catalog {

std::string IdHandout::Give(const std::string& wanted) {
    std::string id = util::TrimSpace(wanted);
    const bool fresh = id.empty();
    if (fresh) {
        const int64_t now = model::ParseDecimalInt(model::NewFoodID()).value_or(0);
        id = std::to_string(std::max(now, nextFresh_));
    }
    if (taken_.count(id) != 0) id = model::NextUniqueFoodID(id, taken_);
    if (const auto given = model::ParseDecimalInt(id); fresh && given && *given != std::numeric_limits<int64_t>::max()) {
        nextFresh_ = *given + 1;
    }
    taken_.insert(id);
    return id;
}

std::string IdHandout::ForSave(std::set<std::string> taken, const std::string& editedId, const std::string& wanted) {
    IdHandout ids(std::move(taken));
    const std::string edited = util::TrimSpace(editedId);
    if (edited.empty()) return ids.Give(wanted);
    ids.Release(edited);
    return ids.Give(edited);
}

}  // namespace catalog
