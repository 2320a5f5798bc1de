#include "model/coerce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace model {
namespace {

using util::Json;

TEST(Coerce, ToStringAndStrVal) {
    struct Case {
        Json value;
        std::string toStr, str;
    };
    const Case cases[] = {
        {Json("  Apple "), "  Apple ", "  Apple "},  // strings are never trimmed
        {Json(true), "true", "true"},
        {Json(false), "false", "false"},
        {Json(5.0), "5", "5"},
        {Json(100.0), "100", "100"},
        {Json(12.5), "12.5", "12.5"},
        {Json(1000000.0), "1e+06", "1e+06"},
        {Json(0.00001), "1e-05", "1e-05"},
        {Json(-0.25), "-0.25", "-0.25"},
        {Json(7), "", ""},  // integers never come from the page
        {Json::array({1.0}), "", ""},
        {Json::object(), "", ""},
        {Json(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.value), c.toStr) << c.value.dump();
        EXPECT_EQ(strVal(c.value), c.str) << c.value.dump();
    }
}

TEST(Coerce, FloatVal) {
    struct Case {
        Json value;
        double want;
    };
    const Case cases[] = {
        {Json(), 0},           {Json(7), 7},          {Json(2.5), 2.5},        {Json(" 52.5 "), 52.5},
        {Json("52,5"), 0},     {Json("abc"), 0},      {Json(""), 0},           {Json("1e3"), 1000},
        {Json("-4.5E-1"), -0.45}, {Json("+4"), 4},    {Json(".5"), 0.5},       {Json("5."), 5},
        {Json("inf"), 0},      {Json("NaN"), 0},      {Json("0x10"), 0},       {Json("1e999"), 0},
        {Json("1 2"), 0},      {Json(true), 0},       {Json::array({3.0}), 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(floatVal(c.value), c.want) << c.value.dump();
}

TEST(Coerce, IntVal) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        Json value;
        int64_t want;
    };
    const Case cases[] = {
        {Json(), 100},          {Json(42), 42},           {Json(99.9), 99},          {Json(-2.5), -2},
        {Json(150.7), 150},     {Json(" 250 "), 250},     {Json("+7"), 7},           {Json("-7"), -7},
        {Json("12.5"), 100},    {Json(""), 100},          {Json("abc"), 100},        {Json(true), 100},
        {Json(1e30), kMax},     {Json("99999999999999999999"), 100},              {Json::object(), 100},
        {Json("-9223372036854775808"), std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(intVal(c.value, 100), c.want) << c.value.dump();
    EXPECT_EQ(intVal(Json(std::nan("")), 5), 5);
}

TEST(Coerce, BoolVal) {
    struct Case {
        Json value;
        bool want;
    };
    const Case cases[] = {
        {Json(), false},         {Json(true), true},        {Json(false), false},   {Json(1.0), true},
        {Json(-0.5), true},      {Json(0.0), false},        {Json("TRUE "), true},  {Json(" True"), true},
        {Json("yes"), false},    {Json("1"), false},        {Json(1), false},       {Json::array(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(boolVal(c.value), c.want) << c.value.dump();
}

TEST(Coerce, EntryIsExactAndToleratesNonMaps) {
    const Json dict = {{"kcal", 5.0}};
    EXPECT_EQ(entry(dict, "kcal"), Json(5.0));
    EXPECT_TRUE(entry(dict, "KCAL").is_null());
    EXPECT_TRUE(entry(Json::array({1.0}), "kcal").is_null());
}

}  // namespace
}  // namespace model
