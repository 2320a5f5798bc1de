#pragma once
// A daily menu as a plain-text table: one row per food of each meal with its
// quantity and nutrition values, a separator after each meal, then the day's
// totals. Ten fixed columns drawn with ASCII characters, English labels
// whatever the interface language, widths counted in Unicode code points,
// every line ended by a single line feed.
#include <string>
#include <string_view>
#include <vector>

#include "model/menu.h"

namespace menuexport {

// Never fails and leaves the menu as it is. Items whose food has no copy in
// the menu's foods are skipped; a meal whose items were all skipped still
// gets its separator line.
std::string ExportMenuToText(const model::Menu& menu);

// "+", then per column as many "-" as its width and a "+". No line feed.
std::string lineSep();

// The text cut to its first `width` code points and filled with blanks to
// `width`: after the text, or before it when `right` is set. Bytes that are
// not UTF-8 come out as U+FFFD, so the result is always valid UTF-8.
std::string formatCell(std::string_view text, int width, bool right);

// "|", then for each of the ten columns its cell and a "|". Missing cells are
// empty, missing alignment flags mean left; cells past the tenth are ignored.
// No line feed.
std::string writeRow(const std::vector<std::string>& cells, const std::vector<bool>& right);

// A number rounded to `decimals` places from its exact binary value (ties to
// even: 126.5 gives 126), with a point and no grouping, whatever the process
// locale. NaN gives "NaN", infinities "+Inf" and "-Inf".
std::string FormatFixed(double value, int decimals);

}  // namespace menuexport
