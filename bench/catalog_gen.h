#pragma once
// Generates realistic catalogs for the store benchmarks: foods named in
// several scripts, with brands, notes and nations, and one-day menus of
// about twenty items that embed copies of their foods. Files are written
// through the store's own content writers and aged past the store's
// two-second settling time, so reloads can reuse them.
#include <string>

#include "util/result.h"

namespace bench {

struct CatalogSize {
    int foods = 1000;
    int menus = 200;
    int itemsPerMenu = 20;
};

// Writes `size.foods` food files into <root>/Foods and `size.menus` menu
// files into <root>/Menus (both created), deterministic for a given size.
util::Error GenerateCatalog(const std::string& root, const CatalogSize& size);

}  // namespace bench
