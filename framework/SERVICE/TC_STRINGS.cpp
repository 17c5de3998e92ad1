/*
 * Small string helpers for resource names and paths: splitting on one character, counting blanks
 * and turning every backslash into a slash.
 */
#include "framework/SERVICE/TC_STRINGS.h"

#include <algorithm>

namespace TVK {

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
    // The last part always goes in, even when empty: "a " split on blank gives "a" and "", and an
    // empty text gives one empty part.
    parts.push_back(current);
    return parts;
}

int fCountBlanks(const std::string& text) { return int(std::count(text.begin(), text.end(), ' ')); }

std::string fNormalizePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace TVK
