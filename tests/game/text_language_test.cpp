// The translation of the text table: chosen from the locale variables, laid over
// the English table key by key, and never a source of the game's numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "game/shell/TEXTS.h"
#include "game/shell/TEXT_LANGUAGE.h"
#include "level_scene_fixture.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {
// The order here is the order the variables are consulted in. The index ties each name to its
// value in the LOCALE constructor and in each CASE.
const char* const LOCALE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the four locale variables for its lifetime (an empty value unsets one) and
// leaves them as every test program starts: only LANG, at C.UTF-8.
class LOCALE {
public:
    // Arguments follow LOCALE_VARIABLES order. setenv's last argument 1 overwrites a value left by
    // an earlier test.
    LOCALE(const char* language, const char* all, const char* messages, const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i) {
            if (*values[i]) setenv(LOCALE_VARIABLES[i], values[i], 1);
            else unsetenv(LOCALE_VARIABLES[i]);
        }
    }
    // Does not restore the values found on construction. It always ends with only LANG set, so
    // later tests see the same starting environment however this one went.
    ~LOCALE() {
        for (const char* name : LOCALE_VARIABLES) unsetenv(name);
        setenv("LANG", "C.UTF-8", 1);
    }
};
}  // namespace

TEST(TextLanguage, TheLocaleVariablesChooseTheTable) {
    struct CASE {
        const char *language, *all, *messages, *lang;
        std::set<std::string> tables;  // the translations that load
        std::string chosen;
        std::vector<std::string> tried;
        std::string reason;
    };
    // The tables present in most cases. A case with a narrower set shows the fallback, as pt_BR
    // with only pt on offer.
    const std::set<std::string> usual = {"de", "fr", "pt", "pt_BR", "ru"};
    // Each case gives the four values in LOCALE_VARIABLES order, the tables that exist, the
    // language chosen (empty for English), every table tried in order, and the reason text. For
    // example, LANG de_AT.UTF-8@euro has codeset and modifier dropped, tries de_AT, finds none,
    // then tries the bare language de and chooses it.
    const CASE cases[] = {
        {"", "", "", "", usual, "", {}, "no locale variable is set"},
        {"", "", "", "de_DE.UTF-8", usual, "de", {"de_DE", "de"}, "LANG is de_DE.UTF-8"},
        {"", "", "", "de_AT.UTF-8@euro", usual, "de", {"de_AT", "de"}, "LANG is de_AT.UTF-8@euro"},
        {"", "", "", "pt_BR.UTF-8", usual, "pt_BR", {"pt_BR"}, "LANG is pt_BR.UTF-8"},
        {"", "", "", "pt_BR", {"pt"}, "pt", {"pt_BR", "pt"}, "LANG is pt_BR"},
        {"", "", "", "ru", usual, "ru", {"ru"}, "LANG is ru"},
        // LANGUAGE comes first and is a list of preferences, tried in order.
        {"it:fr:de", "", "", "ru_RU.UTF-8", usual, "fr", {"it", "fr"}, "LANGUAGE is it:fr:de"},
        {"de", "C", "", "", usual, "de", {"de"}, "LANGUAGE is de"},
        {"en_GB:de", "", "", "ru_RU.UTF-8", usual, "", {}, "LANGUAGE is en_GB:de"},
        {"::xx:", "", "", "ru_RU.UTF-8", usual, "ru", {"xx", "ru_RU", "ru"}, "LANG is ru_RU.UTF-8"},
        // Of the others only the first that is set counts.
        {"", "C", "", "de_DE.UTF-8", usual, "", {}, "LC_ALL is C"},
        {"", "", "ru_RU.UTF-8", "de_DE.UTF-8", usual, "ru", {"ru_RU", "ru"}, "LC_MESSAGES is ru_RU.UTF-8"},
        {"", "", "xx_YY.UTF-8", "de_DE.UTF-8", usual, "", {"xx_YY", "xx"}, "no table for LC_MESSAGES is xx_YY.UTF-8"},
        {"", "", "", "POSIX", usual, "", {}, "LANG is POSIX"},
        {"", "", "", "C.UTF-8", usual, "", {}, "LANG is C.UTF-8"},
        {"", "", "", "en_US.UTF-8", usual, "", {}, "LANG is en_US.UTF-8"},
        {"sv", "", "", "sv_SE.UTF-8", usual, "", {"sv", "sv_SE", "sv"},
         "no table for LANGUAGE is sv, LANG is sv_SE.UTF-8"},
        // A value is joined into a file name: nothing but a locale name gets there.
        {"../../etc/passwd:de/x", "", "", "../de", usual, "", {}, "no table for LANGUAGE is ../../etc/passwd:de/x, LANG is ../de"},
        {"", "", "", "De_de", usual, "", {}, "no table for LANG is De_de"},
    };
    // The rows also show English or C locales stop the search without probing anything. Empty
    // LANGUAGE entries are skipped, and LANG is still tried after the LANGUAGE list fails. Values
    // that are not plain locale names probe nothing at all.
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "|" + c.all + "|" + c.messages + "|" + c.lang);
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        std::vector<std::string> tried;
        // chooseTextTable is driven by two callbacks instead of the real environment and files.
        // One reads a variable; the other reports whether a table exists and records each probe,
        // so the exact order of lookups can be compared.
        const TEXT_TABLE_CHOICE choice = chooseTextTable(
            [&](const char* name) {
                for (int i = 0; i < 4; ++i)
                    if (std::string(name) == LOCALE_VARIABLES[i]) return std::string(values[i]);
                // Only the four locale variables may be read; asking for any other name fails the
                // case and is answered as unset.
                ADD_FAILURE() << "asked for " << name;
                return std::string();
            },
            [&](const std::string& language) {
                tried.push_back(language);
                // Existence comes only from the case's table set, so the probes do not depend on
                // any files on disk.
                return c.tables.count(language) > 0;
            });
        EXPECT_EQ(choice.language, c.chosen);
        EXPECT_EQ(tried, c.tried);
        // The reason is compared whole, so its wording is checked as well as the choice. This
        // includes naming both LANGUAGE and LANG when neither gave a table.
        EXPECT_EQ(choice.reason, c.reason);
    }
}

