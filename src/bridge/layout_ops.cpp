// The layout direction of the page (settings key "layout_direction"): left
// to right whatever the language, or the display language's own direction.
#include <string_view>

#include "bridge/bridge.h"
#include "i18n/i18n.h"
#include "model/coerce.h"

namespace bridge {

namespace {

constexpr const char* kLayoutDirectionKey = "layout_direction";
constexpr std::string_view kLeftToRight = "ltr";
constexpr std::string_view kFollowLanguage = "language";

bool isLayoutDirection(const util::Json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return text == kLeftToRight || text == kFollowLanguage;
}

}  // namespace

util::Json Bridge::GetLayoutDirection() {
    const util::Json settings = repo_->LoadState();
    const auto it = settings.find(kLayoutDirectionKey);
    // A missing, ill-typed or unknown value reads as the default, left to right.
    if (it == settings.end() || !isLayoutDirection(*it)) return std::string(kLeftToRight);
    return *it;
}

util::Json Bridge::SaveLayoutDirection(const util::Json& value) {
    if (!isLayoutDirection(value)) {
        return i18n::APIError("invalid_layout_direction", util::Json{{"value", model::toString(value)}});
    }
    std::lock_guard lock(mu_);
    const util::Status status = repo_->UpdateState(util::Json{{kLayoutDirectionKey, value}});
    if (!status.ok()) return genericError(status.message());
    return "OK";
}

}  // namespace bridge
