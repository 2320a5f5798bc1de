// Saved meal documents as other programs may leave them. A document that
// reads gives a meal whose file content reads back as the same meal, and
// every item read has a food id and finite grams.
#include <cmath>

#include "check.h"
#include "storage/saved_meal_files.h"
#include "util/numfmt.h"

namespace {

std::string describe(const storage::SavedMeal& meal) {
    std::string out = "[" + meal.Name + "|" + meal.MealType + "]";
    for (const storage::SavedMealItem& item : meal.Items) out += "[" + item.FoodId + "|" + util::FormatFloat(item.Grams) + "]";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const util::Result<storage::SavedMeal> first = storage::ParseSavedMealDocument(fuzz::AsText(data, size));
    if (!first.ok()) return 0;
    for (const storage::SavedMealItem& item : first->Items) {
        fuzz::Require(!item.FoodId.empty(), "every item read names a food", describe(*first));
        fuzz::Require(std::isfinite(item.Grams), "every item read has finite grams", describe(*first));
    }
    if (first->Name.empty()) return 0;
    const util::Result<storage::SavedMeal> second = storage::ParseSavedMealDocument(storage::SavedMealFileContent(*first));
    fuzz::Require(second.ok(), "the content written for a meal read is well-formed", describe(*first));
    fuzz::Require(*second == *first, "the meal read back equals the meal written",
                  describe(*first) + "\n" + describe(*second));
    return 0;
}
