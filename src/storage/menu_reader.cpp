#include "model/coerce.h"
#include "storage/filename.h"
#include "storage/food_format.h"
#include "storage/menu_format.h"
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
        Leaf() : XmlSink(true) {}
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

// The Name text, else the file name without its extension.
std::string menuName(const ParsedMenuFile& parsed) {
    return parsed.nameText.empty() ? FileStem(parsed.fileName) : parsed.nameText;
}

// Every item's food is among the embedded copies.
bool needsNoCatalog(const ParsedMenuFile& parsed) {
    for (const auto& meal : parsed.meals) {
        for (const ParsedMenuFile::Item& item : meal) {
            bool found = false;
            for (const models::FoodItem& f : parsed.foods) {
                if (f.Id == item.foodId) {
                    found = true;
                    break;
                }
            }
            if (!found) return false;
        }
    }
    return true;
}

// The menu of a file whose items all have embedded foods, built by moving
// the parsed parts (which are left empty). The date is filled in on use.
models::Menu buildSelfContained(ParsedMenuFile&& parsed) {
    models::Menu menu;
    menu.Name = menuName(parsed);
    menu.Foods = std::move(parsed.foods);
    parsed.foods.clear();
    for (size_t m = 0; m < models::kMealTypes.size(); ++m) {
        std::vector<models::MealItem>& items = menu.Meals[std::string(models::kMealTypes[m])];
        items.reserve(parsed.meals[m].size());
        for (ParsedMenuFile::Item& item : parsed.meals[m]) {
            const int64_t quantity = item.quantity ? *item.quantity : menu.FindFood(item.foodId)->DefaultQuantity;
            items.push_back({std::move(item.foodId), quantity});
        }
        parsed.meals[m].clear();
    }
    menu.PruneFoods();
    return menu;
}

}  // namespace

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
    if (!doc.sawRoot()) {
        parsed.kind = Kind::NoElement;
    } else if (needsNoCatalog(parsed) && !util::TrimSpace(menuName(parsed)).empty()) {
        parsed.prebuilt = buildSelfContained(std::move(parsed));
    }
    return parsed;
}

util::Result<std::string> ParsedMenuFile::DisplayName() const {
    using R = util::Result<std::string>;
    if (kind == Kind::Empty) return R::Fail("empty");
    if (kind == Kind::Unreadable) return R::Fail(error);
    return menuName(*this);
}

util::Result<models::Menu> ResolveMenu(const ParsedMenuFile& parsed, const FoodCatalog& catalog) {
    using R = util::Result<models::Menu>;
    switch (parsed.kind) {
        case Kind::Empty: return R::Fail("empty menu file: " + parsed.fileName);
        case Kind::Unreadable: return R::Fail(parsed.error);
        case Kind::NoElement: return R::Fail("invalid menu file: " + parsed.fileName);
        case Kind::Ok: break;
    }
    if (parsed.prebuilt) {
        models::Menu menu = *parsed.prebuilt;
        menu.MenuDate = parsed.date ? *parsed.date : models::Today();
        return menu;
    }
    std::string name = menuName(parsed);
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
