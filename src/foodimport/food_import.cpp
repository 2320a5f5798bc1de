#include "foodimport/food_import.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "csv/reader.h"
#include "model/food_checks.h"
#include "foodimport/extras_columns.h"
#include "model/names.h"
#include "model/nutrients.h"
#include "util/files.h"
#include "util/numfmt.h"
#include "util/unicode.h"

namespace foodimport {

namespace {

constexpr std::string_view kOwn = "vantrel";
constexpr std::string_view kOpenFoodFacts = "openfoodfacts";

// Open Food Facts columns of the nutrients other than energy.
constexpr std::pair<std::string_view, std::string_view> kOffNutrients[] = {
    {"fat_100g", "total_fat"},     {"saturated-fat_100g", "saturated_fat"}, {"proteins_100g", "proteins"},
    {"carbohydrates_100g", "total_carbs"}, {"sugars_100g", "sugars"},       {"fiber_100g", "fibers"},
    {"salt_100g", "salt"},
};

bool validUTF8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) return false;
        const size_t start = i;
        const char32_t cp = util::DecodeUTF8(s, i);
        if (cp == 0xFFFD && i - start != 3) return false;  // DecodeUTF8 marks bad bytes as U+FFFD
        if (i - start != static_cast<size_t>(len)) return false;
    }
    return true;
}

// A nutrient cell: empty is 0; otherwise a decimal number with a point,
// finite and not negative.
std::optional<double> readAmount(std::string_view cell) {
    const std::string t = util::TrimSpace(cell);
    if (t.empty()) return 0.0;
    double v = 0;
    const char* end = t.data() + t.size();
    const auto res = std::from_chars(t.data(), end, v);
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

// The text a spreadsheet guard was added to, without the guard.
std::string unguard(const std::string& text) {
    if (text.size() >= 2 && text[0] == '\'' && std::string_view("=+-@\t").find(text[1]) != std::string_view::npos) {
        return text.substr(1);
    }
    return text;
}

// "en:united-kingdom" -> "united-kingdom"; names -> the same slug form.
std::string slug(std::string_view text) {
    std::string out;
    bool dash = false;
    for (char c : util::ToLower(util::TrimSpace(text))) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
        if (word) {
            if (dash && !out.empty()) out += '-';
            out += c;
            dash = false;
        } else {
            dash = true;
        }
    }
    return out;
}

