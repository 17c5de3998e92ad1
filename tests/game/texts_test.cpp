#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/shell/TEXTS.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {
// A text table of our own in a temporary Resources-like folder, made current.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::current_path(temp.fPath());
        // Entries cover each parse edge: no attribute, empty text, a key given twice, multi-byte
        // UTF-8, and numeric or word flags.
        test_support::fWriteFile(temp.fPath() / "texts/texts.xml",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<texts>\n"
                                 "  <two_lines text=\"first|second\"/>\n"
                                 "  <empty text=\"\"/>\n"
                                 "  <no_attribute/>\n"
                                 "  <number text=\"170\"/>\n"
                                 "  <negative text=\"-42\"/>\n"
                                 "  <no_digits text=\"many\"/>\n"
                                 "  <real text=\"0.75\"/>\n"
                                 "  <yes text=\"yes\"/>\n"
                                 "  <one text=\"1\"/>\n"
                                 "  <upper_t text=\"True\"/>\n"
                                 "  <no text=\"no\"/>\n"
                                 "  <zero text=\"0\"/>\n"
                                 "  <accented text=\"Caf\xC3\xA9 \xE2\x82\xAC 5\"/>\n"
                                 "  <twice text=\"a\"/>\n"
                                 "  <twice text=\"b\"/>\n"
                                 "</texts>\n");
        test_support::fWriteFile(temp.fPath() / "texts/copyrights.xml",
                                 "<texts><copyright text=\"\xC2\xA9 Quillmoor\"/></texts>");
        loadTexts();
    }
    // The documents are globals, reset so later tests do not read this table.
    void TearDown() override {
        textsDocument.reset();
        copyrightsDocument.reset();
    }
    test_support::TEMP_FOLDER temp;
};
}  // namespace

TEST_F(TextsTest, LookupsOfEveryKind) {
    struct CASE {
        const char* key;
        std::u16string text;
        int32_t integer;
        float real;
        bool flag;
    };
    // Columns are text, integer, real and flag. Integers take whole numbers only: "0.75" gives 0
    // as integer but 0.75 as real, and "many" gives 0 for both. The flag is true for "yes",
    // "True", "1" and "170", and false for "no", "0", "-42" and "0.75".
    const CASE cases[] = {
        {"two_lines", u"first|second", 0, 0.0f, false},
        {"empty", u"", 0, 0.0f, false},
        {"no_attribute", u"", 0, 0.0f, false},
        {"missing_key", u"", 0, 0.0f, false},
        {"number", u"170", 170, 170.0f, true},
        {"negative", u"-42", -42, -42.0f, false},
        {"no_digits", u"many", 0, 0.0f, false},
        {"real", u"0.75", 0, 0.75f, false},
        {"yes", u"yes", 0, 0.0f, true},
        {"one", u"1", 1, 1.0f, true},
        {"upper_t", u"True", 0, 0.0f, true},
        {"no", u"no", 0, 0.0f, false},
        {"zero", u"0", 0, 0.0f, false},
        {"accented", u"Caf\u00e9 \u20ac 5", 0, 0.0f, false},
        {"twice", u"a", 0, 0.0f, false},  // the first element of a key wins
        {"", u"", 0, 0.0f, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.key);
        // Every accessor must agree, so a missing key, an empty key and a key without a text
        // attribute all give empty text and zeros.
        EXPECT_EQ(getText(c.key), c.text);
        EXPECT_EQ(getText(utf8ToUtf16(c.key)), c.text) << "key given as UTF-16";
        EXPECT_EQ(getTextUtf8(c.key), utf16ToUtf8(c.text));
        EXPECT_EQ(getTextInt(c.key), c.integer);
        EXPECT_FLOAT_EQ(getTextFloat(c.key), c.real);
        EXPECT_EQ(getTextBool(c.key), c.flag);
    }
    EXPECT_EQ(getTextFrom(copyrightsDocument, "copyright"), u"\u00a9 Quillmoor");
    EXPECT_EQ(getTextFrom(copyrightsDocument, "two_lines"), u"") << "the documents are separate";
}

