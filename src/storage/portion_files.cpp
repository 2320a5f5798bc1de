#include "storage/portion_files.h"

#include "storage/field_text.h"
#include "storage/filename.h"
#include "storage/xml/xml.h"
#include "util/files.h"
#include "util/numfmt.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace storage {

namespace {

std::string portionsPath(const std::string& folder, std::string_view id) {
    return util::JoinPath(folder, FoodFileBaseName("portions", id));
}

}  // namespace

std::string PortionsFileContent(std::string_view foodId, const std::vector<model::Portion>& portions) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Portions>\n";
    xml::writeTextElem(out, "FoodId", foodId, 1);
    for (const model::Portion& p : portions) {
        out += "  <Portion>\n";
        xml::writeTextElem(out, "Label", p.Label, 2);
        xml::writeTextElem(out, "Grams", util::FormatFloat(p.Grams), 2);
        out += "  </Portion>\n";
    }
    out += "</Portions>\n";
    return out;
}

std::vector<model::Portion> LoadPortionsFromDir(const std::string& folder, std::string_view rawID) {
    const std::string id = util::TrimSpace(rawID);
    std::vector<model::Portion> portions;
    if (id.empty()) return portions;
    auto content = util::ReadFile(portionsPath(folder, id));
    if (!content.ok()) return portions;
    auto root = xml::parseXMLRoot(*content);
    if (!root.ok()) return portions;
    const xml::xmlNode* idNode = root->FirstChild("FoodId");
    if (idNode == nullptr || idNode->Text != id) return portions;
    for (const xml::xmlNode& child : root->Children) {
        if (child.Tag != "Portion") continue;
        const xml::xmlNode* label = child.FirstChild("Label");
        if (label == nullptr || label->Text.empty()) continue;
        portions.push_back(model::Portion{label->Text, floatText(child, "Grams")});
    }
    return portions;
}

util::Status SavePortionsToDir(const std::string& folder, std::string_view rawID,
                               const std::vector<model::Portion>& portions) {
    const std::string id = util::TrimSpace(rawID);
    if (id.empty()) return util::Status::InvalidArgument("food id required");
    const std::string path = portionsPath(folder, id);
    if (portions.empty()) return util::RemoveFile(path);
    return util::WriteFileAtomic(path, PortionsFileContent(id, portions), 0644);
}

}  // namespace storage
