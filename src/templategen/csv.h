#pragma once
// The comma-separated tables the starter catalog is written in, read with
// the program's CSV reader (csv/reader.h): fields separated by commas, a
// field in double quotation marks may hold commas, line breaks and doubled
// quotation marks (""), records end at LF or CRLF. Lines that hold nothing at all are skipped, so the tables
// may end with or without a line break.
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace templategen {

struct CsvRecord {
    int line = 0;  // 1-based line on which the record starts
    std::vector<std::string> fields;
};

// Splits `text` into records. A leading UTF-8 byte order mark is ignored.
// Fails with "line N: ..." for an unterminated quoted field or for text
// between a closing quotation mark and the next separator.
util::Result<std::vector<CsvRecord>> ParseCsv(std::string_view text);

}  // namespace templategen