namespace {
// An English table and translations of it in a temporary Resources-like folder.
class TranslationTest : public ::testing::Test {
protected:
    // The temporary folder becomes current so loadTexts finds texts/ by relative path. The German
    // table overrides all three numbers with different ones, leaves one key empty, omits
    // only_english and adds only_german. That covers each merge rule checked below.
    void SetUp() override {
        fs::current_path(temp.fPath());
        test_support::fWriteFile(temp.fPath() / "texts/texts.xml",
                                 "<texts>"
                                 "<greeting text=\"Hello\"/>"
                                 "<only_english text=\"Only in English\"/>"
                                 "<left_empty text=\"Kept\"/>"
                                 "<with_name text=\"Delete %name?\"/>"
                                 "<price text=\"500\"/>"
                                 "<period text=\"0.75\"/>"
                                 "<negative text=\"-3\"/>"
                                 "</texts>");
        // A separate document that must load whatever language is chosen.
        test_support::fWriteFile(temp.fPath() / "texts/copyrights.xml", "<texts><copyright text=\"(c)\"/></texts>");
        test_support::fWriteFile(temp.fPath() / "texts/texts_de.xml",
                                 "<texts>"
                                 "<greeting text=\"Hallo\"/>"
                                 "<left_empty text=\"\"/>"
                                 "<with_name text=\"%name l\xC3\xB6schen?\"/>"
                                 "<price text=\"1\"/>"
                                 "<period text=\"9.5\"/>"
                                 "<negative text=\"7\"/>"
                                 "<only_german text=\"Nur auf Deutsch\"/>"
                                 "</texts>");
    }
    // The loaded documents are globals, reset here so one test's tables cannot answer the next
    // test's lookups.
    void TearDown() override {
        textsDocument.reset();
        copyrightsDocument.reset();
        translatedTextsDocument.reset();
    }
    test_support::TEMP_FOLDER temp;
    test_support::LOG_CAPTURE log;
};
}  // namespace

TEST_F(TranslationTest, TextsComeFromTheTranslationAndMissingOnesFromEnglish) {
    // Only LANG is set, so the choice comes from it.
    LOCALE locale("", "", "", "de_DE.UTF-8");
    loadTexts();
    // The log line names the chosen file and the reason; the test reads the choice from it.
    EXPECT_TRUE(log.fContains("Text table texts/texts_de.xml chosen: LANG is de_DE.UTF-8")) << log.fText();
    EXPECT_EQ(getText("greeting"), u"Hallo");
    // A UTF-16 key must give the same text as its UTF-8 form.
    EXPECT_EQ(getText(u"greeting"), u"Hallo");
    EXPECT_EQ(getTextUtf8("with_name"), "%name l\xC3\xB6schen?");
    EXPECT_EQ(getText("only_english"), u"Only in English") << "a key the translation lacks";
    EXPECT_EQ(getText("left_empty"), u"Kept") << "a key the translation leaves empty";
    EXPECT_EQ(getText("only_german"), u"Nur auf Deutsch");
    // A key in neither table, or the empty key, gives empty text.
    EXPECT_EQ(getText("no_such_key"), u"");
    EXPECT_EQ(getText(""), u"");
}

