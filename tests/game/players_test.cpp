/*
 * Tests how the players file is read into and written from the global player table (players,
 * numberOfPlayers, currentPlayer), all under StoreTest's saves folder. loadPlayers fills the table
 * from the file, clamping counts, ids and values. savePlayers writes the whole file, keeping an
 * unreadable file, or one with elements it passed over, aside first. The slot writers
 * (saveOptions, saveMoneyAndBonuses, saveTrophies, saveStatistics) rewrite one player's attributes
 * in the existing file, and only for a slot the file itself gave. The helpers build player
 * elements and fill slots with values that differ per slot, so a value in the wrong slot shows.
 */
#include <climits>
#include <algorithm>
#include <filesystem>

#include <pugixml.hpp>

#include "game/shell/TEXTS.h"
#include "store_fixture.h"

namespace fs = std::filesystem;
using test_support::fReadFile;

namespace {
// Builds one self-closing player element; `extra` is pasted in verbatim before "/>". currentBack
// is id + 10 (id 3 gives currentBack="13"), so a test can tell which element ended up in a slot.
std::string playerElement(int id, const std::string& name, const std::string& extra = "") {
    return "<player id=\"" + std::to_string(id) + "\" name=\"" + name + "\" currentBack=\"" + std::to_string(id + 10) +
           "\" " + extra + "/>";
}

// A player with a different, non-default value in every field.
PLAYER distinctPlayer(int32_t slot) {
    PLAYER p;
    // The name holds a non-ASCII letter, so a round trip also checks that such a name is written
    // and read back unchanged.
    p.name = u"N\u00e9o " + numberToText(slot);
    p.money = 1234 + slot;
    // Steps of 0.125 are exact in a float and keep both volumes inside 0 to 1 for slots 0 to 4:
    // slot 0 gives 0.25 and 0.75, slot 4 gives 0.75 and 0.25. Loading clamps anything outside that
    // range, so leaving it would break the round trip.
    p.soundVolume = 0.25f + 0.125f * slot;
    p.musicVolume = 0.75f - 0.125f * slot;
    p.isFullscreen = slot % 2 == 0;
    p.isMuteAll = slot % 2 == 1;
    p.currentBack = 11 - slot;
    p.currentCardType = slot % 3;
    p.additionalCardPlaces = slot;
    p.reshuffles = 20 + slot;
    p.jokers = 30 + slot;
    p.isShowedFirstHint = 5 + slot;
    p.isShowedHint29 = slot % 2 == 0;
    // Trophy k is set when (k + slot) is a multiple of 3, but never for 6 to 8, because those are
    // not stored. For slot 0 that gives 3, 9, 12, 15, 18, 21 and 24.
    for (int32_t k = 1; k <= TROPHY_COUNT; ++k) p.trophies[k - 1] = (k + slot) % 3 == 0 && (k < 6 || k > 8);
    p.packs300Junior = 40 + slot;
    p.packs300Professional = 50 + slot;
    p.reshufflesUsed = 60 + slot;
    p.jokersUsed = 70 + slot;
    return p;
}

// Compares field by field, using EXPECT_FLOAT_EQ for the volumes because they pass through text in
// the file.
void expectSamePlayer(const PLAYER& a, const PLAYER& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.money, b.money);
    EXPECT_FLOAT_EQ(a.soundVolume, b.soundVolume);
    EXPECT_FLOAT_EQ(a.musicVolume, b.musicVolume);
    EXPECT_EQ(a.isFullscreen, b.isFullscreen);
    EXPECT_EQ(a.isMuteAll, b.isMuteAll);
    EXPECT_EQ(a.currentBack, b.currentBack);
    EXPECT_EQ(a.currentCardType, b.currentCardType);
    EXPECT_EQ(a.additionalCardPlaces, b.additionalCardPlaces);
    EXPECT_EQ(a.reshuffles, b.reshuffles);
    EXPECT_EQ(a.jokers, b.jokers);
    EXPECT_EQ(a.isShowedFirstHint, b.isShowedFirstHint);
    EXPECT_EQ(a.isShowedHint29, b.isShowedHint29);
    EXPECT_EQ(a.trophies, b.trophies);
    EXPECT_EQ(a.packs300Junior, b.packs300Junior);
    EXPECT_EQ(a.packs300Professional, b.packs300Professional);
    EXPECT_EQ(a.reshufflesUsed, b.reshufflesUsed);
    EXPECT_EQ(a.jokersUsed, b.jokersUsed);
}

