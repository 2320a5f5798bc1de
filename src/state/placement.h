#pragma once
// The window's position and size, read from the settings and fitted into a
// work area before the window is shown.
#include <cstdint>

#include "util/json.h"

namespace state {

inline constexpr int64_t kDefaultWidth = 1280;
inline constexpr int64_t kDefaultHeight = 800;
inline constexpr int64_t kMinWidth = 960;
inline constexpr int64_t kMinHeight = 620;

struct Placement {
    int64_t X = 0;
    int64_t Y = 0;
    bool HasPosition = false;  // the stored geometry named x or y
    int64_t Width = kDefaultWidth;
    int64_t Height = kDefaultHeight;

    bool operator==(const Placement&) const = default;
};

// Reads window_geometry from a loaded settings object. Missing or not an
// object: 1280 x 800 without a position. A width or height that is missing,
// null or converts to 0 takes its default; negative values are kept. x or y
// present and not null sets HasPosition. Numbers are cut toward zero; any
// other JSON value converts to 0.
Placement FromState(const util::Json& state);

// Fits p into the work area (left, top, width, height): the size is held
// between 960 x 620 and the area less 32 x 48 (an oversize placement, wider
// or taller than 92% of the area, falls back to at most 1280 x 800), and the
// window is centred unless its position already lies within the area give
// or take 8 pixels, in which case it is pulled inside an 8-pixel margin.
// HasPosition is returned unchanged.
Placement FitInWorkArea(const Placement& p, int64_t workX, int64_t workY, int64_t workWidth, int64_t workHeight);

// The larger of lo and the smaller of hi and v: lo wins when lo > hi.
int64_t clamp(int64_t v, int64_t lo, int64_t hi);

}  // namespace state
