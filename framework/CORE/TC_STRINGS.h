#pragma once
// String helpers shared by resource names and paths.
#include <string>
#include <vector>

namespace TVK {

std::vector<std::string> fSplit(const std::string& text, char separator);
int fCountBlanks(const std::string& text);
// Turns every backslash into a slash.
std::string fNormalizePath(std::string path);
// UTF-8 to UTF-16; characters beyond the basic plane (no font of ours has them) become '?'.
std::u16string fFromUtf8(const std::string& utf8);

}  // namespace TVK
