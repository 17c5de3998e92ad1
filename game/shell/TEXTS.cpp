#include "game/shell/TEXTS.h"

#include <cstdlib>

#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_XML_LIMITS.h"
#include "game/shell/TEXT_LANGUAGE.h"

pugi::xml_document textsDocument;
pugi::xml_document copyrightsDocument;
pugi::xml_document translatedTextsDocument;

namespace {
// The tables hold a few hundred short entries, two elements deep.
const TVK::TS_XML_LIMITS limits{4 * 1024 * 1024, 8};

// Unreadable files and files without the texts root are both logged, since either way every lookup
// on this document gives the empty value.
void loadDocument(pugi::xml_document& document, const char* path) {
    std::string reason;
    if (TVK::fLoadXmlFile(document, path, limits, &reason) != TVK::XML_LOADED) {
        TVK::fLog(std::string("Text table ") + path + " cannot be read (" + reason + "); its texts are empty");
        return;
    }
    if (!document.child("texts")) TVK::fLog(std::string("Text table ") + path + " has no texts element; its texts are empty");
}

// A translation that is not there is the usual case (most regional tables are
// never written) and is not logged; one that is there but broken is.
bool loadTranslation(const std::string& candidate) {
    const std::string path = "texts/texts_" + candidate + ".xml";
    std::string reason;
    // Each candidate is read into the same document, so a rejected one is cleared below before the
    // next one is tried.
    const TVK::XML_READ read = TVK::fLoadXmlFile(translatedTextsDocument, path, limits, &reason);
    if (read == TVK::XML_LOADED && translatedTextsDocument.child("texts")) return true;
    if (read == TVK::XML_LOADED) reason = "no texts element";
    // XML_MISSING is the only outcome kept quiet; an unreadable file and a rootless one are both
    // logged with their reason.
    if (read != TVK::XML_MISSING) TVK::fLog("Text table " + path + " cannot be used (" + reason + ")");
    translatedTextsDocument.reset();
    return false;
}

// An unset variable and an empty one both become "", which chooseTextTable treats as not set.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

pugi::xml_attribute lookup(const pugi::xml_document& document, const std::string& key) {
    // An empty key would match the first child of any name.
    if (key.empty()) return {};
    // On a missing root or key pugixml returns empty nodes, so the chain needs no check between
    // steps.
    return document.child("texts").child(key.c_str()).attribute("text");
}

pugi::xml_attribute shownText(const std::string& key) {
    const pugi::xml_attribute english = lookup(textsDocument, key);
    // English "250" is a tuning number and wins over any translated value; English "Play" yields
    // the translation's text when that is not empty.
    if (isTuningNumber(english.value())) return english;
    const pugi::xml_attribute translated = lookup(translatedTextsDocument, key);
    return *translated.value() ? translated : english;
}
}  // namespace

void loadTexts() {
    loadDocument(textsDocument, "texts/texts.xml");
    loadDocument(copyrightsDocument, "texts/copyrights.xml");
    // Cleared first so a translation from an earlier call cannot stay when no table is chosen now.
    translatedTextsDocument.reset();
    const TEXT_TABLE_CHOICE choice = chooseTextTable(environmentValue, loadTranslation);
    const std::string table =
        choice.language.empty() ? std::string("texts/texts.xml (English)") : "texts/texts_" + choice.language + ".xml";
    TVK::fLog("Text table " + table + " chosen: " + choice.reason);
}

// Accepts an optional sign, at least one digit, then optionally a point followed by at least one
// digit, and nothing more: "-3.5" and "+7" pass, while "5.", ".5", "1e3" and "" do not.
bool isTuningNumber(const char* value) {
    const char* c = value;
    if (*c == '-' || *c == '+') ++c;
    const char* digits = c;
    while (*c >= '0' && *c <= '9') ++c;
    if (c == digits) return false;
    if (*c == '.') {
        const char* fraction = ++c;
        while (*c >= '0' && *c <= '9') ++c;
        if (c == fraction) return false;
    }
    return *c == '\0';
}

