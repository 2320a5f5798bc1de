#include "storage/menu_format.h"

#include "model/coerce.h"
#include "storage/filename.h"
#include "storage/food_format.h"
#include "storage/xml.h"
#include "storage/xml_stream.h"
#include "util/unicode.h"

namespace storage {

namespace {

using Kind = ParsedMenuFile::Kind;

// Streams a menu document into a ParsedMenuFile. One instance per thread;
// sinks are reused, as only one element per level is open at a time.
class MenuDocument : public XmlSink {
public:
    void Reset(ParsedMenuFile* out) {
        out_ = out;
        sawRoot_ = false;
    }
    bool sawRoot() const { return sawRoot_; }

    XmlSink* Child(std::string_view) override {
        sawRoot_ = true;
        // A second root cannot occur in a well-formed document; start afresh.
        root_.Reset(out_);
        return &root_;
    }

private:
    struct Leaf : XmlSink {
        std::string* target = nullptr;
        void Text(std::string_view data) override { target->append(data); }
    };

    struct FoodsSink : XmlSink {
        ParsedMenuFile* out = nullptr;
        struct CopyReader : FoodReader {
            ParsedMenuFile* out = nullptr;
            void End() override {
                FoodReader::End();
                models::FoodItem& f = food();
                if (f.Id.empty()) return;
                for (models::FoodItem& existing : out->foods) {
                    if (existing.Id == f.Id) {
                        existing = std::move(f);
                        return;
                    }
                }
                out->foods.push_back(std::move(f));
            }
        } reader;
        XmlSink* Child(std::string_view tag) override {
            if (tag != "Food") return nullptr;
            reader.out = out;
            reader.Reset();
            return &reader;
        }
    };

    struct ItemSink : XmlSink {
        std::vector<ParsedMenuFile::Item>* meal = nullptr;
        std::string id, quantity;
        bool sawId = false, sawQuantity = false;
        Leaf leaf;
        XmlSink* Child(std::string_view tag) override {
            if (tag == "FoodId" && !sawId) {
                sawId = true;
                leaf.target = &id;
                return &leaf;
            }
            if (tag == "Quantity" && !sawQuantity) {
                sawQuantity = true;
                leaf.target = &quantity;
                return &leaf;
            }
            return nullptr;
        }
        void End() override {
            std::string foodId = util::TrimSpace(id);
            if (foodId.empty()) return;
            meal->push_back({std::move(foodId), models::ParseDecimalInt(util::TrimSpace(quantity))});
        }
    };

    struct MealSink : XmlSink {
        std::vector<ParsedMenuFile::Item>* meal = nullptr;
        ItemSink item;
        XmlSink* Child(std::string_view tag) override {
            if (tag != "Item") return nullptr;
            item.meal = meal;
            item.id.clear();
            item.quantity.clear();
            item.sawId = item.sawQuantity = false;
            return &item;
        }
    };

    struct RootSink : XmlSink {
        ParsedMenuFile* out = nullptr;
        bool sawName = false, sawDate = false;
        std::string dateText;
        Leaf leaf;
        FoodsSink foods;
        MealSink meal;
        void Reset(ParsedMenuFile* target) {
            out = target;
            sawName = sawDate = false;
            dateText.clear();
        }
        XmlSink* Child(std::string_view tag) override {
            if (tag == "Name") {
                if (sawName) return nullptr;
                sawName = true;
                leaf.target = &out->nameText;
                return &leaf;
            }
            if (tag == "Date") {
                if (sawDate) return nullptr;
                sawDate = true;
                leaf.target = &dateText;
                return &leaf;
            }
            if (tag == "Foods") {
                foods.out = out;
                return &foods;
            }
            const int index = models::MealSortIndex(tag);
            if (index < 0) return nullptr;
            meal.meal = &out->meals[static_cast<size_t>(index)];
            return &meal;
        }
        void End() override {
            out->nameText = util::TrimSpace(out->nameText);
            out->date = models::ParseDateFirst(dateText, {models::DateLayout::DayMonthYear,
                                                          models::DateLayout::YearMonthDay,
                                                          models::DateLayout::MonthDayYear});
        }
    };

