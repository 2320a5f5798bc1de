// Entry point of VantrelMealPlanner.
#include <clocale>
#include <string>
#include <vector>

#include "app/execute.h"
#include "themes/themes.h"

int main(int argc, char** argv) {
    // Entry names of the template archives are converted through the locale.
    std::setlocale(LC_ALL, "");
    themes::ParseCatalogAtStart();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const util::Error err = app::Execute(app::DefaultMeta(), args);
    if (!err.empty()) {
        app::LogError(err);
        return 1;
    }
    return 0;
}
