#pragma once
// Tables written for other programs: CSV (RFC 4180) for spreadsheets and
// GitHub Markdown tables for documents.
#include <optional>
#include <string>
#include <vector>

namespace csv {

// One cell: a text, or a number written as a number.
struct Cell {
    std::string text;
    std::optional<double> number;
    int decimals = -1;  // for numbers: at most this many decimals (-1: shortest round trip)

    static Cell Text(std::string t) { return Cell{std::move(t), std::nullopt, -1}; }
    static Cell Number(double v, int decimals = -1) { return Cell{{}, v, decimals}; }
};

using Row = std::vector<Cell>;

struct Table {
    std::vector<std::string> header;
    std::vector<Row> rows;
};

// A number with a point as decimal mark, never an exponent nor a grouping,
// rounded to at most `decimals` places (-1: the shortest text that reads
// back) with trailing zeros dropped: 6.60 gives 6.6, 128.0 gives 128.
// NaN and infinities give the empty text.
std::string NumberText(double value, int decimals);

// The text a spreadsheet must not run as a formula: one that begins with
// = + - @ or a tab gets a leading apostrophe.
std::string GuardFormula(const std::string& text);

// RFC 4180: one header row, then the rows; fields joined by commas, a field
// holding a comma, a quotation mark, CR or LF is quoted with its quotation
// marks doubled; every record ends with CRLF. Text cells are guarded
// (GuardFormula), numbers are written bare (NumberText). UTF-8 as given,
// without a byte order mark.
std::string WriteCsv(const Table& table);

// A GitHub table: header row, alignment row (numeric columns right-aligned),
// one line per row, LF line ends. "|" in a cell is written "\|", a backslash
// "\\" and a line break "<br>".
std::string WriteMarkdown(const Table& table);

}  // namespace csv
