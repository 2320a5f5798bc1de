#pragma once
// The food element: one child per field, in a fixed order, used for food
// files and for the food copies inside menu files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"
#include "storage/xml_stream.h"
#include "util/result.h"

namespace storage {

// Appends the Food element at `indent` (fields one level deeper). The id is
// written trimmed, the brand normalised, the nation codes normalised and
// only when at least one is left.
void writeFoodElem(std::string& out, int indent, const models::FoodItem& food);

// A whole food file: the XML declaration line, then the Food element.
std::string FoodFileContent(const models::FoodItem& food);

// Reads one Food element from its events: each field from the first child of
// that exact name, trimmed; missing fields get their defaults
// (DefaultQuantity 100). The element's own name is not checked.
class FoodReader : public XmlSink {
public:
    FoodReader();
    // Prepares for a new element; call before handing the reader out.
    void Reset();
    XmlSink* Child(std::string_view tag) override;
    void End() override;
    // The food read by the last completed element.
    models::FoodItem& food() { return food_; }

private:
    class Leaf : public XmlSink {
    public:
        Leaf() : XmlSink(true) {}
        std::string* target = nullptr;
        void Text(std::string_view data) override { target->append(data); }
    };
    class NationsSink : public XmlSink {
    public:
        FoodReader* owner = nullptr;
        XmlSink* Child(std::string_view tag) override;
    };

    std::vector<std::string> texts_;  // one per field, in field order
    std::vector<bool> seen_;
    std::vector<std::string> codes_;  // NationCode texts
    size_t next_ = 0;                 // where the next field usually is
    Leaf leaf_;
    NationsSink nations_;
    models::FoodItem food_;
};

// Parses a whole food document; the parse error when it is not well-formed.
// A document without elements gives an empty food (DefaultQuantity 100).
util::Result<models::FoodItem> ParseFoodDocument(std::string_view text);

}  // namespace storage
