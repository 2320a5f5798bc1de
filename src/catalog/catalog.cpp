#include "catalog/catalog.h"

#include <algorithm>
#include <unordered_map>

namespace catalog {

namespace {

// A prepare hook that runs `prepare` once per operation: `done` is cleared
// when an operation starts and set by the first successful run.
PrepareFolders oncePerOperation(PrepareFolders prepare, std::shared_ptr<bool> done) {
    return [prepare = std::move(prepare), done = std::move(done)]() -> util::Status {
        if (*done || !prepare) return {};
        util::Status status = prepare();
        if (status.ok()) *done = true;
        return status;
    };
}

}  // namespace

util::Result<std::unique_ptr<Catalog>> Catalog::Open(Folders folders, std::shared_ptr<const nations::Catalog> nations,
                                                     PrepareFolders prepareData, PrepareFolders prepareRecipes) {
    auto gate = std::make_shared<PrepareGate>();
    // Aliases into the gate, so each hook sees its own flag.
    auto store = storage::Open(std::move(folders), std::move(nations),
                               oncePerOperation(std::move(prepareData), std::shared_ptr<bool>(gate, &gate->data)),
                               oncePerOperation(std::move(prepareRecipes), std::shared_ptr<bool>(gate, &gate->recipes)));
    if (!store.ok()) return store.status();
    return std::unique_ptr<Catalog>(new Catalog(std::move(*store), std::move(gate)));
}

Catalog::Catalog(std::unique_ptr<storage::Store> store, std::shared_ptr<PrepareGate> gate)
    : store_(std::move(store)), gate_(std::move(gate)) {}

util::Status Catalog::Refresh() {
    *gate_ = PrepareGate{};
    recipes_.reset();
    extras_.reset();
    auto loaded = store_->Load();
    if (!loaded.ok()) return loaded.status();
    foods_ = loaded->foods.foods;
    menus_ = loaded->menus ? loaded->menus : std::make_shared<const MenuList>();
    return {};
}

const model::Menu* Catalog::FindMenu(const std::string& name) const {
    for (const auto& menu : *menus_) {
        if (menu->Name == name) return menu.get();
    }
    return nullptr;
}

util::Result<std::vector<model::Recipe>> Catalog::Recipes() {
    if (!recipes_) {
        auto loaded = store_->LoadRecipes();
        if (!loaded.ok()) return loaded.status();
        recipes_ = std::move(*loaded);
    }
    return *recipes_;
}

util::Result<std::vector<RecomputedRecipe>> Catalog::recomputedRecipes(const std::vector<model::FoodItem>& written,
                                                                        const std::vector<std::string>& removed) {
    if (util::Result<std::vector<model::Recipe>> loaded = Recipes(); !loaded.ok()) return loaded.status();
    const std::vector<model::Recipe>& recipes = *recipes_;
    std::vector<RecomputedRecipe> out;
    if (recipes.empty()) return out;
    // The catalog as the recomputation goes: the loaded foods, under what
    // this operation wrote and removed, then the recipe foods just computed,
    // so a recipe later in an order sees the values of those it uses.
    std::unordered_map<std::string, model::FoodItem> changed;
    std::unordered_map<std::string_view, const model::FoodItem*> loadedById;
    bool indexed = false;
    const model::FoodLookup lookup = [&](std::string_view id) -> const model::FoodItem* {
        if (auto it = changed.find(std::string(id)); it != changed.end()) return &it->second;
        for (const std::string& gone : removed) {
            if (gone == id) return nullptr;
        }
        if (!indexed) {
            for (const auto& f : foods_) loadedById.emplace(f.Id, &f);
            indexed = true;
        }
        auto it = loadedById.find(id);
        return it == loadedById.end() ? nullptr : it->second;
    };
    for (const model::FoodItem& food : written) changed[food.Id] = food;

    std::vector<std::string> ids;
    for (const model::FoodItem& food : written) ids.push_back(food.Id);
    ids.insert(ids.end(), removed.begin(), removed.end());
    std::unordered_map<std::string, size_t> at;  // recipe id -> its place in `out`
    for (const std::string& foodId : ids) {
        for (const std::string& id : model::RecipesToRecompute(foodId, recipes)) {
            const auto found = at.find(id);
            model::Recipe recipe;
            if (found != at.end()) {
                recipe = out[found->second].recipe;
            } else {
                const auto it = std::find_if(recipes.begin(), recipes.end(), [&id](const model::Recipe& r) { return r.Id == id; });
                if (it == recipes.end()) continue;
                recipe = *it;
            }
            (void)model::ResolveIngredientCopies(recipe, lookup);
            model::FoodItem food = model::RecipeFood(recipe);
            changed[food.Id] = food;
            if (found != at.end()) {
                out[found->second] = RecomputedRecipe{std::move(recipe), std::move(food)};
            } else {
                at.emplace(id, out.size());
                out.push_back(RecomputedRecipe{std::move(recipe), std::move(food)});
            }
        }
    }
    return out;
}

util::Status Catalog::writeRecomputed(const std::vector<RecomputedRecipe>& recomputed, const std::string& locale) {
    for (const RecomputedRecipe& r : recomputed) {
        if (util::Status err = store_->SaveRecipe(r.recipe, locale); !err.ok()) return err;
        if (util::Status err = store_->SaveFoodItem(r.food, locale); !err.ok()) return err;
        if (util::Status err = writeRecipeExtras(r.recipe); !err.ok()) return err;
        for (model::Recipe& loaded : *recipes_) {
            if (loaded.Id == r.recipe.Id) loaded = r.recipe;
        }
    }
    return {};
}

util::Status Catalog::foodsChanged(const std::vector<model::FoodItem>& written, const std::vector<std::string>& removed,
                                   const std::string& locale) {
    auto recomputed = recomputedRecipes(written, removed);
    if (!recomputed.ok()) return recomputed.status();
    return writeRecomputed(*recomputed, locale);
}

}  // namespace catalog
