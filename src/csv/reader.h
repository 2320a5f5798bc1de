#pragma once
// Reading delimited text (comma- or tab-separated) with libcsv, strictly:
// a field in double quotation marks may hold separators, line breaks and
// doubled quotation marks (""); records end at LF, CRLF or a lone CR, each
// of which ends a line for the line numbers; lines that hold nothing at all
// are skipped. Fields are returned byte for byte: nothing is
// trimmed and no encoding is checked (callers decide what bad UTF-8 means).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace csv {

// How the text is cut: the separator, and whether double quotation marks
// quote fields (false for tab-separated exports that write every field bare,
// quotation marks included).
struct Dialect {
    char delimiter = ',';
    bool quoting = true;
};

struct Record {
    int line = 0;  // 1-based line on which the record starts
    std::vector<std::string> fields;
};

// Calls `onRecord` for each record in order; it answers false to stop
// early (not a failure). A leading UTF-8 byte order mark is ignored.
// Fails with "line N: ..." for an unterminated quoted field, text between a
// closing quotation mark and the next separator, or a quotation mark inside
// an unquoted field; records before the fault have been delivered.
util::Status ReadRecords(std::string_view text, Dialect dialect, const std::function<bool(Record&&)>& onRecord);

// All records at once.
util::Result<std::vector<Record>> ReadAll(std::string_view text, Dialect dialect = {});

}  // namespace csv
