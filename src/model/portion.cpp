#include "model/portion.h"

#include "model/coerce.h"
#include "util/unicode.h"

namespace model {

std::vector<Portion> PortionsFromList(const util::Json& list) {
    std::vector<Portion> out;
    if (!list.is_array()) return out;
    for (const util::Json& item : list) {
        out.push_back(Portion{util::TrimSpace(strVal(entry(item, "label"))), floatVal(entry(item, "grams"))});
    }
    return out;
}

util::Json PortionsToList(const std::vector<Portion>& portions) {
    util::Json list = util::Json::array();
    for (const Portion& p : portions) list.push_back(util::Json{{"label", p.Label}, {"grams", p.Grams}});
    return list;
}

}  // namespace model