std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        std::string part = util::TrimSpace(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (!part.empty()) parts.push_back(std::move(part));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

ImportNote note(int line, std::string code, std::string message, util::Json params = util::Json::object()) {
    return ImportNote{line, std::move(code), std::move(message), std::move(params)};
}

// A row whose values cannot be true of a food per 100 g; the field is ""
// for the parts' sum.
ImportNote impossibleNote(int line, const model::FoodProblem& p) {
    const std::string_view kind = model::FoodProblemCode(p.kind);
    const std::string what = p.field.empty() ? std::string("fat, carbohydrate, protein, fibre and salt") : p.field;
    return note(line, "impossible_value",
                what + ": impossible per 100 g (" + std::string(kind) + "): " + util::FormatFloat(p.value),
                {{"field", p.field}, {"kind", kind}, {"value", p.value}});
}

class Reader {
public:
    Reader(const nations::Catalog& nations, std::string_view format, std::vector<std::string> header)
        : nations_(nations), format_(format), header_(std::move(header)) {
        for (size_t i = 0; i < header_.size(); ++i) columns_.emplace(header_[i], i);
        for (const nations::Nation& n : nations.Nations()) bySlug_.emplace(slug(n.Name), n.Code);
    }

    void Add(csv::Record&& rec, FoodImport& out) const {
        if (rec.fields.size() != header_.size()) {
            out.problems.push_back(note(rec.line, "column_count",
                                        "expected " + std::to_string(header_.size()) + " fields, found " +
                                            std::to_string(rec.fields.size()),
                                        {{"expected", header_.size()}, {"found", rec.fields.size()}}));
            return;
        }
        for (const std::string& f : rec.fields) {
            if (!validUTF8(f)) {
                out.problems.push_back(note(rec.line, "bad_utf8", "text is not valid UTF-8"));
                return;
            }
        }
        util::Json food = util::Json::object();
        std::optional<ImportNote> problem;
        std::vector<ImportNote> warnings;
        if (format_ == kOwn) {
            ownRow(rec, food, problem);
        } else {
            offRow(rec, food, problem, warnings);
        }
        ExtrasCells extras;
        if (!problem) {
            const CellOf cellOf = [&](std::string_view column) { return cell(rec, column); };
            extras = format_ == kOwn ? ReadOwnExtras(cellOf, rec.line) : ReadOpenFoodFactsExtras(cellOf, rec.line);
            if (extras.problem) problem = std::move(extras.problem);
            for (auto& w : extras.warnings) warnings.push_back(std::move(w));
        }
        if (!problem) {
            const model::FoodItem item = model::FoodItemFromDict(food, nations_);
            if (item.LocalizedName("en").empty()) {
                problem = note(rec.line, "no_name", "the row has no name");
            } else if (const auto impossible = model::CheckFoodValues(item); !impossible.empty()) {
                problem = impossibleNote(rec.line, impossible.front());
            }
        }
        if (problem) {
            out.problems.push_back(std::move(*problem));
            return;
        }
        for (auto& w : warnings) out.warnings.push_back(std::move(w));
        out.rows.push_back(ImportRow{rec.line, std::move(food), std::move(extras.extras)});
    }

private:
    const std::string* cell(const csv::Record& rec, std::string_view column) const {
        const auto it = columns_.find(std::string(column));
        return it == columns_.end() ? nullptr : &rec.fields[it->second];
    }

    // Sets food[key] from a nutrient cell; false (and the problem) when it
    // does not read.
    bool amount(const csv::Record& rec, std::string_view column, std::string_view key, util::Json& food,
                std::optional<ImportNote>& problem) const {
        const std::string* text = cell(rec, column);
        if (text == nullptr) {
            food[std::string(key)] = 0.0;
            return true;
        }
        const auto v = readAmount(*text);
        if (!v) {
            problem = note(rec.line, "bad_number", std::string(column) + ": not a number >= 0: " + *text,
                           {{"column", column}, {"value", *text}});
            return false;
        }
        food[std::string(key)] = *v;
        return true;
    }

    void ownRow(const csv::Record& rec, util::Json& food, std::optional<ImportNote>& problem) const {
        for (const model::FoodName& n : model::kFoodNames) {
            if (const std::string* t = cell(rec, n.key)) food[std::string(n.key)] = unguard(*t);
        }
        for (const char* key : {"id", "brand", "notes"}) {
            if (const std::string* t = cell(rec, key)) food[key] = unguard(*t);
        }
        for (const model::Nutrient& n : model::kNutrients) {
            if (!amount(rec, n.key, n.key, food, problem)) return;
        }
        for (const char* key : {"validated", "vegan", "vegetarian", "vegetarian_fish", "default_quantity"}) {
            if (const std::string* t = cell(rec, key)) food[key] = util::TrimSpace(*t);
        }
        if (const std::string* t = cell(rec, "nation_codes")) food["nation_codes"] = split(*t, ';');
    }

    void offRow(const csv::Record& rec, util::Json& food, std::optional<ImportNote>& problem,
                std::vector<ImportNote>& warnings) const {
        for (const model::FoodName& n : model::kFoodNames) {
            if (const std::string* t = cell(rec, "product_name_" + std::string(n.isoCode))) {
                food[std::string(n.key)] = util::TrimSpace(*t);
            }
        }
        // The product's own name goes to its main language when that is one
        // of ours and still empty, else to English when that is empty.
        if (const std::string* t = cell(rec, "product_name"); t != nullptr && !util::TrimSpace(*t).empty()) {
            std::string target = "name_en";
            if (const std::string* lang = cell(rec, "lang")) {
                for (const model::FoodName& n : model::kFoodNames) {
                    if (util::ToLower(util::TrimSpace(*lang)) == n.isoCode) target = std::string(n.key);
                }
            }
            if (!food.contains(target) || food[target].get<std::string>().empty()) {
                food[target] = util::TrimSpace(*t);
            } else if (!food.contains("name_en") || food["name_en"].get<std::string>().empty()) {
                food["name_en"] = util::TrimSpace(*t);
            }
        }
        if (const std::string* t = cell(rec, "brands")) {
            const auto brands = split(*t, ',');
            food["brand"] = brands.empty() ? std::string() : brands.front();
        }
        // Energy in kcal, else from kJ.
        const std::string* kcal = cell(rec, "energy-kcal_100g");
        const std::string* kj = cell(rec, "energy_100g");
        if (kcal != nullptr && !util::TrimSpace(*kcal).empty()) {
            if (!amount(rec, "energy-kcal_100g", "kcal", food, problem)) return;
        } else if (kj != nullptr && !util::TrimSpace(*kj).empty()) {
            if (!amount(rec, "energy_100g", "kcal", food, problem)) return;
            food["kcal"] = food["kcal"].get<double>() / 4.184;
        } else {
            food["kcal"] = 0.0;
        }
        for (const auto& [column, key] : kOffNutrients) {
            if (!amount(rec, column, key, food, problem)) return;
        }
        food["default_quantity"] = 100.0;
        if (const std::string* t = cell(rec, "serving_quantity")) {
            const auto v = readAmount(*t);
            if (v && *v >= 1) food["default_quantity"] = std::round(*v);
        }
        util::Json codes = util::Json::array();
        if (const std::string* t = cell(rec, "countries_tags")) {
            for (const std::string& tag : split(*t, ',')) {
                const size_t colon = tag.find(':');
                const std::string name = colon == std::string::npos ? tag : tag.substr(colon + 1);
                std::string code;
                if (const auto it = bySlug_.find(slug(name)); it != bySlug_.end()) {
                    code = it->second;
                } else if (name.size() == 2) {
                    code = nations_.NormalizeCode(name);
                }
                if (code.empty()) {
                    warnings.push_back(note(rec.line, "unknown_country", "country not in the nations list: " + tag,
                                            {{"country", tag}}));
                } else {
                    codes.push_back(code);
                }
            }
        }
        food["nation_codes"] = codes;
        bool vegan = false, vegetarian = false;
        if (const std::string* t = cell(rec, "ingredients_analysis_tags")) {
            for (const std::string& tag : split(*t, ',')) {
                if (tag == "en:vegan") vegan = true;
                if (tag == "en:vegetarian") vegetarian = true;
            }
        }
        food["vegan"] = vegan;
        food["vegetarian"] = vegetarian;
        if (const std::string* t = cell(rec, "code"); t != nullptr && !util::TrimSpace(*t).empty()) {
            food["notes"] = "Open Food Facts code: " + util::TrimSpace(*t);
        }
    }

    const nations::Catalog& nations_;
    std::string_view format_;
    std::vector<std::string> header_;
    std::map<std::string, size_t> columns_;
    std::map<std::string, std::string> bySlug_;
};

bool hasColumn(const std::vector<std::string>& header, std::string_view name) {
    for (const auto& h : header) {
        if (h == name) return true;
    }
    return false;
}

std::vector<std::string> trimmedHeader(std::vector<std::string> fields) {
    for (auto& f : fields) f = util::TrimSpace(f);
    return fields;
}

}  // namespace