// Only slots 0 to count - 1 are refilled; the slots above keep whatever they held before.
void fillPlayers(int32_t count) {
    numberOfPlayers = count;
    for (int32_t slot = 0; slot < count; ++slot) players[slot] = distinctPlayer(slot);
}
}  // namespace

// How the header and the order of the player elements decide what is read.
TEST_F(StoreTest, LoadPlayersCountsClampsAndStops) {
    // number and current are the numberOfPlayers and currentPlayer expected after loading.
    struct CASE {
        const char* what;
        std::string file;
        int32_t number, current;
        std::vector<int32_t> filledSlots;  // slots whose name was read
    };
    // Seven elements with ids 0 to 6, two more than the first case shows being loaded.
    std::string seven;
    for (int id = 0; id < 7; ++id) seven += playerElement(id, "P" + std::to_string(id));
    // Worked cases: a count of 7 is clamped to 5, and current 6 to 4, the last loaded slot. Count
    // 2 with current 4 gives current 1. A negative or non-numeric count is taken from the
    // elements: seven elements give 5, two give 2. A wrong root or a truncated file gives 0
    // players and no slot.
    const CASE cases[] = {
        {"seven players load as five", "<players numberOfPlayers=\"7\" currentPlayer=\"6\">" + seven + "</players>", 5, 4,
         {0, 1, 2, 3, 4}},
        {"current player clamped", "<players numberOfPlayers=\"2\" currentPlayer=\"4\">" + seven + "</players>", 2, 1,
         {0, 1}},
        {"an id not below the count is passed over, not the end of reading",
         "<players numberOfPlayers=\"3\" currentPlayer=\"0\">" + playerElement(0, "A") + playerElement(3, "B") +
             playerElement(1, "C") + "</players>",
         3, 0, {0, 1}},
        {"ids in any order", "<players numberOfPlayers=\"2\" currentPlayer=\"1\">" + playerElement(1, "B") +
                                 playerElement(0, "A") + "</players>",
         2, 1, {0, 1}},
        {"a negative count is taken from the elements",
         "<players numberOfPlayers=\"-3\" currentPlayer=\"-2\">" + seven + "</players>", 5, 0, {0, 1, 2, 3, 4}},
        {"negative current with players", "<players numberOfPlayers=\"2\" currentPlayer=\"-1\">" + seven + "</players>",
         2, 0, {0, 1}},
        {"a negative id is no slot", "<players numberOfPlayers=\"2\" currentPlayer=\"0\">" + playerElement(-1, "X") +
                                         playerElement(1, "B") + "</players>",
         2, 0, {1}},
        {"no players", "<players numberOfPlayers=\"0\" currentPlayer=\"3\">" + seven + "</players>", 0, 0, {}},
        {"a count that is no number is taken from the elements",
         "<players numberOfPlayers=\"two\" currentPlayer=\"x\">" + playerElement(0, "A") + playerElement(1, "B") +
             "</players>",
         2, 0, {0, 1}},
        {"the first of two elements with one id is read",
         "<players numberOfPlayers=\"2\" currentPlayer=\"0\">" + playerElement(0, "A") +
             "<player id=\"0\" name=\"copy\" currentBack=\"99\"/>" + playerElement(1, "B") + "</players>",
         2, 0, {0, 1}},
        {"wrong root", "<gamers numberOfPlayers=\"2\">" + seven + "</gamers>", 0, 0, {}},
        {"truncated file", "<players numberOfPlayers=\"2\" currentPlayer=\"1\"><player id=\"0\" name=\"A\"/><pla", 0, 0,
         {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, so a slot can only be filled by this case's file.
        players.fill(PLAYER{});
        // Slot 4 is given a name beforehand. In every case whose file does not give slot 4, it
        // must read back empty, which shows that loading clears slots it does not fill.
        players[4].name = u"left over";
        writePlayersFile(c.file);
        loadPlayers();
        EXPECT_EQ(numberOfPlayers, c.number);
        EXPECT_EQ(currentPlayer, c.current);
        for (int32_t slot = 0; slot < MAX_PLAYERS; ++slot) {
            bool filled = std::find(c.filledSlots.begin(), c.filledSlots.end(), slot) != c.filledSlots.end();
            // A slot counts as filled exactly when its name is non-empty.
            EXPECT_EQ(!players[slot].name.empty(), filled) << "slot " << slot;
            if (filled) {
                // currentBack tells which element filled the slot. In the duplicate-id case the
                // copy carries 99, so 10 shows the first element with id 0 was kept.
                EXPECT_EQ(players[slot].currentBack, slot + 10) << "slot " << slot;
            }
        }
    }
}

TEST_F(StoreTest, LoadPlayersValueForms) {
    // One file exercises many value forms. money is UINT32_MAX. A volume reads "loud". The flags
    // read "yes", "T" and "Y". jokers reads "x7". Player 0's name is empty, player 1's name is
    // UTF-8 and player 2 has no name at all.
    writePlayersFile(
        "<?xml version=\"1.0\"?><players numberOfPlayers=\"3\" currentPlayer=\"0\">"
        "<player id=\"0\" name=\"\" money=\"4294967295\" soundVolume=\"0.3\" musicVolume=\"loud\" isFullscreen=\"yes\" "
        "isMuteAll=\"T\" isShowedHint29=\"0\" jokers=\"x7\" reshuffles=\"12\">"
        "<trophies gameWasPassedOnJuniorLevel=\"1\" wasStrike=\"true\" allPlacesForBonusCardsWereBought=\"Y\"/>"
        "<statistics numberOfUsageOfBonusJoker=\"9\"/></player>"
        "<player id=\"1\" name=\"\xC3\x89lise\"/>"
        "<player id=\"2\"><trophies/></player>"
        "</players>");
    loadPlayers();
    const PLAYER& p = players[0];
    EXPECT_EQ(p.name, u"Player") << "an empty name reads as Player";
    // 4294967295 does not fit an int32_t, so it is clamped to INT32_MAX rather than wrapping to
    // -1.
    EXPECT_EQ(p.money, INT32_MAX) << "money is stored unsigned; past what the game can reach it is clamped";
    EXPECT_FLOAT_EQ(p.soundVolume, 0.3f);
    EXPECT_FLOAT_EQ(p.musicVolume, 0.0f);
    EXPECT_TRUE(p.isFullscreen);
    EXPECT_TRUE(p.isMuteAll);
    EXPECT_FALSE(p.isShowedHint29);
    // "x7" does not start with a digit, so it reads as 0; it does not read as 7.
    EXPECT_EQ(p.jokers, 0);
    EXPECT_EQ(p.reshuffles, 12);
    // The trophy attributes gameWasPassedOnJuniorLevel, wasStrike and
    // allPlacesForBonusCardsWereBought read as trophies 1, 9 and 24. Trophy 2 is absent, so it
    // reads false.
    EXPECT_TRUE(getTrophy(1));
    EXPECT_TRUE(getTrophy(9));
    EXPECT_TRUE(getTrophy(24));
    EXPECT_FALSE(getTrophy(2));
    // Under statistics, numberOfUsageOfBonusJoker fills jokersUsed. The missing reshuffle count
    // stays at 0.
    EXPECT_EQ(p.jokersUsed, 9);
    EXPECT_EQ(p.reshufflesUsed, 0);
    EXPECT_EQ(players[1].name, u"\u00c9lise");
    EXPECT_EQ(players[2].name, u"Player") << "a missing name reads as Player too";
}

// Volumes go to the audio library as they are read: anything but a number from 0
// to 1 is clamped (a value that is no number at all becomes the default half),
// and "nan" or "inf" never reaches the file again.
TEST_F(StoreTest, VolumesOutsideZeroToOneAreClampedOnReading) {
    // The same text is used for both volumes. logged says whether the load must write a log line
    // naming soundVolume.
    struct CASE {
        const char* text;
        float expected;
        bool logged;
    };
    // Worked values: NaN in either sign reads as the default 0.5. inf and 1e39, which overflows a
    // float, read as 1. -inf and -0.25 read as 0. Each of these is logged. "loud" reads as 0
    // without a log line.
    const CASE cases[] = {
        {"0.3", 0.3f, false}, {"1", 1.0f, false},   {"0", 0.0f, false},    {"nan", 0.5f, true},
        {"-nan", 0.5f, true}, {"inf", 1.0f, true},  {"-inf", 0.0f, true},  {"1e39", 1.0f, true},
        {"1.5", 1.0f, true},  {"-0.25", 0.0f, true}, {"loud", 0.0f, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        writePlayersFile(std::string("<players numberOfPlayers=\"1\"><player id=\"0\" name=\"A\" soundVolume=\"") +
                         c.text + "\" musicVolume=\"" + c.text + "\"/></players>");
        // The capture is made per case, so fContains only sees what this case's load logged.
        test_support::LOG_CAPTURE capture;
        loadPlayers();
        EXPECT_FLOAT_EQ(players[0].soundVolume, c.expected);
        EXPECT_FLOAT_EQ(players[0].musicVolume, c.expected);
        EXPECT_EQ(capture.fContains("soundVolume"), c.logged) << capture.fText();
        // Both saveOptions and savePlayers write the file. Neither may write "nan" or "inf", and
        // reading the file back must give the same clamped value, so the clamped value is what
        // gets stored.
        saveOptions(0);
        savePlayers();
        const std::string text = fReadFile(playersFile());
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        loadPlayers();
        EXPECT_FLOAT_EQ(players[0].soundVolume, c.expected);
    }
}

// Player elements the reader passed over (beyond the count, duplicates, ids that
// name no slot) are kept in a file aside before savePlayers writes the new one,
// and the slot writers never write over a slot the file did not give.
TEST_F(StoreTest, PlayersThatWereNotReadAreNeverWrittenOver) {
    // With a count of 1, only the first element is read. The element with id 1 is beyond the
    // count, and the second element with id 0 is a duplicate; both are passed over and each is
    // logged.
    const std::string file = "<players numberOfPlayers=\"1\" currentPlayer=\"0\">" + playerElement(0, "A") +
                             playerElement(1, "Beyond") + playerElement(0, "Copy") + "</players>";
    writePlayersFile(file);
    loadPlayers();
    ASSERT_EQ(numberOfPlayers, 1);
    EXPECT_TRUE(log.fContains("second player element with id 0"));
    EXPECT_TRUE(log.fContains("player 1 is beyond numberOfPlayers 1"));

    // Slot 1 holds nothing from the file; even with the count raised in memory the
    // slot writers leave its element alone until savePlayers has written it.
    numberOfPlayers = 2;
    // Raising the count in memory does not make slot 1 writable. Every slot writer must leave the
    // file byte for byte as it was.
    players[1] = distinctPlayer(1);
    for (auto writer : {saveOptions, saveMoneyAndBonuses, saveTrophies, saveStatistics}) writer(1);
    EXPECT_EQ(fReadFile(playersFile()), file);

    // savePlayers first copies the old file, with the passed-over elements, to
    // players.xml.unread-players, then writes the new file.
    savePlayers();
    EXPECT_EQ(savesListing(), (std::vector<std::string>{"players.xml", "players.xml.unread-players"}));
    EXPECT_EQ(fReadFile(saves() / "players.xml.unread-players"), file);
    // Once written by savePlayers, the slot is the game's own: the writers update it.
    players[1].jokers = 41;
    // Now that savePlayers has written slot 1, the writer stores 41 and a reload sees it.
    saveMoneyAndBonuses(1);
    loadPlayers();
    EXPECT_EQ(players[1].jokers, 41);
    // A file the game wrote itself is never kept aside again.
    savePlayers();
    EXPECT_EQ(savesListing().size(), 2u);
}

TEST_F(StoreTest, TrophiesSixToEightAreNeverStored) {
    // Player 1 is current, so setTrophy sets every trophy on slot 1. After the round trip,
    // trophies 6 to 8 read false.
    fillPlayers(2);
    currentPlayer = 1;
    for (int32_t k = 1; k <= TROPHY_COUNT; ++k) setTrophy(k);
    savePlayers();
    loadPlayers();
    for (int32_t k = 1; k <= TROPHY_COUNT; ++k) EXPECT_EQ(getTrophy(k), k < 6 || k > 8) << "trophy " << k;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(playersFile().c_str()));
    // child("player") is the first element, slot 0. Its trophies element has 21 attributes (24
    // minus 6 to 8), although only some of its trophies are set. So every stored trophy is written
    // whether it is true or false.
    pugi::xml_node trophies = document.child("players").child("player").child("trophies");
    EXPECT_EQ(std::distance(trophies.attributes_begin(), trophies.attributes_end()), 21);
}

TEST_F(StoreTest, TrophyFlagAccessOutsideOneToTwentyFour) {
    fillPlayers(1);
    players[0].trophies.fill(false);
    // Numbers outside 1 to 24 are ignored by setTrophy and read false from getTrophy. The whole
    // array must still be false afterwards.
    for (int32_t k : {0, -1, 25, 1000}) {
        setTrophy(k);
        EXPECT_FALSE(getTrophy(k));
    }
    EXPECT_EQ(players[0].trophies, decltype(players[0].trophies){});
    setTrophy(24);
    // Trophy k is kept at index k - 1, so trophy 24 is index 23.
    EXPECT_TRUE(players[0].trophies[23]);
    clearTrophies(0);
    EXPECT_FALSE(getTrophy(24));
    clearTrophies(7);  // no such slot: nothing happens
}

TEST_F(StoreTest, SavePlayersRoundTripKeepsEveryFieldOfEveryPlayer) {
    // Each count ends with the last slot as current. Memory is then emptied, so every value
    // checked can only have come from the file.
    for (int32_t count : {1, 3, 5}) {
        SCOPED_TRACE(count);
        fillPlayers(count);
        currentPlayer = count - 1;
        std::array<PLAYER, MAX_PLAYERS> written = players;
        savePlayers();
        players.fill(PLAYER{});
        numberOfPlayers = 0;
        currentPlayer = 0;
        loadPlayers();
        EXPECT_EQ(numberOfPlayers, count);
        EXPECT_EQ(currentPlayer, count - 1);
        for (int32_t slot = 0; slot < count; ++slot) {
            SCOPED_TRACE(slot);
            expectSamePlayer(players[slot], written[slot]);
        }
    }
    // The log line records the current player at save time; the last count, 5, leaves 4.
    EXPECT_TRUE(log.fContains("\ncurrentPlayer (savePlayers()): 4"));
}

TEST_F(StoreTest, SavePlayersFileForm) {
    numberOfPlayers = 1;
    players[0] = distinctPlayer(0);
    // The name is cleared to show that an empty name is written as Player and also written back
    // into the slot.
    players[0].name.clear();
    players[0].soundVolume = 0.5f;
    savePlayers();
    EXPECT_EQ(players[0].name, u"Player") << "an empty name is stored into the slot first";
    std::string text = fReadFile(playersFile());
    // rfind with position 0 only matches at the start, so this checks the exact opening of the
    // file: the declaration, the tab indentation and the attribute order.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<players numberOfPlayers=\"1\" currentPlayer=\"0\">\n\t<player id=\"0\" "
                         "name=\"Player\" money=\"1234\" soundVolume=\"0.5\" musicVolume=\"0.75\" isFullscreen=\"true\" "
                         "isMuteAll=\"false\" currentBack=\"11\" currentCardType=\"0\"",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\n\t\t<trophies gameWasPassedOnJuniorLevel="), std::string::npos) << text;
    // 40, 50, 60 and 70 are slot 0's packs300Junior, packs300Professional, reshufflesUsed and
    // jokersUsed from distinctPlayer.
    EXPECT_NE(text.find("\n\t\t<statistics numberOfPacksCompletedWithResult300_juniorMode=\"40\" "
                        "numberOfPacksCompletedWithResult300_professionalMode=\"50\" "
                        "numberOfUsageOfBonusReshuffle=\"60\" numberOfUsageOfBonusJoker=\"70\" />"),
              std::string::npos)
        << text;
}

// Each slot writer changes its own attributes of its own player and nothing else.
TEST_F(StoreTest, SlotWritersUpdateOnlyTheirAttributes) {
    // change edits slot 1 in memory and writer stores slot 1. expect then compares the reread slot
    // with both the changed and the original player, to tell written fields from untouched ones.
    struct CASE {
        const char* what;
        void (*writer)(int32_t);
        void (*change)(PLAYER&);
        void (*expect)(const PLAYER& reread, const PLAYER& changed, const PLAYER& original);
    };
    // Each case also changes fields outside its writer (jokers, money and name for options;
    // currentBack for money), and these must read back as the original values.
    const CASE cases[] = {
        {"options", saveOptions,
         [](PLAYER& p) {
             p.soundVolume = 0.125f;
             p.isFullscreen = !p.isFullscreen;
             p.currentCardType = 2;
             p.jokers = 99;
             p.money = 5;
             p.name = u"renamed";
         },
         [](const PLAYER& r, const PLAYER& c, const PLAYER& o) {
             EXPECT_FLOAT_EQ(r.soundVolume, 0.125f);
             EXPECT_EQ(r.isFullscreen, c.isFullscreen);
             EXPECT_EQ(r.currentCardType, 2);
             EXPECT_EQ(r.jokers, o.jokers) << "jokers are bought with money and saved only with it";
             EXPECT_EQ(r.money, o.money) << "money is not an option";
             EXPECT_EQ(r.name, o.name);
         }},
        {"money and bonuses", saveMoneyAndBonuses,
         [](PLAYER& p) {
             p.money = 777;
             p.reshuffles = 1;
             p.jokers = 0;
             p.additionalCardPlaces = 3;
             p.currentBack = 3;
         },
         [](const PLAYER& r, const PLAYER&, const PLAYER& o) {
             EXPECT_EQ(r.money, 777);
             EXPECT_EQ(r.additionalCardPlaces, 3);
             EXPECT_EQ(r.reshuffles, 1);
             EXPECT_EQ(r.jokers, 0);
             EXPECT_EQ(r.currentBack, o.currentBack);
         }},
        {"trophies", saveTrophies, [](PLAYER& p) { p.trophies.fill(true); },
         [](const PLAYER& r, const PLAYER&, const PLAYER&) {
             for (int32_t k = 1; k <= TROPHY_COUNT; ++k) EXPECT_EQ(r.trophies[k - 1], k < 6 || k > 8) << k;
         }},
        {"statistics", saveStatistics,
         [](PLAYER& p) {
             p.jokersUsed = 123;
             p.packs300Junior = 6;
             p.money = 1;
         },
         [](const PLAYER& r, const PLAYER&, const PLAYER& o) {
             EXPECT_EQ(r.jokersUsed, 123);
             EXPECT_EQ(r.packs300Junior, 6);
             EXPECT_EQ(r.money, o.money);
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly saved file of three players, so one case's writes do not
        // leak into the next.
        fillPlayers(3);
        savePlayers();
        const std::array<PLAYER, MAX_PLAYERS> original = players;
        c.change(players[1]);
        const PLAYER changed = players[1];
        c.writer(1);
        loadPlayers();
        c.expect(players[1], changed, original[1]);
        // The neighbouring slots 0 and 2 must come back exactly as saved.
        expectSamePlayer(players[0], original[0]);
        expectSamePlayer(players[2], original[2]);
    }
    // saveStatistics writes a line naming trophies, and this checks for that line.
    EXPECT_TRUE(log.fContains("\nsave statistics for trophies"));
}

TEST_F(StoreTest, SlotWritersCreateMissingChildrenAndFillEmptyAttributes) {
    // soundVolume is present but empty, and there are no trophies or statistics children. The
    // writers must fill the attribute and create the children.
    writePlayersFile("<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"A\" soundVolume=\"\"/></players>");
    loadPlayers();
    players[0].soundVolume = 0.25f;
    players[0].trophies[8] = true;
    players[0].jokersUsed = 4;
    saveOptions(0);
    saveTrophies(0);
    saveStatistics(0);
    loadPlayers();
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.25f) << "an empty attribute is overwritten, not shadowed";
    EXPECT_TRUE(players[0].trophies[8]);
    EXPECT_EQ(players[0].jokersUsed, 4);
    const std::string text = fReadFile(playersFile());
    // Searching again from just past the first match finds no second soundVolume, so the empty
    // attribute was overwritten and no duplicate was added.
    EXPECT_EQ(text.find("soundVolume", text.find("soundVolume") + 1), std::string::npos) << text;
}

// A file with elements the game does not know (within the bounds) is read, and the
// slot writers write back only the game's own elements: no comment, text or
// unknown element is carried along.
TEST_F(StoreTest, SlotWritersWriteBackOnlyTheGamesOwnElements) {
    // The file has a comment, stray text, an unknown element with nested children, unknown
    // children inside player and trophies, and a second element after the root.
    writePlayersFile(
        "<!-- note --><players numberOfPlayers=\"1\" currentPlayer=\"0\">text<extra><a><b/></a></extra>"
        "<player id=\"0\" name=\"A\" jokers=\"5\"><x/><trophies wasStrike=\"true\"><y/></trophies>words</player>"
        "</players><second/>");
    loadPlayers();
    ASSERT_EQ(players[0].jokers, 5);
    saveOptions(0);
    const std::string text = fReadFile(playersFile());
    // None of the foreign content may survive saveOptions. The reload after it shows that jokers
    // and wasStrike (trophy 9) still came through.
    for (const char* foreign : {"note", "text", "extra", "<x", "<y", "words", "second"})
        EXPECT_EQ(text.find(foreign), std::string::npos) << foreign << " in\n" << text;
    loadPlayers();
    EXPECT_EQ(players[0].jokers, 5);
    EXPECT_TRUE(players[0].trophies[8]);
}

TEST_F(StoreTest, SlotWritersSkipPlayersTheFileDoesNotHold) {
    // There are two cases: no file at all, and a file holding only player 0. Slot 1, slot -1 and
    // slot 5 are absent from both.
    for (const char* file : {"", "<players numberOfPlayers=\"1\"><player id=\"0\" name=\"A\"/></players>"}) {
        SCOPED_TRACE(file);
        fs::remove(playersFile());
        if (*file) writePlayersFile(file);
        const std::string before = *file ? fReadFile(playersFile()) : "";
        numberOfPlayers = 2;
        players[1] = distinctPlayer(1);
        for (auto writer : {saveOptions, saveMoneyAndBonuses, saveTrophies, saveStatistics}) writer(1);
        for (int32_t slot : {-1, 5}) saveOptions(slot);
        // With no file, the writers must not create one; with a file, they must leave it
        // unchanged.
        EXPECT_EQ(fs::exists(playersFile()), *file != 0);
        if (*file) {
            EXPECT_EQ(fReadFile(playersFile()), before);
        }
    }
}

TEST_F(StoreTest, SandboxWritesNothingButSavePlayersStillWrites) {
    fillPlayers(2);
    savePlayers();
    const std::string before = fReadFile(playersFile());
    // In sandbox mode all four writers write nothing and log nothing. savePlayers still writes, so
    // a player added during sandbox play is kept.
    sandboxMode = true;
    players[0].money = 1;
    players[0].soundVolume = 0.0f;
    players[0].trophies.fill(true);
    players[0].jokersUsed = 1000;
    for (auto writer : {saveOptions, saveMoneyAndBonuses, saveTrophies, saveStatistics}) writer(0);
    EXPECT_EQ(fReadFile(playersFile()), before);
    EXPECT_FALSE(log.fContains("save statistics for trophies"));

    numberOfPlayers = 3;  // a player added during sandbox play
    players[2] = distinctPlayer(2);
    savePlayers();
    EXPECT_NE(fReadFile(playersFile()), before);
    loadPlayers();
    EXPECT_EQ(numberOfPlayers, 3);
}

TEST_F(StoreTest, FirstRunDefaults) {
    players[0] = distinctPlayer(0);
    currentPlayer = 3;
    // Slot 0 goes back to the PLAYER defaults except for the fields set below, and currentPlayer
    // goes to 0.
    applyFirstRunDefaults();
    EXPECT_EQ(currentPlayer, 0);
    PLAYER expected;
    expected.isFullscreen = true;
    expected.isMuteAll = true;
    expected.soundVolume = 0.5f;
    expected.musicVolume = 0.5f;
    expected.reshuffles = 2;
    expected.jokers = 3;
    expectSamePlayer(players[0], expected);
}

// A players file that does not parse counts as empty, and is kept beside the new one
// before anything is written over it.
TEST_F(StoreTest, UnreadablePlayersFileIsKeptAsideBeforeItIsOverwritten) {
    // A truncated file, bytes that are not XML, and an empty file. Each one loads as 0 players.
    const std::string broken[] = {
        "<players numberOfPlayers=\"2\" currentPlayer=\"1\"><player id=\"0\" name=\"Ann\" money=\"900\"/><player id=\"1\" na",
        "\x01\x02 not xml at all",
        "",
    };
    for (const std::string& content : broken) {
        SCOPED_TRACE(content);
        // The saves folder is emptied per case so that the aside file is always the plain name,
        // not a numbered one.
        for (const auto& name : savesListing()) fs::remove(saves() / name);
        writePlayersFile(content);
        loadPlayers();
        EXPECT_EQ(numberOfPlayers, 0);
        fillPlayers(1);
        saveOptions(0);  // finds nobody in an unreadable file: writes nothing
        EXPECT_EQ(fReadFile(playersFile()), content);
        savePlayers();
        // savePlayers copies the unparsable content to players.xml.unreadable before it writes the
        // new file. The reload then finds the one player that was written.
        EXPECT_EQ(savesListing(), (std::vector<std::string>{"players.xml", "players.xml.unreadable"}));
        EXPECT_EQ(fReadFile(saves() / "players.xml.unreadable"), content);
        EXPECT_TRUE(log.fContains("players.xml kept as "));
        loadPlayers();
        EXPECT_EQ(numberOfPlayers, 1);
    }
    // A second unreadable file does not replace the first one kept aside.
    writePlayersFile("<broken");
    savePlayers();
    EXPECT_EQ(fReadFile(saves() / "players.xml.unreadable"), "");
    EXPECT_EQ(fReadFile(saves() / "players.xml.unreadable-2"), "<broken");
}

// A save that fails half-way (a full disk, simulated) leaves the old file whole and
// no temporary file behind.
TEST_F(StoreTest, InterruptedSaveLeavesTheOldFileIntact) {
    fillPlayers(3);
    savePlayers();
    const std::string before = fReadFile(playersFile());
    struct CASE {
        const char* what;
        void (*save)();
    };
    const CASE cases[] = {
        {"savePlayers", [] { savePlayers(); }},
        {"saveOptions", [] { saveOptions(1); }},
        {"saveMoneyAndBonuses", [] { saveMoneyAndBonuses(1); }},
    };
    for (const CASE& c : cases) {
        // The save fails after 0 bytes and after 40 bytes. In both cases the old file stays whole
        // and no temporary file is left in the folder.
        for (int64_t after : {0, 40}) {
            SCOPED_TRACE(std::string(c.what) + " fails after " + std::to_string(after) + " bytes");
            players[1].money = 5;
            players[1].soundVolume = 0.0f;
            // The fault is armed anew for each attempt, because one failing save uses it up.
            setSaveFaultForTesting(after);
            c.save();
            EXPECT_EQ(fReadFile(playersFile()), before);
            EXPECT_EQ(savesListing(), std::vector<std::string>{"players.xml"});
            EXPECT_TRUE(log.fContains("Cannot save " + playersFile().string()));
        }
    }
    savePlayers();  // the fault is used up: the next save goes through
    EXPECT_NE(fReadFile(playersFile()), before);
}

// The window's size is kept beside the player's options as one attribute; files
// from before it was kept, and values that are no window size, read as none.
TEST_F(StoreTest, WindowSizeIsKeptBesideTheOptions) {
    struct CASE {
        const char* attribute;  // null: no attribute at all
        int32_t width, height;
        bool logged;
    };
    // Worked cases: "WxH" with both parts reads as given. Forms with a missing part, an extra part
    // or a non-number are rejected. 10x10 is too small, 99999 is too wide and a negative width is
    // rejected too. Every rejected value is logged and reads as 0x0. A missing attribute also
    // reads as 0x0, but without a log line.
    const CASE cases[] = {
        {"2048x1536", 2048, 1536, false}, {nullptr, 0, 0, false},      {"1500x900", 1500, 900, false},
        {"big", 0, 0, true},              {"2048x", 0, 0, true},       {"2048x1536x2", 0, 0, true},
        {"10x10", 0, 0, true},            {"99999x1536", 0, 0, true},  {"-2048x1536", 0, 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.attribute ? c.attribute : "(none)");
        std::string attribute = c.attribute ? std::string(" windowSize=\"") + c.attribute + "\"" : "";
        writePlayersFile("<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
                         "isFullscreen=\"false\"" + attribute + "/></players>");
        loadPlayers();
        EXPECT_EQ(players[0].windowWidth, c.width);
        EXPECT_EQ(players[0].windowHeight, c.height);
        // When there is no attribute, the text looked for has empty quotes, and it must not appear
        // in the log.
        EXPECT_EQ(log.fContains("windowSize \"" + std::string(c.attribute ? c.attribute : "") + "\" is no window size"),
                  c.logged);
        EXPECT_FALSE(players[0].isFullscreen) << "the other options read as before";

        // Saved with the options: a known size is written, an unknown one leaves the
        // file as an older game wrote it.
        saveOptions(0);
        const std::string text = fReadFile(playersFile());
        // Only a size read as known (width above 0) is written back. For an unknown size,
        // saveOptions writes no windowSize at all.
        const bool known = c.width > 0;
        EXPECT_EQ(text.find("windowSize=\"" + std::to_string(c.width) + "x" + std::to_string(c.height) + "\"") !=
                      std::string::npos,
                  known)
            << text;
    }
    // A size set in memory survives a full savePlayers and loadPlayers round trip.
    players[0].windowWidth = 1600;
    players[0].windowHeight = 1200;
    savePlayers();
    players.fill(PLAYER{});
    loadPlayers();
    EXPECT_EQ(players[0].windowWidth, 1600);
    EXPECT_EQ(players[0].windowHeight, 1200);
}