TEST_F(TranslationTest, NumbersAreAlwaysTheEnglishTables) {
    LOCALE locale("de", "", "", "");
    loadTexts();
    ASSERT_EQ(getText("greeting"), u"Hallo") << "the translation is in use";
    // German sets price to 1, period to 9.5 and negative to 7, yet the English 500, 0.75 and -3
    // come back. This holds for the number accessors and for getText of these keys.
    EXPECT_EQ(getTextInt("price"), 500);
    EXPECT_EQ(getText("price"), u"500") << "a number shown on screen is the one the game uses";
    EXPECT_FLOAT_EQ(getTextFloat("period"), 0.75f);
    EXPECT_EQ(getTextUtf8("period"), "0.75");
    EXPECT_EQ(getTextInt("negative"), -3);
    EXPECT_EQ(getText("negative"), u"-3");
}

TEST_F(TranslationTest, EnglishWhenNoTableFitsAndEachLoadChoosesAfresh) {
    {
        // German is loaded in its own scope, with its LOCALE undone at the closing brace. Each
        // case below must then replace the translation rather than add to it.
        LOCALE locale("", "", "", "de_DE.UTF-8");
        loadTexts();
        ASSERT_EQ(getText("greeting"), u"Hallo");
    }
    struct CASE {
        const char *language, *lang;
        std::string logLine;
    };
    // Each row is a different route to English: no variables, an unknown locale, a C locale, and a
    // LANGUAGE list whose first entry is English although German exists and LANG is German.
    const CASE cases[] = {
        {"", "", "Text table texts/texts.xml (English) chosen: no locale variable is set"},
        {"", "xx_YY.UTF-8", "Text table texts/texts.xml (English) chosen: no table for LANG is xx_YY.UTF-8"},
        {"", "C.UTF-8", "Text table texts/texts.xml (English) chosen: LANG is C.UTF-8"},
        {"en:de", "de_DE.UTF-8", "Text table texts/texts.xml (English) chosen: LANGUAGE is en:de"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.logLine);
        LOCALE locale(c.language, "", "", c.lang);
        loadTexts();
        EXPECT_TRUE(log.fContains(c.logLine)) << log.fText();
        EXPECT_EQ(getText("greeting"), u"Hello");
        // only_german is gone, showing the earlier German table was dropped on reload.
        EXPECT_EQ(getText("only_german"), u"");
        EXPECT_EQ(getTextFrom(copyrightsDocument, "copyright"), u"(c)");
    }
}

TEST_F(TranslationTest, ABrokenTranslationIsLoggedAndTheNextChoiceTaken) {
    // The French file is cut off mid-element and cannot parse; the Italian one parses but its root
    // is not texts. Both are logged with a reason and skipped, and the search goes on down the
    // LANGUAGE list to German.
    test_support::fWriteFile(temp.fPath() / "texts/texts_fr.xml", "<texts><greeting text=\"Bonjour\"");
    test_support::fWriteFile(temp.fPath() / "texts/texts_it.xml", "<testi><greeting text=\"Ciao\"/></testi>");
    LOCALE locale("fr:it:de", "", "", "");
    loadTexts();
    // Only the start of the line is checked for French, because the text inside the parenthesis is
    // not fixed here.
    EXPECT_TRUE(log.fContains("Text table texts/texts_fr.xml cannot be used (")) << log.fText();
    EXPECT_TRUE(log.fContains("Text table texts/texts_it.xml cannot be used (no texts element)")) << log.fText();
    EXPECT_TRUE(log.fContains("Text table texts/texts_de.xml chosen: LANGUAGE is fr:it:de")) << log.fText();
    EXPECT_EQ(getText("greeting"), u"Hallo");
}

