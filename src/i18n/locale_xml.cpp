// Reading one locale file with expat in its strict form: malformed XML, bad
// UTF-8 and unknown entities are errors. A document that declares entities is
// refused outright, before anything could be expanded, and parameter entities
// and external subsets are never read.
#include <expat.h>

#include <cstring>
#include <string>

#include "i18n/catalogs.h"
#include "util/unicode.h"

namespace i18n {
namespace {

struct ParseState {
    XML_Parser parser = nullptr;
    std::string error;  // our own reason for stopping the parser
    int depth = 0;      // 1 inside the root element, 2 inside its children
    bool inString = false;
    std::string id;
    std::string text;
    Catalog catalog;
};

void Stop(ParseState* st, std::string reason) {
    if (st->error.empty()) st->error = std::move(reason);
    XML_StopParser(st->parser, XML_FALSE);
}

const char* FindAttr(const XML_Char** attrs, const char* name) {
    for (int i = 0; attrs[i] != nullptr; i += 2) {
        if (std::strcmp(attrs[i], name) == 0) return attrs[i + 1];
    }
    return nullptr;
}

void XMLCALL OnXmlDecl(void* data, const XML_Char* version, const XML_Char* encoding,
                       int /*standalone*/) {
    auto* st = static_cast<ParseState*>(data);
    if (version != nullptr && std::strcmp(version, "1.0") != 0) {
        Stop(st, std::string("unsupported XML version: ") + version);
        return;
    }
    if (encoding != nullptr && util::ToLower(encoding) != "utf-8") {
        Stop(st, std::string("unsupported XML encoding: ") + encoding);
    }
}

void XMLCALL OnEntityDecl(void* data, const XML_Char* name, int, const XML_Char*, int,
                          const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    Stop(static_cast<ParseState*>(data),
         std::string("entity declarations are not allowed: ") + name);
}

void XMLCALL OnSkippedEntity(void* data, const XML_Char* name, int) {
    Stop(static_cast<ParseState*>(data), std::string("undefined entity: ") + name);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto* st = static_cast<ParseState*>(data);
    ++st->depth;
    if (st->depth == 1) {
        const char* code = FindAttr(attrs, "code");
        const char* label = FindAttr(attrs, "label");
        st->catalog.code = util::ToLower(util::TrimSpace(code ? code : ""));
        st->catalog.label = util::TrimSpace(label ? label : "");
    } else if (st->depth == 2 && std::strcmp(name, "string") == 0) {
        const char* id = FindAttr(attrs, "id");
        st->inString = true;
        st->id = util::TrimSpace(id ? id : "");
        st->text.clear();
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* /*name*/) {
    auto* st = static_cast<ParseState*>(data);
    if (st->depth == 2 && st->inString) {
        st->inString = false;
        // A later definition of an id replaces an earlier one.
        if (!st->id.empty()) st->catalog.strings[st->id] = util::TrimSpace(st->text);
    }
    --st->depth;
}

void XMLCALL OnText(void* data, const XML_Char* s, int len) {
    auto* st = static_cast<ParseState*>(data);
    // Only text directly inside a string element counts; text of nested
    // elements is ignored like the elements themselves.
    if (st->inString && st->depth == 2) st->text.append(s, static_cast<size_t>(len));
}

}  // namespace

util::Result<Catalog> parseLocaleXML(std::string_view xml) {
    // The encoding argument makes expat read the bytes as UTF-8 whatever the
    // declaration says; OnXmlDecl refuses documents that claim otherwise.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) return util::Result<Catalog>::Fail("locale xml: out of memory");
    ParseState st;
    st.parser = parser;
    XML_SetUserData(parser, &st);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetXmlDeclHandler(parser, OnXmlDecl);
    XML_SetEntityDeclHandler(parser, OnEntityDecl);
    XML_SetSkippedEntityHandler(parser, OnSkippedEntity);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);

    const XML_Status status =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    std::string error;
    if (status != XML_STATUS_OK || !st.error.empty()) {
        if (!st.error.empty()) {
            error = st.error;
        } else {
            error = std::string(XML_ErrorString(XML_GetErrorCode(parser)));
        }
        error = "XML syntax error on line " +
                std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + error;
    }
    XML_ParserFree(parser);
    if (!error.empty()) return util::Result<Catalog>::Fail(error);

    if (st.catalog.code.empty()) {
        return util::Result<Catalog>::Fail("locale xml requires code attribute");
    }
    if (st.catalog.label.empty()) st.catalog.label = st.catalog.code;
    return std::move(st.catalog);
}

}  // namespace i18n
