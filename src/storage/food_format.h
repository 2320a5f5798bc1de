#pragma once
// The food element: one child per field, in a fixed order, used for food
// files and for the food copies inside menu files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/food.h"
#include "nations/catalog.h"
#include "storage/xml/xml_stream.h"
#include "util/result.h"

namespace storage {

// Appends the Food element at `indent` (fields one level deeper). The id is
// written trimmed, the brand normalised, the nation codes normalised and
// only when at least one is left (against `nations`).
void writeFoodElem(std::string& out, int indent, const model::FoodItem& food, const nations::Catalog& nations);

// A whole food file: the XML declaration line, then the Food element.
std::string FoodFileContent(const model::FoodItem& food, const nations::Catalog& nations);

// Reads one Food element from its events: each field from the first child of
// that exact name, trimmed; missing fields get their defaults
// (DefaultQuantity 100). The element's own name is not checked.
class FoodReader : public xml::XmlSink {
public:
    FoodReader();
    // Prepares for a new element; call before handing the reader out. The
    // element's food is written to `target` at its end (every field is set),
    // or to the reader's own food() when no target is given.
    void Reset(model::FoodItem* target = nullptr);
    // The catalog nation codes are normalised against; set before the first
    // element of every document. Codes remembered from earlier documents are
    // kept only when `nations` has the serial of their catalog, so they never
    // outlive it in meaning, wherever the next catalog is allocated.
    void UseNations(const nations::Catalog& nations);
    // Lets go of the catalog once a document is read: a reader kept between
    // documents (one per thread) must not refer to a catalog that may be
    // freed before the next one.
    void ForgetNations() { nationsCatalog_ = nullptr; }
    xml::XmlSink* Child(std::string_view tag) override;
    void Leaf(std::string_view tag, std::string_view text) override;
    void End() override;
    // The food read by the last completed element without a target.
    model::FoodItem& food() { return food_; }

private:
    class TextSink : public xml::XmlSink {
    public:
        TextSink() : xml::XmlSink(true) {}
        std::string* target = nullptr;
        void Text(std::string_view data) override { target->append(data); }
    };
    class NationsSink : public xml::XmlSink {
    public:
        FoodReader* owner = nullptr;
        xml::XmlSink* Child(std::string_view tag) override;
    };

    // The field a child element of this name fills, or kFieldCount when
    // it fills none (an unknown name, or a field seen before).
    size_t claimField(std::string_view tag);

    // Remembered results of a function of a text that never changes while
    // the process runs. A catalog repeats few brands and nation codes, and
    // normalising one costs more than looking it up.
    class TextMemo {
    public:
        template <typename Compute>
        const std::string& get(std::string_view text, Compute compute) {
            auto it = results_.find(text);
            if (it != results_.end()) return it->second;
            if (results_.size() >= 4096) results_.clear();  // within reason
            return results_.emplace(std::string(text), compute(text)).first->second;
        }
        void clear() { results_.clear(); }

    private:
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        };
        std::unordered_map<std::string, std::string, Hash, std::equal_to<>> results_;
    };

    std::vector<std::string> texts_;  // one per field, in field order
    std::array<bool, 28> seen_{};  // by field
    std::vector<std::string> codes_;  // NationCode texts
    size_t next_ = 0;                 // where the next field usually is
    TextSink leaf_;
    NationsSink nations_;
    model::FoodItem food_;
    model::FoodItem* target_ = &food_;
    const nations::Catalog* nationsCatalog_ = nullptr;  // while a document is read
    uint64_t nationsSerial_ = 0;  // of the catalog nationCodes_ belong to (serials start at 1)
    TextMemo nationCodes_;  // trimmed code text -> code in that catalog ("" unknown)
    TextMemo brands_;       // brand text as read -> NormalizeBrand
};

// Parses a whole food document; the parse error when it is not well-formed.
// A document without elements gives an empty food (DefaultQuantity 100).
// Nation codes are normalised against `nations`.
util::Result<model::FoodItem> ParseFoodDocument(std::string_view text, const nations::Catalog& nations);

// The same, reading into `food` (every field set when there is no error).
util::Status ReadFoodDocument(std::string_view text, model::FoodItem& food, const nations::Catalog& nations);

}  // namespace storage
