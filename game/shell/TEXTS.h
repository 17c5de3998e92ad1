#pragma once
// The localised text table: two XML documents ("texts/texts.xml" and
// "texts/copyrights.xml", relative to Resources) whose root `texts` holds one
// element per key with the value in its `text` attribute. Translating the game
// means replacing these two files.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

extern pugi::xml_document textsDocument;
extern pugi::xml_document copyrightsDocument;

// Parses both documents from the current folder (Resources). A missing or broken
// file leaves its document empty, so every lookup on it gives the empty value.
void loadTexts();

// Lookups on the texts document. A missing file, root, key or attribute gives the
// empty value: "", 0, 0.0 or false. Nothing is logged.
std::string getTextUtf8(const std::string& key);
std::u16string getText(const std::string& key);
std::u16string getText(const std::u16string& key);
int32_t getTextInt(const std::string& key);
float getTextFloat(const std::string& key);
// True when the value starts with 1, t, T, y or Y.
bool getTextBool(const std::string& key);

// The same lookup on any document of this form (the credits read the copyrights).
std::string getTextUtf8From(const pugi::xml_document& document, const std::string& key);
std::u16string getTextFrom(const pugi::xml_document& document, const std::string& key);

// "|" in a value marks a line break.
std::u16string lineBreaks(const std::u16string& text);
std::u16string stripBars(const std::u16string& text);
// Decimal, minus sign for negatives, no grouping.
std::u16string numberToText(int32_t value);
// Replaces the first occurrence of placeholder ("%score", "%name") with value; a
// text without the placeholder becomes "string_not_found", so a translation that
// lost its placeholder is noticed on screen.
std::u16string fillPlaceholder(const std::u16string& text, const std::u16string& placeholder,
                               const std::u16string& value);

// UTF-8 <-> UTF-16 conversions used by the text table and the players' names.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);
