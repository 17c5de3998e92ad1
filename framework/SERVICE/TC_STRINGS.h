#pragma once
// String helpers shared by resource names and paths.
#include <string>
#include <vector>

namespace TVK {

std::vector<std::string> fSplit(const std::string& text, char separator);
int fCountBlanks(const std::string& text);
// Turns every backslash into a slash.
std::string fNormalizePath(std::string path);

}  // namespace TVK
