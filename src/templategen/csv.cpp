#include "templategen/csv.h"

namespace templategen {

namespace {

std::string lineError(int line, std::string_view what) {
    return "line " + std::to_string(line) + ": " + std::string(what);
}

bool atLineEnd(std::string_view text, size_t i) { return text[i] == '\n' || text.substr(i, 2) == "\r\n"; }

}  // namespace

util::Result<std::vector<CsvRecord>> ParseCsv(std::string_view text) {
    using R = util::Result<std::vector<CsvRecord>>;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<CsvRecord> records;
    CsvRecord current{1, {}};
    std::string field;
    bool atFieldStart = true;   // nothing of the current field read yet
    bool recordHasText = false; // the current line is not blank
    int line = 1;

    auto endRecord = [&] {
        if (recordHasText) {
            current.fields.push_back(std::move(field));
            records.push_back(std::move(current));
        }
        field.clear();
        current = CsvRecord{line, {}};
        atFieldStart = true;
        recordHasText = false;
    };

    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && atFieldStart) {
            // A quoted field runs to the next quotation mark that is not doubled.
            const int startLine = line;
            atFieldStart = false;
            recordHasText = true;
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.push_back('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (text[i] == '\n') ++line;
                field.push_back(text[i]);
            }
            if (!closed) return R::Fail(lineError(startLine, "unterminated quoted field"));
            if (i < text.size() && text[i] != ',' && !atLineEnd(text, i)) {
                return R::Fail(lineError(line, "unexpected text after a quoted field"));
            }
            continue;
        }
        if (c == ',') {
            current.fields.push_back(std::move(field));
            field.clear();
            atFieldStart = true;
            recordHasText = true;
            ++i;
            continue;
        }
        if (atLineEnd(text, i)) {
            i += (c == '\n') ? 1 : 2;
            ++line;
            endRecord();
            continue;
        }
        if (c == '"') return R::Fail(lineError(line, "quotation mark inside an unquoted field"));
        field.push_back(c);
        atFieldStart = false;
        recordHasText = true;
        ++i;
    }
    endRecord();
    return records;
}

}  // namespace templategen
