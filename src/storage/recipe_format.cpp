#include "storage/recipe_format.h"

#include <array>
#include <optional>

#include "model/names.h"
#include "storage/field_text.h"
#include "storage/food_format.h"
#include "storage/xml/xml.h"
#include "util/numfmt.h"
#include "util/unicode.h"

namespace storage {

using namespace xml;

namespace {

// Collects the text of the first child of each wanted name.
struct TextSink : XmlSink {
    TextSink() : XmlSink(true) {}
    std::string* target = nullptr;
    void Text(std::string_view data) override { target->append(data); }
};

// A text field read once: later elements of the same name are ignored.
struct Field {
    std::optional<std::string> text;
    XmlSink* claim(TextSink& sink) {
        if (text) return nullptr;
        text.emplace();
        sink.target = &*text;
        return &sink;
    }
    std::string_view trimmed() const { return text ? TrimWhiteSpace(*text) : std::string_view(); }
};

struct IngredientSink : XmlSink {
    model::RecipeIngredient* target = nullptr;
    Field foodId, grams;
    bool sawFood = false;
    TextSink leaf;
    FoodReader* foods = nullptr;
    XmlSink* Child(std::string_view tag) override {
        if (tag == "FoodId") return foodId.claim(leaf);
        if (tag == "Grams") return grams.claim(leaf);
        if (tag == "Food" && !sawFood) {
            sawFood = true;
            target->HasCopy = true;
            foods->Reset(&target->Copy);
            return foods;
        }
        return nullptr;
    }
    void End() override {
        target->FoodId = std::string(foodId.trimmed());
        target->Grams = floatFromText(grams.trimmed());
    }
};

struct IngredientsSink : XmlSink {
    model::Recipe* recipe = nullptr;
    IngredientSink item;
    XmlSink* Child(std::string_view tag) override {
        if (tag != "Ingredient") return nullptr;
        item.target = &recipe->Ingredients.emplace_back();
        item.foodId = {};
        item.grams = {};
        item.sawFood = false;
        return &item;
    }
};

struct RecipeSink : XmlSink {
    model::Recipe* recipe = nullptr;
    Field id, notes, servings, cooked;
    std::array<Field, 11> names;
    bool sawIngredients = false;
    TextSink leaf;
    IngredientsSink ingredients;
    XmlSink* Child(std::string_view tag) override {
        if (tag == "Id") return id.claim(leaf);
        if (tag == "Notes") return notes.claim(leaf);
        if (tag == "Servings") return servings.claim(leaf);
        if (tag == "CookedWeight") return cooked.claim(leaf);
        for (size_t i = 0; i < model::kFoodNames.size(); ++i) {
            if (tag == model::kFoodNames[i].tag) return names[i].claim(leaf);
        }
        if (tag == "Ingredients" && !sawIngredients) {
            sawIngredients = true;
            ingredients.recipe = recipe;
            return &ingredients;
        }
        return nullptr;
    }
    void End() override {
        recipe->Id = std::string(id.trimmed());
        for (size_t i = 0; i < names.size(); ++i) recipe->Names[i] = std::string(names[i].trimmed());
        recipe->Notes = std::string(notes.trimmed());
        recipe->Servings = intFromText(servings.trimmed(), 1);
        recipe->CookedWeight = floatFromText(cooked.trimmed());
    }
};

struct Document : XmlSink {
    RecipeSink root;
    XmlSink* Child(std::string_view) override { return &root; }
};

}  // namespace

std::string RecipeFileContent(const model::Recipe& r, const nations::Catalog& nations) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Recipe>\n";
    writeTextElem(out, "Id", util::TrimSpace(r.Id), 1);
    for (size_t i = 0; i < model::kFoodNames.size(); ++i) writeTextElem(out, model::kFoodNames[i].tag, r.Names[i], 1);
    writeTextElem(out, "Notes", r.Notes, 1);
    writeTextElem(out, "Servings", std::to_string(r.Servings), 1);
    writeTextElem(out, "CookedWeight", util::FormatFloat(r.CookedWeight), 1);
    out += "  <Ingredients>\n";
    for (const model::RecipeIngredient& ing : r.Ingredients) {
        out += "    <Ingredient>\n";
        writeTextElem(out, "FoodId", ing.FoodId, 3);
        writeTextElem(out, "Grams", util::FormatFloat(ing.Grams), 3);
        if (ing.HasCopy) writeFoodElem(out, 3, ing.Copy, nations);
        out += "    </Ingredient>\n";
    }
    out += "  </Ingredients>\n</Recipe>\n";
    return out;
}

util::Result<model::Recipe> ParseRecipeDocument(std::string_view text, const nations::Catalog& nations) {
    model::Recipe recipe;
    FoodReader foods;
    foods.UseNations(nations);
    Document doc;
    doc.root.recipe = &recipe;
    doc.root.ingredients.item.foods = &foods;
    XmlStreamParser parser;
    if (util::Status err = parser.Parse(text, doc); !err.ok()) return err;
    return recipe;
}

}  // namespace storage
