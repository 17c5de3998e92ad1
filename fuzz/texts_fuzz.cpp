// A text table as a damaged or hostile file may hold it: loaded as the entry loads
// it, every key it holds looked up in each form, with the scenes' helpers applied.
#include <filesystem>

#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"
#include "game/shell/TEXTS.h"

FUZZ_TARGET(texts)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    // The tables are found relative to the current folder, as below Resources.
    static const bool placed = [] {
        std::filesystem::create_directories(fuzzFolder() + "/texts");
        std::filesystem::current_path(fuzzFolder());
        return true;
    }();
    (void)placed;
    fuzzWriteFile(fuzzFolder() + "/texts/texts.xml", data, size);
    fuzzWriteFile(fuzzFolder() + "/texts/copyrights.xml", data, size / 2);
    loadTexts();

    int32_t looked = 0;
    for (pugi::xml_node entry : textsDocument.child("texts").children()) {
        if (++looked > 64) break;
        const std::string key = entry.name();
        const std::u16string text = getText(key);
        FUZZ_CHECK(text.empty() == getTextUtf8(key).empty());
        FUZZ_CHECK(lineBreaks(text).size() == text.size());
        FUZZ_CHECK(stripBars(text).size() <= text.size());
        fillPlaceholder(text, u"%score", numberToText(getTextInt(key)));
        fillPlaceholder(text, u"%name", u"Player");
        (void)getTextFloat(key);
        (void)getTextBool(key);
        (void)getText(utf8ToUtf16(key));
        (void)getTextFrom(copyrightsDocument, key);
    }
    for (const char* key : {"game_name", "junior_pack1_goal", "knocked_down", ""}) (void)getText(std::string(key));
    return 0;
}
