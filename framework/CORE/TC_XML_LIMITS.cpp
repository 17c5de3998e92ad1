/*
 * Loads XML into a pugixml document through the regular-file reader, then enforces the byte and
 * depth limits. Every failure resets the document, so callers find it empty.
 */
#include "framework/CORE/TC_XML_LIMITS.h"

#include <vector>

#include "framework/CORE/TC_REGULAR_FILE.h"

namespace TVK {

// Walks the tree without recursion. The depth rises when entering an element's children and falls
// when climbing back out through an element. Text and other non-element nodes add no level.
int32_t fXmlDepth(const pugi::xml_node& node) {
    int32_t deepest = 0;
    int32_t depth = 0;  // elements above the current node, below node
    pugi::xml_node current = node.first_child();
    while (current) {
        const int32_t here = depth + (current.type() == pugi::node_element ? 1 : 0);
        if (here > deepest) deepest = here;
        if (current.first_child()) {
            depth = here;
            current = current.first_child();
            continue;
        }
        while (!current.next_sibling()) {
            current = current.parent();
            // Climbing back to node itself ends the walk, so node's own siblings are never
            // visited.
            if (!current || current == node) return deepest;
            if (current.type() == pugi::node_element) --depth;
        }
        current = current.next_sibling();
    }
    return deepest;
}

XML_READ fLoadXmlBuffer(pugi::xml_document& document, const void* data, size_t size, const TS_XML_LIMITS& limits,
                        std::string* reason) {
    document.reset();
    // The buffer path repeats the byte limit for callers that pass bytes directly.
    if (size > limits.maxBytes) {
        if (reason) *reason = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return XML_UNREADABLE;
    }
    pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) {
        if (reason) *reason = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        document.reset();
        return XML_UNREADABLE;
    }
    // Depth can only be measured on the parsed tree, so a document nested too deep is parsed first
    // and then discarded.
    if (fXmlDepth(document) > limits.maxDepth) {
        if (reason) *reason = "nested deeper than " + std::to_string(limits.maxDepth) + " elements";
        document.reset();
        return XML_UNREADABLE;
    }
    return XML_LOADED;
}

XML_READ fLoadXmlFile(pugi::xml_document& document, const std::string& path, const TS_XML_LIMITS& limits,
                      std::string* reason) {
    document.reset();
    std::vector<uint8_t> bytes;
    switch (fReadRegularFile(path, limits.maxBytes, bytes, reason)) {
        case FILE_READ_OK: break;
        case FILE_READ_MISSING: return XML_MISSING;
        default: return XML_UNREADABLE;
    }
    return fLoadXmlBuffer(document, bytes.data(), bytes.size(), limits, reason);
}

}  // namespace TVK
