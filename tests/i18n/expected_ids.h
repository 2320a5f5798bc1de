#pragma once
#include <string>
#include <vector>

namespace i18n_test {

// The ids of every catalog, in file order.
const std::vector<std::string>& ExpectedIds();

}  // namespace i18n_test
