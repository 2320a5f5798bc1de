#include "state/placement.h"

#include <gtest/gtest.h>

#include <string>

namespace state {

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.Width << "x" << p.Height << " at (" << p.X << "," << p.Y << ")"
        << (p.HasPosition ? " positioned" : " unpositioned");
}

namespace {

// Settings text -> what FromState reads -> what the window host's fixed work
// area (0, 0, 1280, 800) turns it into.
struct GeometryCase {
    const char* name;
    const char* settings;
    Placement read;
    Placement fitted;
};

const GeometryCase kGeometryCases[] = {
    {"absent", R"({})", {0, 0, false, 1280, 800}, {16, 24, false, 1248, 752}},
    {"not an object", R"({"window_geometry": "1000x700"})", {0, 0, false, 1280, 800}, {16, 24, false, 1248, 752}},
    {"null", R"({"window_geometry": null})", {0, 0, false, 1280, 800}, {16, 24, false, 1248, 752}},
    {"width as string", R"({"window_geometry": {"width": "1000", "height": 700}})", {0, 0, false, 1280, 700},
     {16, 24, false, 1248, 752}},
    {"null and zero sizes", R"({"window_geometry": {"width": null, "height": 0}})", {0, 0, false, 1280, 800},
     {16, 24, false, 1248, 752}},
    {"centred", R"({"window_geometry": {"width": 1000, "height": 700}})", {0, 0, false, 1000, 700},
     {140, 50, false, 1000, 700}},
    {"raised to the minimum", R"({"window_geometry": {"width": 900, "height": 600}})", {0, 0, false, 900, 600},
     {160, 90, false, 960, 620}},
    {"position kept", R"({"window_geometry": {"width": 1000, "height": 700, "x": 100, "y": 30}})",
     {100, 30, true, 1000, 700}, {100, 30, true, 1000, 700}},
    {"pulled inside the margin", R"({"window_geometry": {"width": 1000, "height": 700, "x": 280, "y": 100}})",
     {280, 100, true, 1000, 700}, {272, 92, true, 1000, 700}},
    {"off the left edge", R"({"window_geometry": {"width": 1000, "height": 700, "x": -20, "y": 30}})",
     {-20, 30, true, 1000, 700}, {140, 50, true, 1000, 700}},
    {"past the right edge", R"({"window_geometry": {"width": 1000, "height": 700, "x": 289, "y": 30}})",
     {289, 30, true, 1000, 700}, {140, 50, true, 1000, 700}},
    {"x alone", R"({"window_geometry": {"width": 1000, "height": 700, "x": 50}})", {50, 0, true, 1000, 700},
     {50, 0, true, 1000, 700}},
    {"null y", R"({"window_geometry": {"width": 1000, "height": 700, "y": null}})", {0, 0, false, 1000, 700},
     {140, 50, false, 1000, 700}},
    {"fractions cut toward zero", R"({"window_geometry": {"width": 1000.9, "height": -700.9, "x": 10.7, "y": -0.5}})",
     {10, 0, true, 1000, -700}, {10, 0, true, 1000, 620}},
    {"oversize with a position", R"({"window_geometry": {"width": 1178, "height": 700, "x": 0, "y": 0}})",
     {0, 0, true, 1178, 700}, {16, 24, true, 1248, 752}},
    {"largest that is not oversize", R"({"window_geometry": {"width": 1177, "height": 736}})",
     {0, 0, false, 1177, 736}, {51, 32, false, 1177, 736}},
    {"coordinate as boolean", R"({"window_geometry": {"width": 1000, "height": 700, "x": true, "y": "5"}})",
     {0, 0, true, 1000, 700}, {0, 0, true, 1000, 700}},
};

TEST(PlacementTest, ReadAndFitStoredGeometry) {
    for (const auto& c : kGeometryCases) {
        SCOPED_TRACE(c.name);
        auto settings = util::ParseJSONFloats(c.settings);
        ASSERT_TRUE(settings.ok()) << settings.error();
        const Placement read = FromState(*settings);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(FitInWorkArea(read, 0, 0, 1280, 800), c.fitted);
    }
}

struct WorkAreaCase {
    const char* name;
    Placement in;
    int64_t workX, workY, workWidth, workHeight;
    Placement fitted;
};

const WorkAreaCase kWorkAreaCases[] = {
    {"offset area, centred", {0, 0, false, 1000, 700}, 100, 50, 1600, 900, {400, 150, false, 1000, 700}},
    {"offset area, position pulled in", {95, 45, true, 1000, 700}, 100, 50, 1600, 900, {100, 50, true, 1000, 700}},
    {"empty area counts as 1280 x 800", {0, 0, false, 1000, 700}, 0, 0, 0, -5, {140, 50, false, 1000, 700}},
    {"small area: minimum size, centring floored at 0",
     {0, 0, false, 1280, 800}, 0, 0, 800, 600, {0, 0, false, 960, 620}},
    {"large area: oversize capped at 1280 x 800",
     {0, 0, false, 2000, 1000}, 0, 0, 1920, 1080, {320, 140, false, 1280, 800}},
    {"large area: size kept up to the area less the margins",
     {0, 0, false, 1700, 900}, 0, 0, 1920, 1080, {110, 90, false, 1700, 900}},
};

TEST(PlacementTest, FitIntoOtherWorkAreas) {
    for (const auto& c : kWorkAreaCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitInWorkArea(c.in, c.workX, c.workY, c.workWidth, c.workHeight), c.fitted);
    }
}

