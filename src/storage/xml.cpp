#include "storage/xml.h"

#include "model/coerce.h"
#include "util/unicode.h"

namespace storage {

namespace {

// Builds the generic tree. Only one element is open per level, so pointers
// to the open nodes stay valid while children are appended.
class TreeBuilder : public XmlSink {
public:
    XmlSink* Child(std::string_view tag) override {
        if (open_.empty()) {
            root_ = xmlNode{std::string(tag), {}, {}};
            open_.push_back(&root_);
        } else {
            auto& children = open_.back()->Children;
            children.push_back(xmlNode{std::string(tag), {}, {}});
            open_.push_back(&children.back());
        }
        return this;
    }
    void Text(std::string_view data) override { open_.back()->Text.append(data); }
    void End() override {
        open_.back()->Text = trimmedText(std::move(open_.back()->Text));
        open_.pop_back();
    }
    xmlNode& root() { return root_; }

private:
    xmlNode root_;
    std::vector<xmlNode*> open_;
};

bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool allowedInXML(char32_t cp) {
    if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
    return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

const xmlNode* xmlNode::FirstChild(std::string_view tag) const {
    for (const xmlNode& c : Children) {
        if (c.Tag == tag) return &c;
    }
    return nullptr;
}

util::Result<xmlNode> parseXMLRoot(std::string_view text) {
    XmlStreamParser parser;
    TreeBuilder builder;
    util::Error err = parser.Parse(text, builder);
    if (!err.empty()) return util::Result<xmlNode>::Fail(err);
    return std::move(builder.root());
}

std::string trimmedText(std::string&& s) {
    if (s.empty()) return std::move(s);
    const auto first = static_cast<unsigned char>(s.front());
    const auto last = static_cast<unsigned char>(s.back());
    if (first < 0x80 && last < 0x80 && !isAsciiSpace(first) && !isAsciiSpace(last)) return std::move(s);
    return util::TrimSpace(s);
}

double floatFromText(std::string_view text) {
    return models::ParseDecimalFloat(util::TrimSpace(text)).value_or(0.0);
}

int64_t intFromText(std::string_view text, int64_t fallback) {
    return models::ParseDecimalInt(util::TrimSpace(text)).value_or(fallback);
}

bool boolFromText(std::string_view text) { return util::ToLower(util::TrimSpace(text)) == "true"; }

double floatText(const xmlNode& node, std::string_view tag) {
    const xmlNode* c = node.FirstChild(tag);
    return floatFromText(c ? c->Text : std::string_view());
}

int64_t intText(const xmlNode& node, std::string_view tag, int64_t fallback) {
    const xmlNode* c = node.FirstChild(tag);
    return intFromText(c ? c->Text : std::string_view(), fallback);
}

bool boolText(const xmlNode& node, std::string_view tag) {
    const xmlNode* c = node.FirstChild(tag);
    return boolFromText(c ? c->Text : std::string_view());
}

std::string escapeXML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

void writeIndent(std::string& out, int indent) {
    for (int i = 0; i < indent; ++i) out += "  ";
}

void writeTextElem(std::string& out, std::string_view tag, std::string_view text, int indent) {
    writeIndent(out, indent);
    out.push_back('<');
    out.append(tag);
    out.push_back('>');
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t start = i;
            const char32_t cp = util::DecodeUTF8(text, i);
            if (cp == 0xFFFD && i - start == 1) {
                util::AppendUTF8(out, 0xFFFD);  // an invalid byte
            } else if (allowedInXML(cp)) {
                out.append(text.substr(start, i - start));
            }
            continue;
        }
        ++i;
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                if (allowedInXML(c)) out.push_back(static_cast<char>(c));
        }
    }
    out += "</";
    out.append(tag);
    out += ">\n";
}

}  // namespace storage