    ParsedMenuFile* out_ = nullptr;
    bool sawRoot_ = false;
    RootSink root_;
};

void writeTag(std::string& out, int indent, std::string_view open, std::string_view tag) {
    writeIndent(out, indent);
    out += open;
    out += tag;
    out += ">\n";
}

}  // namespace

std::string MenuFileContent(const models::Menu& menu) {
    std::string out;
    out.reserve(2048 + menu.Foods.size() * 1024);
    out += "<Menu>\n";
    writeTextElem(out, "Name", menu.Name, 1);
    writeTextElem(out, "Date", models::FormatDateDMY(menu.MenuDate), 1);
    for (std::string_view code : models::kMealTypes) {
        writeTag(out, 1, "<", code);
        const auto it = menu.Meals.find(code);
        if (it != menu.Meals.end()) {
            for (const models::MealItem& item : it->second) {
                writeTag(out, 2, "<", "Item");
                writeTextElem(out, "FoodId", item.FoodId, 3);
                writeTextElem(out, "Quantity", std::to_string(item.Quantity), 3);
                writeTag(out, 2, "</", "Item");
            }
        }
        writeTag(out, 1, "</", code);
    }
    writeTag(out, 1, "<", "Foods");
    for (const models::FoodItem& f : menu.Foods) writeFoodElem(out, 2, f);
    writeTag(out, 1, "</", "Foods");
    out += "</Menu>\n";
    return out;
}

ParsedMenuFile ParseMenuContent(std::string_view fileName, const std::string* content,
                                const util::Error& readError) {
    ParsedMenuFile parsed;
    parsed.fileName = std::string(fileName);
    if (content == nullptr) {
        parsed.kind = Kind::Unreadable;
        parsed.error = readError;
        return parsed;
    }
    if (content->empty()) {
        parsed.kind = Kind::Empty;
        return parsed;
    }
    thread_local XmlStreamParser parser;
    thread_local MenuDocument doc;
    doc.Reset(&parsed);
    util::Error err = parser.Parse(*content, doc);
    if (!err.empty()) {
        ParsedMenuFile failed;
        failed.fileName = parsed.fileName;
        failed.kind = Kind::Unreadable;
        failed.error = std::move(err);
        return failed;
    }
    if (!doc.sawRoot()) parsed.kind = Kind::NoElement;
    return parsed;
}

util::Result<std::string> ParsedMenuFile::DisplayName() const {
    using R = util::Result<std::string>;
    if (kind == Kind::Empty) return R::Fail("empty");
    if (kind == Kind::Unreadable) return R::Fail(error);
    if (!nameText.empty()) return nameText;
    return FileStem(fileName);
}

util::Result<models::Menu> ResolveMenu(const ParsedMenuFile& parsed, const FoodCatalog& catalog) {
    using R = util::Result<models::Menu>;
    switch (parsed.kind) {
        case Kind::Empty: return R::Fail("empty menu file: " + parsed.fileName);
        case Kind::Unreadable: return R::Fail(parsed.error);
        case Kind::NoElement: return R::Fail("invalid menu file: " + parsed.fileName);
        case Kind::Ok: break;
    }
    std::string name = parsed.nameText.empty() ? FileStem(parsed.fileName) : parsed.nameText;
    if (util::TrimSpace(name).empty()) return R::Fail("menu name missing: " + parsed.fileName);

    models::Menu menu;
    menu.Name = std::move(name);
    menu.MenuDate = parsed.date ? *parsed.date : models::Today();
    menu.Foods = parsed.foods;
    for (size_t m = 0; m < models::kMealTypes.size(); ++m) {
        std::vector<models::MealItem>& items = menu.Meals[std::string(models::kMealTypes[m])];
        for (const ParsedMenuFile::Item& item : parsed.meals[m]) {
            const models::FoodItem* food = menu.FindFood(item.foodId);
            if (food == nullptr) {
                const auto it = catalog.find(item.foodId);
                if (it == catalog.end()) continue;  // the item's food is nowhere: drop it
                food = &it->second;
            }
            items.push_back({item.foodId, item.quantity.value_or(food->DefaultQuantity)});
        }
    }
    for (const std::string& id : menu.ReferencedFoodIDs()) {
        if (menu.FindFood(id) != nullptr) continue;
        const auto it = catalog.find(id);
        if (it != catalog.end()) menu.UpsertFood(it->second);
    }
    menu.PruneFoods();
    return menu;
}

}  // namespace storage
