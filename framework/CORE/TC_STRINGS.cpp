/*
 * Stateless helpers for splitting text, counting blanks, turning backslashes into slashes and
 * converting UTF-8 to UTF-16.
 */
#include "framework/CORE/TC_STRINGS.h"

#include <algorithm>
#include <cstdint>

namespace TVK {

// Every separator ends a part, so n separators give n+1 parts: "a,,b" gives "a", "" and "b", and
// an empty text gives one empty part.
std::vector<std::string> fSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

int fCountBlanks(const std::string& text) { return int(std::count(text.begin(), text.end(), ' ')); }

std::string fNormalizePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::u16string fFromUtf8(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        int extra = 0;
        // The lead byte sets how many continuation bytes follow; the low six bits of each are
        // shifted in, and a sequence cut short by the end of the text stops early.
        if (c >= 0xF0) code = c & 0x07, extra = 3;
        else if (c >= 0xE0) code = c & 0x0F, extra = 2;
        else if (c >= 0xC0) code = c & 0x1F, extra = 1;
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) code = (code << 6) | (utf8[i] & 0x3F);
        out.push_back(code > 0xFFFF ? u'?' : static_cast<char16_t>(code));
    }
    return out;
}

}  // namespace TVK
