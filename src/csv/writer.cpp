#include "csv/writer.h"

#include <charconv>
#include <cmath>

#include "util/numfmt.h"

namespace csv {

std::string NumberText(double value, int decimals) {
    if (!std::isfinite(value)) return "";
    if (decimals < 0) return util::FormatPlainShortest(value);
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::string GuardFormula(const std::string& text) {
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t')) {
        return "'" + text;
    }
    return text;
}

namespace {

std::string cellText(const Cell& cell) {
    return cell.number ? NumberText(*cell.number, cell.decimals) : GuardFormula(cell.text);
}

void appendCsvField(std::string& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string markdownCell(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            out += "\\|";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "<br>";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string WriteCsv(const Table& table) {
    std::string out;
    for (size_t i = 0; i < table.header.size(); ++i) {
        if (i > 0) out += ',';
        appendCsvField(out, GuardFormula(table.header[i]));
    }
    out += "\r\n";
    for (const Row& row : table.rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            appendCsvField(out, cellText(row[i]));
        }
        out += "\r\n";
    }
    return out;
}

std::string WriteMarkdown(const Table& table) {
    const size_t columns = table.header.size();
    std::vector<bool> numeric(columns, false);
    for (const Row& row : table.rows) {
        for (size_t i = 0; i < row.size() && i < columns; ++i) {
            if (row[i].number) numeric[i] = true;
        }
    }
    std::string out = "|";
    for (const std::string& h : table.header) out += " " + markdownCell(h) + " |";
    out += "\n|";
    for (size_t i = 0; i < columns; ++i) out += numeric[i] ? " ---: |" : " --- |";
    out += "\n";
    for (const Row& row : table.rows) {
        out += "|";
        for (size_t i = 0; i < columns; ++i) {
            const std::string text = i < row.size() ? (row[i].number ? NumberText(*row[i].number, row[i].decimals)
                                                                      : row[i].text)
                                                    : std::string();
            out += " " + markdownCell(text) + " |";
        }
        out += "\n";
    }
    return out;
}

}  // namespace csv