TEST_F(TextsTest, MissingOrBrokenFilesGiveEmptyValues) {
    // Each content fails differently: an empty file, XML cut off before the root closes, and a
    // well-formed file whose root is not texts. Lookups give empty and 0 each time, not 170 from
    // the earlier load nor "x" from the partial parse.
    for (const char* content : {"", "<texts><a text=\"x\"/>", "<other><number text=\"5\"/></other>"}) {
        SCOPED_TRACE(content);
        test_support::fWriteFile(temp.fPath() / "texts/texts.xml", content);
        loadTexts();
        EXPECT_EQ(getText("number"), u"");
        EXPECT_EQ(getText("a"), u"");
        EXPECT_EQ(getTextInt("number"), 0);
    }
    fs::remove(temp.fPath() / "texts/texts.xml");
    loadTexts();
    EXPECT_EQ(getText("two_lines"), u"");
    EXPECT_EQ(getTextFrom(copyrightsDocument, "copyright"), u"\u00a9 Quillmoor");
}

// A bar becomes a newline in lineBreaks and is dropped in stripBars; leading, trailing and doubled
// bars are each handled one by one.
TEST(TextHelpers, LineBreaksAndStripBars) {
    struct CASE {
        std::u16string in, broken, stripped;
    };
    const CASE cases[] = {
        {u"first|second", u"first\nsecond", u"firstsecond"},
        {u"|a||b|", u"\na\n\nb\n", u"ab"},
        {u"no bars", u"no bars", u"no bars"},
        {u"", u"", u""},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(lineBreaks(c.in), c.broken);
        EXPECT_EQ(stripBars(c.in), c.stripped);
    }
}

TEST(TextHelpers, NumberToText) {
    const std::pair<int32_t, std::u16string> cases[] = {
        {0, u"0"}, {300, u"300"}, {-5, u"-5"}, {1000000, u"1000000"}, {INT32_MIN, u"-2147483648"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(numberToText(value), text);
}

TEST(TextHelpers, FillPlaceholder) {
    struct CASE {
        std::u16string text, placeholder, value, expected;
    };
    // Only the first occurrence is replaced. An absent or empty placeholder yields the literal
    // string_not_found rather than the input, and an empty value removes the placeholder.
    const CASE cases[] = {
        {u"Score: %score!", u"%score", u"270", u"Score: 270!"},
        {u"%name and %name", u"%name", u"Ann", u"Ann and %name"},  // the first occurrence only
        {u"Well done", u"%score", u"270", u"string_not_found"},
        {u"%score", u"%score", u"", u""},
        {u"text", u"", u"x", u"string_not_found"},
    };
    for (const CASE& c : cases) EXPECT_EQ(fillPlaceholder(c.text, c.placeholder, c.value), c.expected);
}

TEST(TextHelpers, Utf8Utf16RoundTripAndBrokenInput) {
    // Valid text, including a four-byte sequence, must survive the round trip unchanged.
    for (const std::string text : {"", "plain", "Caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB3 strike"}) {
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    }
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x8E\xB3"), std::u16string(u"\U0001F3B3")) << "a surrogate pair";
    // An invalid byte becomes U+FFFD and decoding resumes at the next byte; the overlong form
    // gives one replacement character per byte.
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(utf8ToUtf16("a\xC3"), u"a\uFFFD") << "cut in the middle of a character";
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong form";
    // In the other direction an unpaired surrogate is written as the UTF-8 encoding of U+FFFD.
    EXPECT_EQ(utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy") << "lone surrogate";
}

// The committed texts carry the keys the game asks for at start-up and in the rules.
TEST(TextsInstallation, CommittedTextsAnswerTheGamesKeys) {
    const char* source = std::getenv("PINVALE_SOURCE_DIR");
    // The source root comes from an environment variable when set, else two folders above this
    // file; the file must exist before anything is loaded.
    const fs::path resources = (source ? fs::path(source) : fs::path(__FILE__).parent_path() / "../..") / "Resources";
    ASSERT_TRUE(fs::is_regular_file(resources / "texts/texts.xml")) << resources;
    test_support::TEMP_FOLDER temp;
    fs::current_path(resources);
    loadTexts();
    EXPECT_EQ(getTextUtf8("game_name"), "Pinvale");
    // Goals are checked only for sign and order, while the joker price is fixed at 500.
    EXPECT_GT(getTextInt("junior_pack1_goal"), 0);
    EXPECT_GT(getTextInt("professional_pack11_goal"), getTextInt("junior_pack1_goal"));
    EXPECT_EQ(getTextInt("shop_price_joker"), 500);
    EXPECT_FALSE(getTextFrom(copyrightsDocument, "copyright").empty());
    // These globals now hold the real Resources tables, so they are reset for later tests.
    textsDocument.reset();
    copyrightsDocument.reset();
}
