#include "storage/xml/xml_stream.h"

#include <sys/random.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <new>

#include "util/unicode.h"

namespace storage::xml {

std::string_view LocalName(std::string_view qname) {
    const size_t colon = qname.find(':');
    if (colon != std::string_view::npos && colon >= 1 && colon + 1 < qname.size()) return qname.substr(colon + 1);
    return qname;
}

void XmlSink::Leaf(std::string_view tag, std::string_view text) {
    if (XmlSink* child = Child(tag)) {
        if (!text.empty() && child->wantsText()) child->Text(text);
        child->End();
    }
}

XmlStreamParser::XmlStreamParser() : parser_(XML_ParserCreate("UTF-8")) {
    if (parser_ == nullptr) throw std::bad_alloc();
    if (::getrandom(&salt_, sizeof salt_, 0) != static_cast<ssize_t>(sizeof salt_)) {
        salt_ = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                reinterpret_cast<uintptr_t>(this);
    }
}

XmlStreamParser::~XmlStreamParser() { XML_ParserFree(parser_); }

void XmlStreamParser::installHandlers() {
    XML_SetUserData(parser_, this);
    XML_SetHashSalt(parser_, salt_);
    XML_SetElementHandler(parser_, onStart, onEnd);
    XML_SetCharacterDataHandler(parser_, nullptr);
    XML_SetXmlDeclHandler(parser_, onXmlDecl);
    XML_SetEntityDeclHandler(parser_, onEntityDecl);
    XML_SetSkippedEntityHandler(parser_, onSkippedEntity);
    // External DTDs and parameter entities are never read.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

void XmlStreamParser::fail(std::string message) {
    if (error_.empty()) {
        error_ = "xml: line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " + std::move(message);
    }
    XML_StopParser(parser_, XML_FALSE);
}

void XmlStreamParser::followTextInterest() {
    // The document itself (the bottom of the stack) never takes text: what
    // lies outside the root element can only be blanks.
    const XmlSink* top = stack_.size() >= 2 ? stack_.back() : nullptr;
    XML_SetCharacterDataHandler(parser_, top && top->wantsText() ? onText : nullptr);
}

void XMLCALL XmlStreamParser::onStart(void* self, const XML_Char* name, const XML_Char** /*atts*/) {
    auto* p = static_cast<XmlStreamParser*>(self);
    p->sawElement_ = true;
    // The stack holds the document below the open elements, so its size is
    // the new element's level.
    const bool tooDeep = p->stack_.size() > kMaxElementDepth;
    XmlSink* top = p->stack_.back();
    // Pushed even when too deep: expat may still report this element's end.
    p->stack_.push_back(top && !tooDeep ? top->Child(LocalName(name)) : nullptr);
    p->followTextInterest();
    if (tooDeep) p->fail("elements nested deeper than " + std::to_string(kMaxElementDepth) + " levels");
}

void XMLCALL XmlStreamParser::onEnd(void* self, const XML_Char* /*name*/) {
    auto* p = static_cast<XmlStreamParser*>(self);
    XmlSink* top = p->stack_.back();
    p->stack_.pop_back();
    if (top) top->End();
    p->followTextInterest();
}

void XMLCALL XmlStreamParser::onText(void* self, const XML_Char* s, int len) {
    static_cast<XmlStreamParser*>(self)->stack_.back()->Text(std::string_view(s, static_cast<size_t>(len)));
}

void XMLCALL XmlStreamParser::onXmlDecl(void* self, const XML_Char* version, const XML_Char* encoding,
                                        int /*standalone*/) {
    auto* p = static_cast<XmlStreamParser*>(self);
    if (version != nullptr && std::string_view(version) != "1.0") {
        p->fail(std::string("unsupported XML version \"") + version + "\"");
    } else if (encoding != nullptr && util::ToLower(encoding) != "utf-8") {
        p->fail(std::string("unsupported encoding \"") + encoding + "\"");
    }
}

void XMLCALL XmlStreamParser::onEntityDecl(void* self, const XML_Char* name, int /*isParam*/,
                                           const XML_Char* /*value*/, int /*valueLen*/, const XML_Char* /*base*/,
                                           const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                                           const XML_Char* /*notation*/) {
    static_cast<XmlStreamParser*>(self)->fail(std::string("entity declarations are not allowed: ") + name);
}

void XMLCALL XmlStreamParser::onSkippedEntity(void* self, const XML_Char* name, int /*isParam*/) {
    static_cast<XmlStreamParser*>(self)->fail(std::string("undefined entity: ") + name);
}

void XmlStreamParser::deliver(XmlSink& document) {
    // The same stack discipline as the expat handlers above. Plain names
    // have no prefix, and text only occurs inside elements.
    stack_.clear();
    stack_.push_back(&document);
    for (const PlainEvent& e : events_) {
        XmlSink* top = stack_.back();
        switch (e.kind) {
            case PlainEvent::Kind::Start:
                stack_.push_back(top ? top->Child(e.text()) : nullptr);
                break;
            case PlainEvent::Kind::Text:
                if (top && top->wantsText()) top->Text(e.text());
                break;
            case PlainEvent::Kind::End:
                stack_.pop_back();
                if (top) top->End();
                break;
            case PlainEvent::Kind::Leaf:
                if (top) top->Leaf(e.text(), e.leafContent());
                break;
        }
    }
}

util::Status XmlStreamParser::Parse(std::string_view text, XmlSink& document) {
    if (ScanPlainDocument(text, events_)) {
        deliver(document);
        return {};
    }
    return ParseWithExpat(text, document);
}

util::Status XmlStreamParser::ParseWithExpat(std::string_view text, XmlSink& document) {
    XML_ParserReset(parser_, "UTF-8");
    installHandlers();
    stack_.clear();
    stack_.push_back(&document);
    error_.clear();
    sawElement_ = false;

    XML_Status status = XML_STATUS_OK;
    // XML_Parse takes an int length; feed very large inputs in pieces.
    constexpr size_t kChunk = size_t{1} << 30;
    do {
        const size_t n = text.size() < kChunk ? text.size() : kChunk;
        const bool final = n == text.size();
        status = XML_Parse(parser_, text.data(), static_cast<int>(n), final ? XML_TRUE : XML_FALSE);
        text.remove_prefix(n);
    } while (status == XML_STATUS_OK && !text.empty());

    if (!error_.empty()) return util::Status::Corruption(error_);
    if (status == XML_STATUS_OK) return {};
    const XML_Error code = XML_GetErrorCode(parser_);
    // A document without any element (empty, blanks, comments) is valid here.
    if (code == XML_ERROR_NO_ELEMENTS && !sawElement_) return {};
    return util::Status::Corruption("xml: line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                                    XML_ErrorString(code));
}

}  // namespace storage::xml
