#include "csv/reader.h"

#include <csv.h>

namespace csv {

namespace {

// libcsv's parser states (struct csv_parser::pstate); only "between
// records" matters here, to know on which line the next record starts.
constexpr int kRowNotBegun = 0;

struct Collector {
    const std::function<bool(Record&&)>* onRecord = nullptr;
    Record current;
    bool stopped = false;
};

void onField(void* data, size_t len, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->current.fields.emplace_back(static_cast<const char*>(data), data == nullptr ? 0 : len);
}

void onRecordEnd(int, void* user) {
    auto* c = static_cast<Collector*>(user);
    if (c->stopped) return;
    if (!(*c->onRecord)(std::move(c->current))) c->stopped = true;
    c->current = Record{};
}

// Fields keep their blanks: nothing counts as space to libcsv.
int noSpace(unsigned char) { return 0; }

util::Status lineError(int line, std::string_view what) {
    return util::Status::Corruption("line " + std::to_string(line) + ": " + std::string(what));
}

// Where the physical line that begins at `pos` ends (after its line feed,
// its CR LF or its lone carriage return, which libcsv also takes for the
// end of a record), or the text's end.
size_t lineEnd(std::string_view text, size_t pos) {
    const size_t at = text.find_first_of("\r\n", pos);
    if (at == std::string_view::npos) return text.size();
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
    return at + 1;
}

// RAII for the parser.
struct Parser {
    csv_parser p{};
    bool ok = false;
    explicit Parser(Dialect dialect) {
        ok = csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) == 0;
        if (!ok) return;
        csv_set_delim(&p, static_cast<unsigned char>(dialect.delimiter));
        // Without quoting, the quote character is one no text holds (a NUL
        // byte; callers refuse binary input before reading).
        if (!dialect.quoting) csv_set_quote(&p, 0);
        csv_set_space_func(&p, noSpace);
    }
    ~Parser() {
        if (ok) csv_free(&p);
    }
};

}  // namespace

util::Status ReadRecords(std::string_view text, Dialect dialect, const std::function<bool(Record&&)>& onRecord) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Parser parser(dialect);
    if (!parser.ok) return util::Status::Failed("csv: cannot start the parser");
    Collector collector;
    collector.onRecord = &onRecord;

    // The text goes in one physical line at a time, so every record knows
    // the line it started on: the line fed while the parser stood between
    // records (blank lines and quoted line breaks are thereby counted).
    int line = 1;
    size_t pos = 0;
    while (pos < text.size() && !collector.stopped) {
        const size_t end = lineEnd(text, pos);
        if (parser.p.pstate == kRowNotBegun) collector.current.line = line;
        const std::string_view chunk = text.substr(pos, end - pos);
        const size_t used = csv_parse(&parser.p, chunk.data(), chunk.size(), onField, onRecordEnd, &collector);
        if (used != chunk.size()) {
            if (csv_error(&parser.p) != CSV_EPARSE) return util::Status::Failed("csv: out of memory");
            // Strict mode stops at a quotation mark in an unquoted field, or
            // at the first character after a closing quotation mark that is
            // neither a separator nor a line end (the field is then quoted).
            return lineError(line, parser.p.quoted ? "unexpected text after a quoted field"
                                                   : "quotation mark inside an unquoted field");
        }
        pos = end;
        ++line;
    }
    if (collector.stopped) return {};
    const int startLine = collector.current.line;
    if (csv_fini(&parser.p, onField, onRecordEnd, &collector) != 0) {
        return lineError(startLine, "unterminated quoted field");
    }
    return {};
}

util::Result<std::vector<Record>> ReadAll(std::string_view text, Dialect dialect) {
    std::vector<Record> records;
    util::Status st = ReadRecords(text, dialect, [&](Record&& r) {
        records.push_back(std::move(r));
        return true;
    });
    if (!st.ok()) return st;
    return records;
}

}  // namespace csv
