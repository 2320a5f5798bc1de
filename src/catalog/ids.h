#pragma once
// The one handout of food ids, for foods, recipes (a recipe is a catalog
// food too) and imports alike: a wanted id that no other food has is kept;
// a blank one becomes a time-based id (model::NewFoodID); a taken one is
// bumped to the next free one (model::NextUniqueFoodID).
#include <cstdint>
#include <set>
#include <string>

namespace catalog {

class IdHandout {
public:
    // `taken`: the ids other foods hold.
    explicit IdHandout(std::set<std::string> taken) : taken_(std::move(taken)) {}

    // The id being edited is the edited food's own: saving under it is no
    // clash.
    void Release(const std::string& id) { taken_.erase(id); }
    // The id given for `wanted` (trimmed), held as taken from then on. The
    // fresh ids given by one handout form a run from the clock's value on,
    // so a blank id is looked for after the last fresh one given: bumping
    // from the clock again would walk the whole run for every food.
    std::string Give(const std::string& wanted);

    // The id a saved food or recipe gets: the edited one's own id when
    // `editedId` (trimmed) is given, else `wanted` as Give hands it out.
    static std::string ForSave(std::set<std::string> taken, const std::string& editedId, const std::string& wanted);

private:
    std::set<std::string> taken_;
    int64_t nextFresh_ = 0;  // the smallest fresh id not given yet
};

}  // namespace catalog
