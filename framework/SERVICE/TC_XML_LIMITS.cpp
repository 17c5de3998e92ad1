/*
 * Loads XML from a file or a buffer under limits on bytes and element nesting; on any failure the
 * document is left reset and, when asked, a reason text is set. File loading reads the bytes, then
 * applies the same buffer checks, and the depth check walks the parsed tree without recursion.
 */
#include "framework/SERVICE/TC_XML_LIMITS.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace TVK {

int32_t fXmlDepth(const pugi::xml_node& node) {
    int32_t deepest = 0;
    int32_t depth = 0;  // elements above the current node, below node
    pugi::xml_node current = node.first_child();
    while (current) {
        // Only elements count toward depth; text or comment nodes take their parent's depth.
        const int32_t here = depth + (current.type() == pugi::node_element ? 1 : 0);
        if (here > deepest) deepest = here;
        if (current.first_child()) {
            depth = here;
            current = current.first_child();
            continue;
        }
        // Climbing back up, each element left lowers the depth; reaching the start node or the top
        // ends the walk.
        while (!current.next_sibling()) {
            current = current.parent();
            if (!current || current == node) return deepest;
            if (current.type() == pugi::node_element) --depth;
        }
        current = current.next_sibling();
    }
    return deepest;
}

XML_READ fLoadXmlBuffer(pugi::xml_document& document, const void* data, size_t size, const TS_XML_LIMITS& limits,
                        std::string* reason) {
    // Reset first, so the document is empty on every failure path.
    document.reset();
    if (size > limits.maxBytes) {
        if (reason) *reason = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return XML_UNREADABLE;
    }
    // load_buffer copies the data, so the caller's bytes may be freed afterwards.
    pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) {
        if (reason) *reason = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        document.reset();
        return XML_UNREADABLE;
    }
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        const bool missing = errno == ENOENT;
        if (reason) *reason = missing ? "missing" : std::string("cannot be opened: ") + std::strerror(errno);
        return missing ? XML_MISSING : XML_UNREADABLE;
    }
    // Read in growing steps up to one byte more than allowed: that byte tells a file
    // that is too large without reading it all, and a small file costs a small
    // buffer, not one as large as the limit.
    const size_t most = limits.maxBytes + 1;
    std::vector<char> bytes(std::min<size_t>(most, 64 * 1024));
    size_t size = 0;
    for (;;) {
        size += std::fread(bytes.data() + size, 1, bytes.size() - size, file);
        // A short read means end of file or an error; a full buffer at the cap also stops, so size
        // can reach maxBytes + 1 and fail the size check. A 100 KB file under a large limit reads
        // 64 KB in full, the buffer doubles to 128 KB, and the short read ends at 100 KB.
        if (size < bytes.size() || bytes.size() == most) break;
        bytes.resize(std::min(most, bytes.size() * 2));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (reason) *reason = "cannot be read";
        return XML_UNREADABLE;
    }
    return fLoadXmlBuffer(document, bytes.data(), size, limits, reason);
}

}  // namespace TVK
