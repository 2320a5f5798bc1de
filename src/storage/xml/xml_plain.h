#pragma once
// A quick path for the plain documents the store itself writes: elements
// without attributes, text with the predefined entities, an optional
// standard declaration, and nothing else. Such a document is split into
// events by a single scan, several times faster than the full parser.
//
// The scan decides nothing on its own: it accepts only documents that are
// well-formed under the strict rules of XmlStreamParser, and gives up on
// everything else (comments, CDATA, processing instructions, a DOCTYPE,
// attributes, prefixed names, character references, carriage returns,
// anything malformed or merely unusual), so the full parser then accepts or
// rejects that document and words the error. Giving up is always safe;
// accepting is only allowed when the full parser would accept the document
// and report the same elements and text.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace storage::xml {

struct PlainEvent {
    // Leaf stands for Start, Text and End of an element whose content is
    // one piece of text without references (or nothing): most elements.
    enum class Kind : uint8_t { Start, Text, End, Leaf };
    // Start, Leaf: the element name. Text: a piece of character data, either
    // a slice of the document or the replacement of an entity reference.
    const char* data;
    uint32_t size;      // of the name or the text (plain documents are below 4 GiB)
    uint16_t leafText;  // Leaf: the text's size; the text follows the name and '>'
    Kind kind;
    std::string_view text() const { return {data, size}; }
    std::string_view leafContent() const { return {data + size + 1, leafText}; }
};

// Equality of two short texts such as element names and food ids, inlined:
// comparing names is much of the work of reading a document, and a call to
// memcmp costs more than the comparison itself.
inline bool SameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    const auto same = [](const char* p, const char* q, auto word) {
        decltype(word) u, v;
        std::memcpy(&u, p, sizeof u);
        std::memcpy(&v, q, sizeof v);
        return u == v;
    };
    if (n >= 8) {
        // Whole words, the last one overlapping the one before.
        for (size_t i = 0; i + 8 < n; i += 8) {
            if (!same(x + i, y + i, uint64_t{})) return false;
        }
        return same(x + n - 8, y + n - 8, uint64_t{});
    }
    if (n >= 4) return same(x, y, uint32_t{}) && same(x + n - 4, y + n - 4, uint32_t{});
    for (size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return false;
    }
    return true;
}

// The events of the last scanned document, in buffers reused from one scan
// to the next so that reading a folder of files does not allocate per file.
class PlainEvents {
public:
    const PlainEvent* begin() const { return buffer_.data(); }
    const PlainEvent* end() const { return buffer_.data() + used_; }
    size_t size() const { return used_; }

private:
    friend bool ScanPlainDocument(std::string_view document, PlainEvents& events);
    void clear() { used_ = 0; }
    void add(PlainEvent::Kind kind, const char* data, size_t size) {
        // The buffer only grows; its size is its capacity here.
        if (used_ == room_) [[unlikely]] {
            buffer_.resize(room_ == 0 ? 64 : room_ * 2);
            room_ = buffer_.size();
        }
        buffer_[used_++] = {data, static_cast<uint32_t>(size), 0, kind};
    }
    // Turns the Start event at `start`, and the Text piece after it if any,
    // into one Leaf event, when they qualify (see PlainEvent).
    bool makeLeaf(size_t start) {
        PlainEvent& e = buffer_[start];
        const char* content = e.data + e.size + 1;
        size_t text = 0;
        if (used_ == start + 2) {
            const PlainEvent& piece = buffer_[start + 1];
            if (piece.data != content || piece.size > UINT16_MAX) return false;  // a reference
            text = piece.size;
        } else if (used_ != start + 1) {
            return false;
        }
        e.kind = PlainEvent::Kind::Leaf;
        e.leafText = static_cast<uint16_t>(text);
        used_ = start + 1;
        return true;
    }

    std::vector<PlainEvent> buffer_;
    size_t room_ = 0;  // buffer_.size(), kept at hand
    size_t used_ = 0;
    std::vector<std::string_view> open_;  // names of the open elements
};

// Splits a plain document into events in document order: Start and End of
// every element (an empty-element tag gives both), and the character data
// inside elements, references resolved, in pieces. Returns false when the
// document is not plain; `events` then holds nothing useful.
bool ScanPlainDocument(std::string_view document, PlainEvents& events);

}  // namespace storage::xml