std::string getTextUtf8From(const pugi::xml_document& document, const std::string& key) {
    return lookup(document, key).as_string();
}

std::u16string getTextFrom(const pugi::xml_document& document, const std::string& key) {
    return utf8ToUtf16(getTextUtf8From(document, key));
}

std::string getTextUtf8(const std::string& key) { return shownText(key).as_string(); }
std::u16string getText(const std::string& key) { return utf8ToUtf16(getTextUtf8(key)); }
std::u16string getText(const std::u16string& key) { return getText(utf16ToUtf8(key)); }
// The numeric reads bypass shownText and use the English document only, so a translation cannot
// alter them even for values isTuningNumber rejects, such as "1e3".
int32_t getTextInt(const std::string& key) { return lookup(textsDocument, key).as_int(); }
float getTextFloat(const std::string& key) { return lookup(textsDocument, key).as_float(); }
bool getTextBool(const std::string& key) { return lookup(textsDocument, key).as_bool(); }

std::u16string lineBreaks(const std::u16string& text) {
    // Replaces each bar in place, keeping the length; stripBars drops them instead, so "a|b"
    // becomes a line break here and "ab" there.
    std::u16string result = text;
    for (char16_t& c : result)
        if (c == u'|') c = u'\n';
    return result;
}

std::u16string stripBars(const std::u16string& text) {
    std::u16string result;
    result.reserve(text.size());
    for (char16_t c : text)
        if (c != u'|') result.push_back(c);
    return result;
}

std::u16string numberToText(int32_t value) {
    std::string digits = std::to_string(value);
    // std::to_string gives only ASCII digits and '-', so copying each byte into one UTF-16 unit is
    // exact: -42 gives u"-42".
    return std::u16string(digits.begin(), digits.end());
}

std::u16string fillPlaceholder(const std::u16string& text, const std::u16string& placeholder,
                               const std::u16string& value) {
    // An empty placeholder counts as absent, since find would match it at position 0; only the
    // first match is replaced, so "%score of %score" with "9" gives "9 of %score".
    size_t at = placeholder.empty() ? std::u16string::npos : text.find(placeholder);
    if (at == std::u16string::npos) return u"string_not_found";
    std::u16string result = text;
    result.replace(at, placeholder.size(), value);
    return result;
}

// Decodes one sequence per step; every invalid one yields U+FFFD and consumes at least one byte,
// so the loop always advances.
std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char lead = bytes[i];
        char32_t code = 0xFFFD;
        size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xF4) {
            size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            // The lead keeps 5, 4 or 3 payload bits for two, three or four bytes; for C3 A9 the
            // value starts at 0x03 and becomes 0xE9.
            char32_t value = lead & (0x3F >> extra);
            size_t k = 1;
            for (; k <= extra && i + k < n && (bytes[i + k] & 0xC0) == 0x80; ++k) value = (value << 6) | (bytes[i + k] & 0x3F);
            if (k == extra + 1) {
                // Two-byte overlongs cannot reach here because C0 and C1 were refused; longer
                // overlongs, encoded surrogates and values past U+10FFFF keep U+FFFD but still
                // consume the whole sequence.
                bool overlong = (extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000);
                bool surrogate = value >= 0xD800 && value <= 0xDFFF;
                if (!overlong && !surrogate && value <= 0x10FFFF) code = value;
                length = k;
            } else {
                // Stops at the first non-continuation byte, which then starts the next step: E2 82
                // 41 gives U+FFFD followed by "A".
                length = k;  // a broken sequence becomes one replacement character
            }
        }
        // Code points above the basic plane become a surrogate pair: U+10000 gives D800 DC00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

// A valid high-low pair is joined into one code point, a lone surrogate becomes U+FFFD, and each
// code point takes one to four bytes by range.
std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D800 DC00 joins to 0x10000, which the last branch encodes as F0 90 80 80.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}
