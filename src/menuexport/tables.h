#pragma once
// A daily menu as a table for other programs (CSV, Markdown): one row per
// item with its meal, food, grams and the eight nutrition values for the
// item, a total row after each meal and a daily total row at the end.
// Labels are English, like the text export's.
#include "csv/writer.h"
#include "model/menu.h"

namespace menuexport {

// Columns: meal, food, grams, then the eight values under their dictionary
// keys (kcal, total_fat, ...). Item rows as the text export prints them
// (items whose food has no copy in the menu are skipped; the food is its
// English display name, else its id); a meal without printed rows gets no
// total row. Values are rounded to two decimals; totals are sums of the
// unrounded values.
csv::Table MenuTable(const model::Menu& menu);

}  // namespace menuexport
