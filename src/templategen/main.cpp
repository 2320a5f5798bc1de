// templategen: writes the starter catalog's food and menu files from the
// two tables in data/templates.
//
//   templategen <foods.csv> <menus.csv> <output folder>
//
// The output folder receives Foods/ and Menus/, ready to be packed into the
// template archives. Exit status 0 on success, 1 with a message otherwise.
#include <cstdio>
#include <string>

#include "templategen/food_table.h"
#include "templategen/generate.h"
#include "templategen/menu_table.h"
#include "util/files.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "templategen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: templategen <foods.csv> <menus.csv> <output folder>");
    auto foodsText = util::ReadFile(argv[1]);
    if (!foodsText.ok()) return fail(foodsText.error());
    auto menusText = util::ReadFile(argv[2]);
    if (!menusText.ok()) return fail(menusText.error());

    auto foods = templategen::ReadFoodTable(*foodsText);
    if (!foods.ok()) return fail(foods.error());
    auto menus = templategen::ReadMenuTable(*menusText, *foods);
    if (!menus.ok()) return fail(menus.error());

    const size_t menuCount = menus->size();
    if (util::Error err = templategen::GenerateTemplates(*foods, std::move(menus).value(), argv[3]); !err.empty()) {
        return fail(err);
    }
    std::printf("templategen: %zu foods, %zu menus\n", foods->size(), menuCount);
    return 0;
}