// Stored positions at and beyond the ends of the 64-bit range, in the work
// areas of a single screen and of a screen left of the primary one: every
// fit is centred and lies wholly inside the area.
TEST(PlacementTest, HugeStoredPositionsAreCentred) {
    struct Case {
        const char* name;
        const char* settings;
        int64_t workX, workY;
        Placement fitted;
    };
    const Case cases[] = {
        {"x at the top of the range", R"({"window_geometry": {"width": 1000, "height": 700, "x": 9223372036854775807, "y": 30}})",
         0, 0, {140, 50, true, 1000, 700}},
        {"y at the top of the range", R"({"window_geometry": {"width": 1000, "height": 700, "x": 30, "y": 9223372036854775807}})",
         0, 0, {140, 50, true, 1000, 700}},
        {"both far beyond it", R"({"window_geometry": {"width": 1000, "height": 700, "x": 1e300, "y": 1e300}})",
         0, 0, {140, 50, true, 1000, 700}},
        {"just below it", R"({"window_geometry": {"width": 1000, "height": 700, "x": 9223372036854774784, "y": 9223372036854774784}})",
         0, 0, {140, 50, true, 1000, 700}},
        {"the 32-bit maximum", R"({"window_geometry": {"width": 1000, "height": 700, "x": 2147483647, "y": 2147483647}})",
         0, 0, {140, 50, true, 1000, 700}},
        {"the bottom of the range", R"({"window_geometry": {"width": 1000, "height": 700, "x": -1e300, "y": -9223372036854775808}})",
         0, 0, {140, 50, true, 1000, 700}},
        {"left screen, x at the top", R"({"window_geometry": {"width": 1000, "height": 700, "x": 1e19, "y": 0}})",
         -1280, 0, {-1140, 50, true, 1000, 700}},
        {"left screen, x at the bottom", R"({"window_geometry": {"width": 1000, "height": 700, "x": -1e19, "y": 0}})",
         -1280, 0, {-1140, 50, true, 1000, 700}},
        {"oversize and far away", R"({"window_geometry": {"width": 1e300, "height": 1e300, "x": 1e300, "y": -1e300}})",
         0, 0, {16, 24, true, 1248, 752}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = util::ParseJSONFloats(c.settings);
        ASSERT_TRUE(settings.ok()) << settings.error();
        const Placement fitted = FitInWorkArea(FromState(*settings), c.workX, c.workY, 1280, 800);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_GE(fitted.X, c.workX);
        EXPECT_GE(fitted.Y, c.workY);
        EXPECT_LE(fitted.X + fitted.Width, c.workX + 1280);
        EXPECT_LE(fitted.Y + fitted.Height, c.workY + 800);
    }
}

TEST(PlacementTest, ClampLetsTheLowerBoundWin) {
    EXPECT_EQ(clamp(5, 0, 10), 5);
    EXPECT_EQ(clamp(-5, 0, 10), 0);
    EXPECT_EQ(clamp(15, 0, 10), 10);
    EXPECT_EQ(clamp(5, 10, 0), 10);
}

}  // namespace
}  // namespace state
