// English texts that other parts of the program and the page rely on word for
// word, as the page receives them.
#include <gtest/gtest.h>

#include <string>

#include "i18n/i18n.h"

namespace {

TEST(EnglishCatalog, TellingTexts) {
    const i18n::StringMap en = i18n::GetUIStrings(util::Json("en"), "");
    const struct {
        const char* id;
        const char* text;
    } rows[] = {
        {"language.auto", "Automatic (system)"},
        {"settings.language", "Language"},
        {"settings.languageHelp",
         "Interface language and country names follow the selected language. Data is always "
         "stored with ISO numeric codes."},
        {"languagePrompt.title", "Choose interface language"},
        {"languagePrompt.intro", "Select the language for the application interface."},
        {"languagePrompt.settingsNote", "You can change this language later in Settings."},
        {"languagePrompt.continue", "Continue"},
        {"home.foodsStat", "{count} foods · {validated} validated"},
        {"home.menusStat", "{count} menus · last: {last}"},
        {"home.setupStat", "{language} · {nations}"},
        {"home.nationsCount", "{count} nations"},
        {"home.mealsItems", "{meals} meals · {items} items"},
        {"home.totals.compact",
         "{kcal} kcal · P {proteins} g · C {carbs} g · F {fats} g · Sat {satFat} g · Sugars "
         "{sugars} g · Fiber {fibers} g · Salt {salt} g"},
        {"menu.foodNutritionHint.defaultQty", "Default qty: {qty} g"},
        {"toast.menuRealigned", "Updated {count} food(s) from catalog"},
        {"toast.menuRealignMissing", "Already aligned ({missing} food(s) not in catalog)"},
        {"confirm.deleteFoodNamed", "Delete food \"{name}\"?"},
        {"confirm.deleteMenuNamed", "Delete menu \"{name}\"?"},
        {"menu.warning.single",
         "This menu includes {foods}, which belongs to a nation not included in your current "
         "settings."},
        {"menu.warning.multi",
         "This menu includes {count} foods from nations not included in your current settings: "
         "{foods}."},
        {"menu.foodFilter.noMatch", "No foods matching \"{query}\""},
        {"menu.exportDate", "Date: {date}"},
        {"export.mealItem",
         "{name} - {qty}g - Kcal: {kcal}, Prot: {proteins}g, Carbs: {carbs}g, Fat: {fat}g, "
         "Sat.Fat: {satFat}g, Sugars: {sugars}g, Fiber: {fibers}g, Salt: {salt}g"},
        {"export.mealItemNoFood", "{name} - {qty}g"},
        {"totals.daily",
         "Daily Totals - Kcal: {kcal}, Proteins: {proteins}g, Carbs: {carbs}g, Fats: {fats}g, "
         "Sat.Fat: {satFat}g, Sugars: {sugars}g, Fiber: {fibers}g, Salt: {salt}g"},
        {"toast.menuExportedTo", "Menu exported to {path}"},
        {"about.version", "Version {version}"},
        {"meal.breakfast", "Breakfast"},
        {"meal.morningSnack", "Morning Snack"},
        {"meal.lunch", "Lunch"},
        {"meal.afternoonSnack", "Afternoon Snack"},
        {"meal.dinner", "Dinner"},
        {"meal.eveningSnack", "Evening Snack"},
        {"menu.defaultName", "New Menu"},
        {"settings.nationsRequired", "You must select at least one nation."},
        {"toast.loadFailed", "Failed to load foods and menus"},
        {"error.generic", "{detail}"},
        {"error.menu_not_found", "Menu not found: {name}"},
        {"error.name_required", "Name is required"},
        {"error.name_required_short", "Name is required"},
        {"error.menu_name_required", "Menu name is required"},
        {"error.select_at_least_one_nation", "Select at least one nation"},
        {"error.no_window_available", "No window available"},
        {"error.invalid_theme", "Invalid theme: {value}"},
    };
    for (const auto& row : rows) {
        auto it = en.find(row.id);
        ASSERT_NE(it, en.end()) << row.id;
        EXPECT_EQ(it->second, row.text) << row.id;
    }
}

}  // namespace
