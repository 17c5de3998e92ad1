#pragma once
// Reading XML that may have been damaged or made hostile: the file's size and the
// nesting depth are bounded before anything is kept, so a file of the wrong form
// cannot take the game's memory or time (a document nested thousands deep is
// parsed quickly but written back with one tab per level, which grows without end).
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace TVK {

struct TS_XML_LIMITS {
    size_t maxBytes;
    int32_t maxDepth;  // elements below the document; the root element is depth 1
};

enum XML_READ : int32_t { XML_MISSING = 0, XML_LOADED = 1, XML_UNREADABLE = -1 };

// Loads path with the parser's default options. A file that is missing, cannot be
// opened, is not a regular file, is larger than the limit, does not parse or nests
// deeper than the limit leaves the document empty; reason then says why in a few
// words.
XML_READ fLoadXmlFile(pugi::xml_document& document, const std::string& path, const TS_XML_LIMITS& limits,
                      std::string* reason = nullptr);
// The same for bytes already in memory.
XML_READ fLoadXmlBuffer(pugi::xml_document& document, const void* data, size_t size, const TS_XML_LIMITS& limits,
                        std::string* reason = nullptr);
// Deepest element nesting of the tree below node (without recursion).
int32_t fXmlDepth(const pugi::xml_node& node);

}  // namespace TVK
