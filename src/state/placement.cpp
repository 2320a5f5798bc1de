#include "state/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace state {

namespace {

// A JSON number cut toward zero (saturating outside the 64-bit range);
// every other value is 0.
int64_t intFromAny(const util::Json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : static_cast<int64_t>(u);
    }
    if (!v.is_number_float()) return 0;
    const double d = std::trunc(v.get<double>());
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// The member named key, or null when it is absent.
const util::Json* member(const util::Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

int64_t sizeOr(const util::Json& geometry, const char* key, int64_t fallback) {
    const util::Json* v = member(geometry, key);
    if (v == nullptr || v->is_null()) return fallback;
    const int64_t n = intFromAny(*v);
    return n == 0 ? fallback : n;
}

// Positions, sizes and work areas are combined in a type twice as wide: a
// stored position may be anywhere in the 64-bit range, and adding a size
// to it there would overflow.
using Wide = __int128;

int64_t narrowed(Wide v) {
    return static_cast<int64_t>(std::clamp<Wide>(v, std::numeric_limits<int64_t>::min(),
                                                 std::numeric_limits<int64_t>::max()));
}

}  // namespace

int64_t clamp(int64_t v, int64_t lo, int64_t hi) { return std::max(lo, std::min(hi, v)); }

Placement FromState(const util::Json& state) {
    Placement p;
    const util::Json* geometry = state.is_object() ? member(state, "window_geometry") : nullptr;
    if (geometry == nullptr || !geometry->is_object()) return p;
    p.Width = sizeOr(*geometry, "width", kDefaultWidth);
    p.Height = sizeOr(*geometry, "height", kDefaultHeight);
    if (const util::Json* x = member(*geometry, "x"); x != nullptr && !x->is_null()) {
        p.X = intFromAny(*x);
        p.HasPosition = true;
    }
    if (const util::Json* y = member(*geometry, "y"); y != nullptr && !y->is_null()) {
        p.Y = intFromAny(*y);
        p.HasPosition = true;
    }
    return p;
}

Placement FitInWorkArea(const Placement& p, int64_t workX, int64_t workY, int64_t workWidth, int64_t workHeight) {
    if (workWidth <= 0) workWidth = kDefaultWidth;
    if (workHeight <= 0) workHeight = kDefaultHeight;
    const int64_t maxWidth = std::max<int64_t>(workWidth - 32, kMinWidth);
    const int64_t maxHeight = std::max<int64_t>(workHeight - 48, kMinHeight);

    const bool oversize = p.Width > static_cast<int64_t>(static_cast<double>(workWidth) * 0.92) ||
                          p.Height > static_cast<int64_t>(static_cast<double>(workHeight) * 0.92);

    Placement out = p;
    if (oversize) {
        out.Width = std::min<int64_t>(maxWidth, kDefaultWidth);
        out.Height = std::min<int64_t>(maxHeight, kDefaultHeight);
    } else {
        out.Width = clamp(p.Width, kMinWidth, maxWidth);
        out.Height = clamp(p.Height, kMinHeight, maxHeight);
    }

    const Wide x = p.X, y = p.Y, left = workX, top = workY, width = out.Width, height = out.Height;
    const bool recentre = oversize || !p.HasPosition || x < left - 8 || y < top - 8 ||
                          x + width > left + workWidth + 8 || y + height > top + workHeight + 8;
    if (recentre) {
        out.X = narrowed(left + std::max<Wide>((workWidth - width) / 2, 0));
        out.Y = narrowed(top + std::max<Wide>((workHeight - height) / 2, 0));
    } else {
        out.X = narrowed(std::clamp(x, left, std::max(left, left + workWidth - width - 8)));
        out.Y = narrowed(std::clamp(y, top, std::max(top, top + workHeight - height - 8)));
    }
    return out;
}

}  // namespace state
