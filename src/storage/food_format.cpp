#include "storage/food_format.h"

#include <array>

#include "nations/nations.h"
#include "storage/xml.h"
#include "util/numfmt.h"
#include "util/unicode.h"

namespace storage {

namespace {

// Element names in the order they are written; Nations comes last.
constexpr std::array<std::string_view, 26> kFields = {
    "Id",       "Name.IT",      "Name.EN",   "Name.FR",     "Name.DE",      "Name.SP",   "Name.ZH",
    "Name.JA",  "Name.AR",      "Name.PT",   "Name.HI",     "Name.RU",      "Brand",     "Kcal",
    "TotalFat", "SaturatedFat", "Proteins",  "TotalCarbs",  "Sugars",       "Fibers",    "Salt",
    "Validated", "Vegan",       "Vegetarian", "VegetarianFish", "DefaultQuantity"};
enum Field : size_t {
    kId = 0, kFirstName = 1, kBrand = 12, kKcal = 13, kTotalFat, kSaturatedFat, kProteins, kTotalCarbs,
    kSugars, kFibers, kSalt, kValidated, kVegan, kVegetarian, kVegetarianFish, kDefaultQuantity,
    kNotes, kNations, kFieldCount
};
constexpr std::string_view kNotesTag = "Notes";
constexpr std::string_view kNationsTag = "Nations";

std::string_view fieldName(size_t i) {
    if (i < kFields.size()) return kFields[i];
    return i == kNotes ? kNotesTag : kNationsTag;
}

void writeFloat(std::string& out, std::string_view tag, double v, int indent) {
    writeTextElem(out, tag, util::FormatFloat(v), indent);
}

void writeBool(std::string& out, std::string_view tag, bool v, int indent) {
    writeTextElem(out, tag, v ? "True" : "False", indent);
}

}  // namespace

void writeFoodElem(std::string& out, int indent, const models::FoodItem& f) {
    const int in = indent + 1;
    writeIndent(out, indent);
    out += "<Food>\n";
    writeTextElem(out, "Id", util::TrimSpace(f.Id), in);
    for (size_t i = 0; i < models::kNameLanguages.size(); ++i) {
        writeTextElem(out, kFields[kFirstName + i], *f.NameField(models::kNameLanguages[i]), in);
    }
    writeTextElem(out, "Brand", models::NormalizeBrand(f.Brand), in);
    writeFloat(out, "Kcal", f.Kcal, in);
    writeFloat(out, "TotalFat", f.TotalFat, in);
    writeFloat(out, "SaturatedFat", f.SaturatedFat, in);
    writeFloat(out, "Proteins", f.Proteins, in);
    writeFloat(out, "TotalCarbs", f.TotalCarbs, in);
    writeFloat(out, "Sugars", f.Sugars, in);
    writeFloat(out, "Fibers", f.Fibers, in);
    writeFloat(out, "Salt", f.Salt, in);
    writeBool(out, "Validated", f.Validated, in);
    writeBool(out, "Vegan", f.Vegan, in);
    writeBool(out, "Vegetarian", f.Vegetarian, in);
    writeBool(out, "VegetarianFish", f.VegetarianFish, in);
    writeTextElem(out, "DefaultQuantity", std::to_string(f.DefaultQuantity), in);
    writeTextElem(out, "Notes", f.Notes, in);
    const std::vector<std::string> codes = nations::NormalizeNationCodes(util::Json(f.NationCodes));
    if (!codes.empty()) {
        writeIndent(out, in);
        out += "<Nations>\n";
        for (const std::string& code : codes) writeTextElem(out, "NationCode", code, in + 1);
        writeIndent(out, in);
        out += "</Nations>\n";
    }
    writeIndent(out, indent);
    out += "</Food>\n";
}

std::string FoodFileContent(const models::FoodItem& food) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out.reserve(1024);
    writeFoodElem(out, 0, food);
    return out;
}

FoodReader::FoodReader() : texts_(kFieldCount), seen_(kFieldCount) { nations_.owner = this; }

void FoodReader::Reset() {
    for (std::string& t : texts_) t.clear();
    seen_.assign(kFieldCount, false);
    codes_.clear();
    next_ = 0;
}

XmlSink* FoodReader::Child(std::string_view tag) {
    // Files list the fields in writing order, so the expected one is tried
    // first and the scan is the exception.
    size_t field = kFieldCount;
    if (next_ < kFieldCount && fieldName(next_) == tag) {
        field = next_;
    } else {
        for (size_t i = 0; i < kFieldCount; ++i) {
            if (fieldName(i) == tag) {
                field = i;
                break;
            }
        }
    }
    if (field == kFieldCount || seen_[field]) return nullptr;
    seen_[field] = true;
    next_ = field + 1;
    if (field == kNations) return &nations_;
    leaf_.target = &texts_[field];
    return &leaf_;
}

XmlSink* FoodReader::NationsSink::Child(std::string_view tag) {
    if (tag != "NationCode") return nullptr;
    owner->codes_.emplace_back();
    owner->leaf_.target = &owner->codes_.back();
    return &owner->leaf_;
}

void FoodReader::End() {
    models::FoodItem f;
    f.Id = trimmedText(std::move(texts_[kId]));
    for (size_t i = 0; i < models::kNameLanguages.size(); ++i) {
        *f.NameField(models::kNameLanguages[i]) = trimmedText(std::move(texts_[kFirstName + i]));
    }
    f.Brand = models::NormalizeBrand(texts_[kBrand]);
    f.Kcal = floatFromText(texts_[kKcal]);
    f.TotalFat = floatFromText(texts_[kTotalFat]);
    f.SaturatedFat = floatFromText(texts_[kSaturatedFat]);
    f.Proteins = floatFromText(texts_[kProteins]);
    f.TotalCarbs = floatFromText(texts_[kTotalCarbs]);
    f.Sugars = floatFromText(texts_[kSugars]);
    f.Fibers = floatFromText(texts_[kFibers]);
    f.Salt = floatFromText(texts_[kSalt]);
    f.Validated = boolFromText(texts_[kValidated]);
    f.Vegan = boolFromText(texts_[kVegan]);
    f.Vegetarian = boolFromText(texts_[kVegetarian]);
    f.VegetarianFish = boolFromText(texts_[kVegetarianFish]);
    f.DefaultQuantity = intFromText(texts_[kDefaultQuantity], 100);
    f.Notes = trimmedText(std::move(texts_[kNotes]));
    for (std::string& code : codes_) {
        std::string normalized = nations::NormalizeNationCode(util::Json(trimmedText(std::move(code))));
        if (!normalized.empty()) f.NationCodes.push_back(std::move(normalized));
    }
    food_ = std::move(f);
}

util::Result<models::FoodItem> ParseFoodDocument(std::string_view text) {
    // The document sink hands the root element to the food reader.
    struct Document : XmlSink {
        FoodReader reader;
        XmlSink* Child(std::string_view) override {
            reader.Reset();
            return &reader;
        }
    };
    thread_local XmlStreamParser parser;
    thread_local Document doc;
    // Without any element the defaults of an empty Food element apply.
    doc.reader.Reset();
    doc.reader.End();
    util::Error err = parser.Parse(text, doc);
    if (!err.empty()) return util::Result<models::FoodItem>::Fail(std::move(err));
    return std::move(doc.reader.food());
}

}  // namespace storage
