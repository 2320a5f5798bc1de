#pragma once
// The reader keeps a food's nation codes as the file lists them (each one
// normalised, unknown ones dropped, repeats and order kept), while the
// writer stores the catalog's list form (repeats dropped, sorted). A food
// read back from our own file therefore carries the list form; this turns
// a food just read into what its written copy must read back as.
#include "model/food.h"
#include "nations/catalog.h"
#include "util/json.h"

namespace fuzz {

inline void ToListForm(model::FoodItem& food, const nations::Catalog& nations) {
    food.NationCodes = nations.NormalizeCodes(util::Json(food.NationCodes));
}

}  // namespace fuzz
