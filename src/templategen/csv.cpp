/*
 * Runs the CSV reader with its default dialect, moves each record's fields and starting line into
 * a list, and passes on a failure's message.
 */
#include "templategen/csv.h"

#include "csv/reader.h"

namespace templategen {

util::Result<std::vector<CsvRecord>> ParseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    util::Status st = csv::ReadRecords(text, csv::Dialect{}, [&](csv::Record&& r) {
        records.push_back(CsvRecord{r.line, std::move(r.fields)});
        return true;
    });
    if (!st.ok()) return util::Result<std::vector<CsvRecord>>::Fail(st.message());
    return records;
}

}  // namespace templategen
