#pragma once
// Building a format's fixed list of field names in which one table's names
// (the nutrients', the food names') stand together as one run.
#include <array>
#include <cstddef>
#include <string_view>

namespace model {

// `others` with one name of every entry of `table` (`name`, such as
// &Nutrient::tag) inserted as one run before position `at`.
template <size_t N, typename Entry, size_t M>
constexpr std::array<std::string_view, N + M> WithRunOfNames(const std::array<std::string_view, N>& others, size_t at,
                                                            const std::array<Entry, M>& table,
                                                            std::string_view Entry::*name) {
    std::array<std::string_view, N + M> out{};
    size_t o = 0;
    for (size_t i = 0; i < at; ++i) out[o++] = others[i];
    for (const Entry& e : table) out[o++] = e.*name;
    for (size_t i = at; i < N; ++i) out[o++] = others[i];
    return out;
}

}  // namespace model
