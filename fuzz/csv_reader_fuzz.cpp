// Delimited text as other programs write it, in both dialects the program
// reads. Records come in order of their lines; what the comma dialect
// reads, written back as CSV, reads again as the same records (less the
// writer's formula guard; a record of one empty field, which the writer
// leaves as an empty line and the reader then skips; and an unquoted first
// field that begins with U+FEFF, whose bytes at the start of a file any
// reader takes for a byte order mark); and stopping early delivers a prefix
// of the records.
#include <string>
#include <vector>

#include "check.h"
#include "csv/reader.h"
#include "csv/writer.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string describe(const std::vector<csv::Record>& records) {
    std::string out;
    for (const csv::Record& r : records) {
        out += std::to_string(r.line) + ":";
        for (const std::string& f : r.fields) out += "[" + f + "]";
        out += "\n";
    }
    return out;
}

void checkLines(const std::vector<csv::Record>& records) {
    int last = 0;
    for (const csv::Record& r : records) {
        fuzz::Require(r.line > last, "records start on later and later lines", describe(records));
        fuzz::Require(!r.fields.empty(), "a record has at least one field");
        last = r.line;
    }
}

void checkRoundTrip(const std::vector<csv::Record>& records) {
    std::vector<std::vector<std::string>> expected;
    csv::Table table;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<std::string>& fields = records[i].fields;
        if (i == 0) {
            table.header = fields;
        } else {
            csv::Row row;
            for (const std::string& f : fields) row.push_back(csv::Cell::Text(f));
            table.rows.push_back(std::move(row));
        }
        std::vector<std::string> guarded;
        for (const std::string& f : fields) guarded.push_back(csv::GuardFormula(f));
        if (!(guarded.size() == 1 && guarded[0].empty())) expected.push_back(std::move(guarded));
    }
    const std::string written = csv::WriteCsv(table);
    if (written.rfind(kByteOrderMark, 0) == 0 && !expected.empty()) {
        // Only an unquoted first field puts the mark's bytes first.
        expected[0][0].erase(0, kByteOrderMark.size());
        if (expected[0].size() == 1 && expected[0][0].empty()) expected.erase(expected.begin());
    }
    auto again = csv::ReadAll(written);
    fuzz::Require(again.ok(), "written CSV reads back", again.ok() ? "" : again.error());
    std::vector<std::vector<std::string>> got;
    for (const csv::Record& r : *again) got.push_back(r.fields);
    fuzz::Require(got == expected, "records read back equal the records written",
                  describe(records) + "---\n" + describe(*again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    for (const csv::Dialect dialect : {csv::Dialect{',', true}, csv::Dialect{'\t', false}}) {
        auto all = csv::ReadAll(text, dialect);
        if (all.ok()) checkLines(*all);

        // The first two records only: the same as the first two of all.
        std::vector<csv::Record> prefix;
        const util::Status stopped = csv::ReadRecords(text, dialect, [&](csv::Record&& r) {
            prefix.push_back(std::move(r));
            return prefix.size() < 2;
        });
        if (all.ok()) {
            fuzz::Require(stopped.ok(), "stopping early on a readable text is no failure", stopped.message());
            const size_t n = std::min<size_t>(2, all->size());
            fuzz::Require(prefix.size() == n, "stopping early delivers the records up to the stop");
            for (size_t i = 0; i < n; ++i) {
                fuzz::Require(prefix[i].fields == (*all)[i].fields && prefix[i].line == (*all)[i].line,
                              "stopping early delivers the same first records");
            }
        }
        if (all.ok() && dialect.quoting && !all->empty()) checkRoundTrip(*all);
    }
    return 0;
}
