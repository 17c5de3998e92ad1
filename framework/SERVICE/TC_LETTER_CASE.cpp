#include "framework/SERVICE/TC_LETTER_CASE.h"

namespace TVK {

namespace {
// Latin Extended-A pairs an upper-case letter with the lower-case one right after
// it; the pairs start on even code points in two runs and on odd ones in two others.
bool fExtendedAPairsFromEven(char16_t c) {
    return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool fExtendedAPairsFromOdd(char16_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}
}  // namespace

char16_t fUpperCase(char16_t c) {
    if (c >= u'a' && c <= u'z') return char16_t(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return u'I';  // dotless i
    if (fExtendedAPairsFromEven(c)) return (c & 1) ? char16_t(c - 1) : c;
    if (fExtendedAPairsFromOdd(c)) return (c & 1) ? c : char16_t(c - 1);
    // Greek
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return char16_t(c - 0x20);
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return char16_t(c - 0x25);
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return char16_t(c - 0x3F);
    // Cyrillic
    if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
    return c;
}

char16_t fLowerCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return char16_t(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 0x20);
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return u'i';  // capital I with dot
    if (fExtendedAPairsFromEven(c)) return (c & 1) ? c : char16_t(c + 1);
    if (fExtendedAPairsFromOdd(c)) return (c & 1) ? char16_t(c + 1) : c;
    // Greek
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return char16_t(c + 0x20);
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return char16_t(c + 0x25);
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return char16_t(c + 0x3F);
    // Cyrillic
    if (c >= 0x410 && c <= 0x42F) return char16_t(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 0x50);
    return c;
}

}  // namespace TVK
