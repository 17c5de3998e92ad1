#pragma once
// The localised text table: two XML documents ("texts/texts.xml" and
// "texts/copyrights.xml", relative to Resources) whose root `texts` holds one
// element per key with the value in its `text` attribute.
//
// texts.xml is English. A translation, "texts/texts_<language>.xml" chosen from the
// player's locale, is laid over it: a text it has replaces the English one, a key it
// lacks (or leaves empty) shows the English text. The numbers the game tunes itself
// by (prices, goals, points, prizes) are read from texts.xml alone, so no
// translation can change how the game plays.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

extern pugi::xml_document textsDocument;
extern pugi::xml_document copyrightsDocument;
// The translation in use; empty when the game speaks English.
extern pugi::xml_document translatedTextsDocument;

// Parses both documents from the current folder (Resources), then chooses the
// translation from the locale variables and loads it; logs which table was chosen
// and why. A missing or broken file leaves its document empty, so every lookup on
// it gives the empty value (a missing translation leaves English).
void loadTexts();
// A value that is a number (digits, a sign, a decimal point): such entries of the
// English table are the game's tuning and are never taken from a translation.
bool isTuningNumber(const char* value);

// Lookups on the texts document. A missing file, root, key or attribute gives the
// empty value: "", 0, 0.0 or false. Nothing is logged. The text lookups see the
// translation; the number lookups read texts.xml only.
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