ImportResult ParseFoodImport(std::string_view text, const nations::Catalog& nations) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos) return ImportRefusal{"import_binary"};
    if (util::TrimSpace(text).empty()) return ImportRefusal{"import_empty"};

    // The header decides: tabs in the first line make an Open Food Facts
    // export, read bare; otherwise the program's own CSV.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    const bool tabs = firstLine.find('\t') != std::string_view::npos;
    const csv::Dialect dialect{tabs ? '\t' : ',', !tabs};

    FoodImport out;
    std::optional<Reader> reader;
    std::optional<ImportRefusal> refused;
    util::Status st = csv::ReadRecords(text, dialect, [&](csv::Record&& rec) {
        if (!reader) {
            const auto header = trimmedHeader(std::move(rec.fields));
            if (!tabs && hasColumn(header, "id") && hasColumn(header, "name_en") && hasColumn(header, "kcal")) {
                out.format = kOwn;
            } else if (tabs && hasColumn(header, "code") &&
                       (hasColumn(header, "product_name") || hasColumn(header, "product_name_en"))) {
                out.format = kOpenFoodFacts;
            } else {
                refused = ImportRefusal{"import_unknown_header"};
                return false;
            }
            reader.emplace(nations, out.format == kOwn ? kOwn : kOpenFoodFacts, header);
            return true;
        }
        reader->Add(std::move(rec), out);
        return true;
    });
    if (refused) return *refused;
    if (!st.ok()) return ImportRefusal{"import_malformed", {{"detail", st.message()}}};
    if (!reader) return ImportRefusal{"import_empty"};
    if (out.rows.empty() && out.problems.empty()) return ImportRefusal{"import_header_only"};
    return out;
}

ImportResult ReadFoodImport(const std::string& path, const nations::Catalog& nations) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_size) > kMaxImportBytes) {
        return ImportRefusal{"import_too_large", {{"limit_mb", kMaxImportBytes / (1024 * 1024)}}};
    }
    auto text = util::ReadFile(path);
    if (!text.ok()) return ImportRefusal{"generic", {{"detail", text.error()}}};
    if (text->size() > kMaxImportBytes) {
        return ImportRefusal{"import_too_large", {{"limit_mb", kMaxImportBytes / (1024 * 1024)}}};
    }
    return ParseFoodImport(*text, nations);
}

}  // namespace foodimport
