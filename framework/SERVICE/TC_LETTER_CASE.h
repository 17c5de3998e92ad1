#pragma once
// Letter case for the scripts the game's fonts carry: Latin (ASCII, Latin-1 and
// Latin Extended-A), Greek and Cyrillic. Characters outside them, and characters
// without a case, come back unchanged.
namespace TVK {

char16_t fUpperCase(char16_t c);
char16_t fLowerCase(char16_t c);
// A letter that has another case (so Shift changes it).
inline bool fIsCasedLetter(char16_t c) { return fUpperCase(c) != c || fLowerCase(c) != c; }

}  // namespace TVK