// A translation that sets every number of the game's own English table to 1 (and
// names the shop in its own words) changes the shop's words but not its prices.
class TranslatedLevelScene : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        const fs::path texts = temp.fPath() / "language/texts";
        fs::create_directories(texts);
        const char* source = std::getenv("PINVALE_SOURCE_DIR");
        // The source root comes from an environment variable when set, otherwise from three
        // folders above this file.
        const fs::path root = source ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
        fs::copy_file(root / "Resources/texts/texts.xml", texts / "texts.xml");
        pugi::xml_document rogue;
        pugi::xml_node table = rogue.append_child("texts");
        // Keys come from the texts document loaded at this point, not from the copied file.
        for (pugi::xml_node entry : textsDocument.child("texts").children()) {
            if (!isTuningNumber(entry.attribute("text").value())) continue;
            tuningKeys.push_back(entry.name());
            table.append_child(entry.name()).append_attribute("text").set_value("1");
        }
        table.append_child("shop").append_attribute("text").set_value("Laden");
        // A failed save ends setup here, since nothing after it could use the table.
        ASSERT_TRUE(rogue.save_file((texts / "texts_xx.xml").c_str()));
        // The language folder becomes current and LANGUAGE names only xx, so the following
        // loadTexts picks this table.
        fs::current_path(temp.fPath() / "language");
        setenv("LANGUAGE", "xx", 1);
        loadTexts();
    }
    // Undone in reverse order of setup: the variable and translation go before the base fixture
    // tears down.
    void TearDown() override {
        unsetenv("LANGUAGE");
        translatedTextsDocument.reset();
        copyrightsDocument.reset();
        LevelSceneTest::TearDown();
    }
    // Every key whose English text isTuningNumber accepted, in document order; these are the
    // values the translation tries to override.
    std::vector<std::string> tuningKeys;
};

TEST_F(TranslatedLevelScene, ATranslationCannotChangeAPriceGoalOrPrize) {
    ASSERT_TRUE(log.fContains("Text table texts/texts_xx.xml chosen: LANGUAGE is xx")) << log.fText();
    // The numbers the game tunes itself by: prices, goals, points, prizes, bonus money.
    const std::set<std::string> expected = {"numberOfActionPointsToIncreaseMultiplier", "shop_price_joker",
                                            "junior_pack1_goal", "professional_pack12_goal", "trophy_24_prize",
                                            "bonus_card_XXX_money_bonus_value",
                                            "defaultTimeToDecreaseActionPointsByOnePoint"};
    // Guards the filter itself: known tuning keys must be among those found, so a filter matching
    // nothing cannot pass the loop below vacuously.
    for (const std::string& key : expected)
        EXPECT_NE(std::find(tuningKeys.begin(), tuningKeys.end(), key), tuningKeys.end()) << key;
    pugi::xml_document english;
    // The English file is read directly, giving the values each lookup must still return.
    ASSERT_TRUE(english.load_file("texts/texts.xml"));
    for (const std::string& key : tuningKeys) {
        SCOPED_TRACE(key);
        const pugi::xml_attribute value = english.child("texts").child(key.c_str()).attribute("text");
        // Each key is checked as integer, as real and as text against the English attribute.
        EXPECT_EQ(getTextInt(key), value.as_int());
        EXPECT_FLOAT_EQ(getTextFloat(key), value.as_float());
        EXPECT_EQ(getTextUtf8(key), value.as_string());
    }

    // Enough money for a joker at the English price.
    players[0].money = 5000;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    fClick(960, 622);  // the shop
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 1);
    auto* title = dynamic_cast<TC_GUI_WLABEL*>(scene->shopWindow->fFind(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fGetText(), u"Laden") << "the shop speaks the translation";
    const int32_t jokerPrice = english.child("texts").child("shop_price_joker").attribute("text").as_int();
    // A price above 1 is needed for the check to mean anything; at 1 the translated and English
    // values could not be told apart.
    ASSERT_GT(jokerPrice, 1);
    // The price label's id is 40 plus SHOP_JOKER; it must show the English price.
    auto* price = dynamic_cast<TC_GUI_WLABEL*>(scene->shopWindow->fFind(40 + SHOP_JOKER));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->fGetText(), numberToText(jokerPrice));
    fClick(657, 313);  // joker
    fSeconds(0.4f);
    fClick(304, 478);  // confirm
    fSeconds(0.4f);
    EXPECT_EQ(players[0].jokers, 1);
    // The purchase deducts the English price from 5000; a translated price of 1 would have left
    // 4999.
    EXPECT_EQ(players[0].money, 5000 - jokerPrice);
}
