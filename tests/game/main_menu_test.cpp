// The main menu as a player meets it: started by the real start-up from the built
// installation, clicked and typed at through the input state.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <pugixml.hpp>

#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/WINDOW_CHANGE_PLAYER.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "running_game_fixture.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

class MainMenuTest : public RunningGameTest {
protected:
    // Writes players.xml with count and current as root attributes around the given player
    // elements. Neither is checked against the inner elements, so a test can hand over a file that
    // breaks the rules, such as seven players with current -3. It is called before fStartGame so
    // that start-up reads it.
    void fWithPlayers(const std::string& inner, int count, int current = 0) {
        fWriteSave("players.xml", "<players numberOfPlayers=\"" + std::to_string(count) + "\" currentPlayer=\"" +
                                      std::to_string(current) + "\">" + inner + "</players>");
    }
    std::u16string fNameLabel() { return fMenu()->playerNameLabel->fGetText(); }
    pugi::xml_document fPlayersFile() {
        pugi::xml_document document;
        // Reloads from disk on each call, so a test sees what the game last wrote. A missing file
        // leaves an empty document whose child lookups give empty nodes and empty attribute
        // values.
        document.load_file((saves() / "players.xml").c_str());
        return document;
    }
    int fSounds(int32_t slot) {
        // Counts every entry of this slot the menu recorded so far. The count is a running total,
        // for example one error sound more for each refused name.
        auto& played = fMenu()->soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), slot));
    }
    // Names a new player in the add-player dialog, already open.
    void fNamePlayer(const std::u16string& name) {
        // The first settle lets the dialog finish opening before typing, and the click is the
        // dialog's OK. The last settle lets it close or, on a refused name, stay open with its
        // error.
        fSettle();
        fType(name);
        fClick(304, 478);
        fSettle();
    }
};

// Where each menu button rests and what it leads to.
struct MENU_ROUTE {
    // Used only as the SCOPED_TRACE label.
    const char* button;
    int x, y;
    // The window's openCode. The menu's windowState is code plus one while opening, code while
    // open and code plus two while closing: for help that is 8, 7 and 9.
    int32_t windowOpenCode;
    // The point of the window's own close control.
    int closeX, closeY;
};
// The routing test walks these rows in order, closing each window before it clicks the next
// button.
const MENU_ROUTE routes[] = {
    {"options", 703, 677, 4, 874, 625},  {"player", 514, 674, 1, 688, 628},
    {"help", 136, 677, 7, 688, 628},     {"trophies", 325, 676, 10, 883, 628},
    {"play", 515, 418, 13, 883, 643},
};

}  // namespace

// With no players file, start-up ends in the menu with the add-player dialog sliding in while the
// menu is still entering. Settling finishes both and gives the name field the keyboard.
TEST_F(MainMenuTest, FirstRunAsksForANameThatCannotBeSkipped) {
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr) << "start-up ends in the main menu";
    EXPECT_TRUE(scenesStarted);
    EXPECT_TRUE(tcGAME->fullscreen) << "the very first start is full screen";
    EXPECT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    EXPECT_EQ(menu->dialogState, DIALOG_OPENING);
    EXPECT_EQ(menu->menuState, MENU_ENTERING);
    fSettle();
    EXPECT_EQ(menu->menuState, MENU_IDLE);
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    EXPECT_TRUE(menu->nameField->focused);

    // Cancel does nothing; OK with nothing typed keeps the dialog and says why.
    fClick(686, 478);
    // The dialog stays open after Cancel, so the first player cannot be skipped.
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    // OK on the empty field refuses the name: numberOfPlayers stays 0 and no players file is
    // written.
    fClick(304, 478);
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    EXPECT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    EXPECT_EQ(menu->dialogError->fGetText(), getText("player_name_empty"));
    EXPECT_EQ(numberOfPlayers, 0);
    EXPECT_FALSE(fs::exists(saves() / "players.xml"));

    // A capital with Shift, a letter of another script.
    tcINPUT->fKeyDown(16);
    // This key arrives while Shift is held, so the field takes it as 'Z'. Releasing Shift
    // afterwards keeps the later letters lower case.
    fKey('Z', u"z");
    tcINPUT->fKeyUp(16);
    // Of the five characters o, ë, blank, ж and full stop, three are kept, which gives Zoëж.
    fType(u"o\u00EB \u0436.");
    EXPECT_EQ(menu->nameField->fGetText(), u"Zo\u00EB\u0436") << "blank and full stop refused";
    fClick(304, 478);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 1);
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_EQ(fNameLabel(), u"Zo\u00EB\u0436");
    // A first player gets these starting values: 500 money, full screen, isMuteAll set, 3 jokers,
    // 2 reshuffles and half sound volume.
    PLAYER& player = players[0];
    EXPECT_EQ(player.money, 500);
    EXPECT_TRUE(player.isFullscreen);
    EXPECT_TRUE(player.isMuteAll);
    EXPECT_EQ(player.jokers, 3);
    EXPECT_EQ(player.reshuffles, 2);
    EXPECT_FLOAT_EQ(player.soundVolume, 0.5f);
    // The file is written at once. It holds the name as the UTF-8 bytes of the same four
    // characters, and numberOfPlayers 1.
    pugi::xml_document file = fPlayersFile();
    pugi::xml_node saved = file.child("players").child("player");
    EXPECT_STREQ(saved.attribute("name").value(), "Zo\xC3\xAB\xD0\xB6");
    EXPECT_EQ(saved.attribute("money").as_int(), 500);
    EXPECT_EQ(file.child("players").attribute("numberOfPlayers").as_int(), 1);
}

// Enter and Escape answer the dialogs as their buttons do, except that Enter never
// confirms a deletion or the quit question.
TEST_F(MainMenuTest, EnterAndEscapeAnswerTheDialogsAsTheirButtonsDo) {
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    fSettle();
    ASSERT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    fKey(27);
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN) << "the first name cannot be escaped";
    // Enter after typing acts as OK does on the first-run dialog.
    fType(u"mira");
    fKey(13);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 1) << "Enter takes the typed name";
    EXPECT_EQ(players[0].name, u"mira");
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);

    // The player window: add, then Escape leaves the name untaken.
    fClick(514, 674);
    fSettle();
    // The add control on the second row, which is the free row while there is one player.
    fClick(687, 205 + 80 * 1);
    fSettle();
    ASSERT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    fType(u"bob");
    // Escape cancels this dialog, unlike the first-run one, and the typed 'bob' is dropped.
    fKey(27);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_EQ(numberOfPlayers, 1);

    // Delete: Enter asks again, Escape keeps the player.
    fClick(662, 194);
    fSettle();
    ASSERT_EQ(menu->dialogKind, DIALOG_DELETE_PLAYER);
    fKey(13);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    // Escape then answers no, so the count and the name stay as they were.
    fKey(27);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_EQ(numberOfPlayers, 1);
    EXPECT_EQ(players[0].name, u"mira");
}

TEST_F(MainMenuTest, NameFieldKeepsToTwelveCharactersTheFontCanShow) {
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    fSettle();
    TC_GUI_LINEBOX* field = menu->nameField;
    // Every refused character, one after another: none is taken and none reports.
    for (const char16_t* c = SCENE_CARD_GAME_MAINMENU::REFUSED_IN_NAMES; *c; ++c) fType(std::u16string(1, *c));
    // A tab character and a character with no glyph in the font are refused like the listed ones,
    // so the field is still empty after all of them.
    fKey(9, u"\t");
    fType(u"\u4E2D");  // no glyph in the font
    EXPECT_EQ(field->fGetText(), u"");
    // Typing stops at the length limit without an error, and the caret stays after the twelfth
    // letter.
    fType(u"abcdefghijklm");
    EXPECT_EQ(field->fGetText(), u"abcdefghijkl") << "the thirteenth character is refused";
    // Backspace at the start and delete at the end change nothing.
    fKey(46);
    EXPECT_EQ(field->fGetText(), u"abcdefghijkl");
    // Twelve presses of this key move the caret from 12 to 0, one place each.
    for (int i = 0; i < 12; ++i) fKey(37);
    EXPECT_EQ(field->caret, 0);
    fKey(8);
    EXPECT_EQ(field->fGetText(), u"abcdefghijkl");
    // At caret 0 this key removes the character after the caret, 'a', and the caret stays in
    // place.
    fKey(46);
    EXPECT_EQ(field->fGetText(), u"bcdefghijkl");
    // One step right puts the caret after 'b'. The next key removes 'b' and the caret returns to
    // 0.
    fKey(39);
    fKey(8);
    EXPECT_EQ(field->fGetText(), u"cdefghijkl");
    EXPECT_EQ(field->caret, 0);
}

TEST_F(MainMenuTest, MenuSlidesInStaggeredAndEveryButtonRoutesToItsWindowAndBack) {
    // One player in windowed mode, so the menu starts without the add dialog and not full screen.
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/>", 1);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_EQ(fNameLabel(), u"Ann");
    EXPECT_FALSE(tcGAME->fullscreen);
    // The menu slides in from its first updates.
    fTick(6);
    // Six updates in, the menu is still entering.
    EXPECT_EQ(menu->menuState, MENU_ENTERING);
    // Play comes at full pace, help and exit are slower.
    EXPECT_LT(menu->menuSlides[1].offset, menu->menuSlides[3].offset);
    // Slides 3 and 7 move at the same slower pace, so after the same number of updates their
    // offsets match exactly, while slide 1 is already closer to rest.
    EXPECT_FLOAT_EQ(menu->menuSlides[3].offset, menu->menuSlides[7].offset);
    fSettle();
    EXPECT_EQ(menu->menuState, MENU_IDLE);
    // Once settled, every panel rests at offset 0.
    for (const SLIDE_PANEL& slide : menu->menuSlides) EXPECT_EQ(slide.offset, 0);

    // For each route the click sends the menu away with a fly sound and the window opens with
    // windowState equal to its code. Its close point sets code plus two, and settling brings
    // windowState back to 0 and the menu to idle, ready for the next route.
    for (const MENU_ROUTE& route : routes) {
        SCOPED_TRACE(route.button);
        fClick(route.x, route.y);
        EXPECT_EQ(menu->menuState, MENU_AWAY);
        EXPECT_EQ(fSounds(SOUND_GUI_FLY) > 0, true);
        fSettle();
        ASSERT_NE(menu->fActiveWindow(), nullptr);
        EXPECT_EQ(menu->fActiveWindow()->openCode, route.windowOpenCode);
        EXPECT_EQ(menu->windowState, route.windowOpenCode);
        fClick(route.closeX, route.closeY);
        EXPECT_EQ(menu->windowState, route.windowOpenCode + 2) << "closing";
        fSettle();
        EXPECT_EQ(menu->fActiveWindow(), nullptr);
        EXPECT_EQ(menu->windowState, 0);
        EXPECT_EQ(menu->menuState, MENU_IDLE);
    }
    // Both scene-type lines must be in the log after the walk through all five routes.
    EXPECT_TRUE(log.fContains("nextSceneType: 4"));
    EXPECT_TRUE(log.fContains("nextSceneType: 0"));

    // Options lead to the credits and the credits back to the options.
    fClick(703, 677);
    fSettle();
    // From the open options window this point leads to the credits, whose openCode is 16. Their
    // close control returns to options, code 4, and not to the menu.
    fClick(177, 621);
    fSettle();
    ASSERT_NE(menu->fActiveWindow(), nullptr);
    EXPECT_EQ(menu->fActiveWindow()->openCode, 16);
    fClick(688, 628);
    fSettle();
    ASSERT_NE(menu->fActiveWindow(), nullptr);
    EXPECT_EQ(menu->fActiveWindow()->openCode, 4);
}

TEST_F(MainMenuTest, WindowSlidesSevenHundredFiftyPixelsInThreeTenthsUnderTheShade) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/>", 1);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    // A second of time, then settling, so the menu is idle before the help click.
    fSeconds(1.0f);
    fSettle();
    fClick(136, 677);
    while (menu->menuState == MENU_AWAY && !menu->fActiveWindow()) fTick();
    // The loop stopped at the first update that had a window, so the slide has barely begun.
    ASSERT_NE(menu->fActiveWindow(), nullptr);
    EXPECT_EQ(menu->windowState, 8) << "help opening";
    // 750 pixels in about 18 updates is a step of 750/18, about 41.7 pixels. The offset must be
    // within one step, plus a pixel, of 750.
    EXPECT_NEAR(menu->fActiveWindow()->slide.offset, 750, 750 / 18.0f + 1);
    int frames = 0;
    // Counts updates until the slide stops. The cap of 100 ends the loop even if the slide never
    // stops.
    while (menu->fActiveWindow()->slide.fIsMoving() && frames < 100) {
        fTick();
        ++frames;
    }
    EXPECT_NEAR(frames, 18, 2) << "0.3 s at 60 updates per second";
    // Once open, windowState falls from the opening value 8 to help's open code 7.
    EXPECT_EQ(menu->windowState, 7);
}

TEST_F(MainMenuTest, QuitDialogRunsTheCloseHandler) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\" soundVolume=\"0.25\"/>", 1);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    fSeconds(1.0f);
    fSettle();
    // This point opens the quit question.
    fClick(895, 673);
    EXPECT_EQ(menu->dialogKind, DIALOG_QUIT);
    fSettle();
    // Cancel closes it: the game goes on.
    fClick(686, 478);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_TRUE(tcGAME->running);
    fClick(895, 673);
    fSettle();
    // OK on the quit question stops the game at once, with no settle in between.
    fClick(304, 478);
    EXPECT_FALSE(tcGAME->running);
    const pugi::xml_document file = fPlayersFile();  // the node below lives in it
    pugi::xml_node saved = file.child("players").child("player");
    EXPECT_STREQ(saved.attribute("isMuteAll").value(), "false") << "the close handler saved the options";
}

TEST_F(MainMenuTest, AddSwitchAndDeletePlayersMovesTheirProgressFiles) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\" money=\"40\"/>", 1);
    fWriteSave("player0.xml", "<info><level id=\"0\" result=\"4\" score=\"30\"/></info>");
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    fSeconds(1.0f);
    fSettle();
    fClick(514, 674);  // player
    fSettle();
    // The same window object shows the name rows after each change for the rest of the test.
    WINDOW_CHANGE_PLAYER* window = menu->changePlayerWindow.get();
    ASSERT_EQ(menu->fActiveWindow(), window);
    // add Bob, then Cy; each becomes current
    fClick(687, 205 + 80);
    EXPECT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    fNamePlayer(u"Bob");
    // Bob goes to index 1 and becomes the current player.
    EXPECT_EQ(currentPlayer, 1);
    EXPECT_FALSE(players[1].isFullscreen) << "a new player inherits the display mode of the current one";
    // The add control one row further down; rows are 80 pixels apart.
    fClick(687, 197 + 160);
    fNamePlayer(u"ann");  // differs in case only: a different name
    // Three players: 'ann' was taken beside 'Ann', so the name check tells case apart.
    ASSERT_EQ(numberOfPlayers, 3);
    fClick(687, 197 + 240);
    // A second 'Bob' is refused with the player_exists text and one error sound.
    fNamePlayer(u"Bob");
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN) << "a repeated name keeps the dialog open";
    EXPECT_EQ(menu->dialogError->fGetText(), getText("player_exists"));
    EXPECT_EQ(fSounds(SOUND_ERROR), 1);
    // Cancel closes the refused dialog without adding anyone.
    fClick(686, 478);
    fSettle();
    EXPECT_EQ(numberOfPlayers, 3);

    // Progress files for the players after Ann.
    fWriteSave("player1.xml", "<info><level id=\"0\" result=\"3\" score=\"11\"/></info>");
    // Each slot's files carry a score or seconds value made from slot and mode (11 and 12 for slot
    // 1, 21 and 22 for slot 2). After a deletion, the checks can tell whose file lies where.
    fWriteSave("player1_p.xml", "<info><level id=\"0\" result=\"3\" score=\"12\"/></info>");
    fWriteSave("player2.xml", "<info><level id=\"0\" result=\"2\" score=\"21\"/></info>");
    fWriteSave("player2_p.xml", "<info><level id=\"0\" result=\"2\" score=\"22\"/></info>");
    // and their score histories, which go with them
    fWriteSave("player1_history.xml", "<history><play pack=\"1\" seconds=\"11\"/></history>");
    fWriteSave("player1_p_history.xml", "<history><play pack=\"1\" seconds=\"12\"/></history>");
    fWriteSave("player2_history.xml", "<history><play pack=\"1\" seconds=\"21\"/></history>");
    fWriteSave("player2_p_history.xml", "<history><play pack=\"1\" seconds=\"22\"/></history>");

    // Switch to Ann by her name; the display mode stays.
    fClick(340, 184);
    // A click on the first name switches at once, without settling. The log, the plate and the
    // file's currentPlayer all show 0.
    EXPECT_EQ(currentPlayer, 0);
    EXPECT_EQ(fNameLabel(), u"Ann");
    EXPECT_TRUE(log.fContains("currentPlayer: 0"));
    EXPECT_EQ(fPlayersFile().child("players").attribute("currentPlayer").as_int(), 0);

    // Delete Bob (the middle one): his files go, the third player's move down.
    fClick(662, 194 + 80);
    // The question quotes the name on the row clicked, here Bob on the second row.
    EXPECT_EQ(menu->dialogKind, DIALOG_DELETE_PLAYER);
    EXPECT_EQ(menu->dialogMessage->fGetText(), u"Do you really want to delete\nthe player Bob?");
    fSettle();
    // OK on the delete question.
    fClick(304, 478);
    fSettle();
    // 'ann' moves from index 2 to 1, and Ann stays current at 0.
    ASSERT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(players[1].name, u"ann");
    EXPECT_EQ(currentPlayer, 0);
    // Slot 2's files are gone and slot 1's now hold slot 2's values (21 and 22), so Bob's own
    // values (11 and 12) were dropped.
    EXPECT_FALSE(fs::exists(saves() / "player2.xml"));
    EXPECT_FALSE(fs::exists(saves() / "player2_p.xml"));
    EXPECT_NE(test_support::fReadFile(saves() / "player1.xml").find("score=\"21\""), std::string::npos);
    EXPECT_NE(test_support::fReadFile(saves() / "player1_p.xml").find("score=\"22\""), std::string::npos);
    EXPECT_FALSE(fs::exists(saves() / "player2_history.xml"));
    EXPECT_FALSE(fs::exists(saves() / "player2_p_history.xml"));
    EXPECT_NE(test_support::fReadFile(saves() / "player1_history.xml").find("seconds=\"21\""), std::string::npos)
        << "the third player's history moved down with him; Bob's is gone";
    EXPECT_NE(test_support::fReadFile(saves() / "player1_p_history.xml").find("seconds=\"22\""), std::string::npos);
    pugi::xml_document file = fPlayersFile();
    EXPECT_EQ(file.child("players").attribute("numberOfPlayers").as_int(), 2);
    EXPECT_STREQ(file.child("players").find_child_by_attribute("player", "id", "1").attribute("name").value(), "ann");
    // The window's name rows follow the shift: row 2 is empty.
    EXPECT_EQ(window->names[1]->fGetText(), u"ann");
    EXPECT_EQ(window->names[2]->fGetText(), u"");

    // Deleting everybody brings the add-player dialog back once it has closed.
    fClick(662, 194 + 80);
    // This deletes 'ann' from the second row, then Ann from the first, each confirmed with OK.
    fSettle();
    fClick(304, 478);
    fSettle();
    fClick(662, 194);
    fSettle();
    fClick(304, 478);
    fSettle();
    // With no players left, the add-player dialog opens again, and Ann's progress file is deleted
    // too.
    EXPECT_EQ(numberOfPlayers, 0);
    EXPECT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    EXPECT_FALSE(fs::exists(saves() / "player0.xml"));
}

TEST_F(MainMenuTest, ModeSelectionLeadsThroughThePacksIntoALevelAndTheLevelsMenuExitLeadsBack) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/>", 1);
    fWriteSave("player0.xml", "<info><level id=\"0\" result=\"2\" score=\"5\"/><level id=\"1\" result=\"1\"/></info>");
    fStartGame();
    fSeconds(1.0f);
    fSettle();
    fClick(515, 418);  // play
    fSettle();
    ASSERT_NE(fMenu()->fActiveWindow(), nullptr);
    EXPECT_TRUE(fMenu()->playPressed);
    fClick(340, 600);  // junior
    // Ticks up to 60 updates, stopping as soon as the scene changes, so the check below sees
    // whether the change happened in time.
    for (int i = 0; i < 60 && currentSceneKind == SCENE_KIND_MAINMENU; ++i) fTick();
    EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS) << "junior leads to its level packs";
    // Junior sets gameMode 0 and isShowedFirstHint 1, and the menu scene is destroyed, as its
    // destructor's log line shows.
    EXPECT_EQ(gameMode, 0);
    EXPECT_EQ(players[0].isShowedFirstHint, 1);
    EXPECT_TRUE(log.fContains("END - ~SCENE_CARD_GAME_MAINMENU()"));
    // Pack 1, then its second frame.
    fSeconds(0.5f);
    fClick(300, 285);
    for (int i = 0; i < 120 && currentSceneKind == SCENE_KIND_LEVELPACKS; ++i) fTick();
    EXPECT_EQ(currentSceneKind, SCENE_KIND_FRAMES);
    fSeconds(0.5f);
    fClick(341, 236);
    for (int i = 0; i < 120 && currentSceneKind == SCENE_KIND_FRAMES; ++i) fTick();
    EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVEL);
    // The second frame clicked leads to currentLevel 1.
    EXPECT_EQ(currentLevel, 1);
    // Back through the level's pause window to a fresh main menu.
    fSeconds(5.0f);
    // Five seconds into the level, this click opens its pause window. The next click, a second
    // later, leaves the level.
    fClick(64, 624);
    fSeconds(1.0f);
    fClick(510, 603);
    // Up to 300 updates for the level to end and a new main menu to be built.
    for (int i = 0; i < 300 && currentSceneKind == SCENE_KIND_LEVEL; ++i) fTick();
    // On failure the message shows no more than the last 3000 characters of the log.
    ASSERT_NE(fMenu(), nullptr) << log.fText().substr(log.fText().size() > 3000 ? log.fText().size() - 3000 : 0);
    // The new menu starts entering again and shows the current player's name.
    EXPECT_EQ(fMenu()->menuState, MENU_ENTERING);
    EXPECT_EQ(fNameLabel(), u"Ann");
}

TEST_F(MainMenuTest, TheFirstPlayerNamedIsThereOnTheNextStart) {
    fStartGame();
    fSettle();
    fType(u"Ida");
    fClick(304, 478);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 1);
    // Changed after the add, so only a save at close can carry it to the next start.
    players[0].soundVolume = 0.75f;
    // After the close, the player table is wiped in memory, so the second start must read
    // everything from the files.
    fClose();
    players.fill(PLAYER{});
    numberOfPlayers = 0;
    fStartGame();
    ASSERT_NE(fMenu(), nullptr);
    EXPECT_EQ(numberOfPlayers, 1);
    EXPECT_EQ(players[0].name, u"Ida");
    EXPECT_EQ(players[0].money, 500);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.75f) << "the close handler saved the options";
    EXPECT_EQ(fNameLabel(), u"Ida");
    EXPECT_EQ(fMenu()->dialogState, DIALOG_NONE) << "nobody is asked for a name again";
}

TEST_F(MainMenuTest, AHandWrittenPlayersFileBeyondTheRulesLoadsAndIsLeftAlone) {
    std::string many;
    // Seven players: the second has a name longer than twelve characters, the third has dots and
    // blanks, and the rest are named P plus their index.
    for (int i = 0; i < 7; ++i)
        many += "<player id=\"" + std::to_string(i) + "\" name=\"" + (i == 1 ? "A name far longer than twelve" : i == 2 ? "dots.and spaces" : "P" + std::to_string(i)) +
                "\" isFullscreen=\"false\"/>";
    // currentPlayer -3 is out of range.
    fWithPlayers(many, 7, -3);
    // The file's bytes are kept to compare with after the window closes.
    const std::string before = test_support::fReadFile(saves() / "players.xml");
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    // Only five of the seven are loaded, and the out-of-range current index becomes 0.
    EXPECT_EQ(numberOfPlayers, 5);
    EXPECT_EQ(currentPlayer, 0);
    fSeconds(1.0f);
    fSettle();
    fClick(514, 674);
    fSettle();
    WINDOW_CHANGE_PLAYER* window = menu->changePlayerWindow.get();
    EXPECT_EQ(window->names[4]->fGetText(), u"P4");
    // The second row shows the long name's first 12 characters.
    EXPECT_EQ(window->names[1]->fGetText().size(), 12u) << "a long name shows what fits";
    fClick(688, 628);
    fSettle();
    EXPECT_EQ(test_support::fReadFile(saves() / "players.xml"), before) << "nothing written without a change";
}

TEST_F(MainMenuTest, ProgressThatCannotBeDeletedOrReplacedIsKeptAsideAndNeverShared) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/><player id=\"1\" name=\"Bob\"/>"
                 "<player id=\"2\" name=\"Cy\"/>",
                 3);
    // Bob's junior progress is something the game cannot delete or write over (a
    // folder with content stands in for a file the system will not let go of).
    fs::create_directories(saves() / "player1.xml");
    test_support::fWriteFile(saves() / "player1.xml" / "inside", "x");
    // Cy's junior progress, which has to reach slot 1.
    fWriteSave("player2.xml", "<info><level id=\"0\" result=\"4\" score=\"22\"/></info>");
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    fSeconds(1.0f);
    fSettle();
    fClick(514, 674);
    fSettle();
    fClick(662, 194 + 80);  // delete Bob
    fSettle();
    fClick(304, 478);
    fSettle();
    // Cy still moves to index 1 even though Bob's entry could not be removed.
    ASSERT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(players[1].name, u"Cy");
    // The failure is logged, and the blocking entry is renamed with the .orphaned suffix, so Cy's
    // file could take the name player1.xml.
    EXPECT_TRUE(log.fContains("cannot be deleted"));
    EXPECT_TRUE(fs::is_directory(saves() / "player1.xml.orphaned")) << "kept, under a name no slot reads";
    EXPECT_NE(test_support::fReadFile(saves() / "player1.xml").find("score=\"22\""), std::string::npos)
        << "Cy's progress is in Cy's new slot";
    // Slot 2 is empty after the move.
    EXPECT_FALSE(fs::exists(saves() / "player2.xml"));

    // A stale file in a slot a new player takes is put aside, not inherited.
    fWriteSave("player2_p.xml", "<info><level id=\"0\" result=\"4\" score=\"99\"/></info>");
    // Stale files in slot 2 (score 99, seconds 99) must not become Dee's when she takes that slot.
    fWriteSave("player2_history.xml", "<history><play pack=\"1\" seconds=\"99\"/></history>");
    // The add control of the third row.
    fClick(687, 197 + 160);
    fNamePlayer(u"Dee");
    ASSERT_EQ(numberOfPlayers, 3);
    // Each stale file is renamed to .orphaned rather than deleted, and getLevelField reads 0
    // afterwards, so nothing of the stale score is seen.
    EXPECT_FALSE(fs::exists(saves() / "player2_p.xml"));
    EXPECT_TRUE(fs::exists(saves() / "player2_p.xml.orphaned"));
    EXPECT_FALSE(fs::exists(saves() / "player2_history.xml")) << "nor is an old score history";
    EXPECT_TRUE(fs::exists(saves() / "player2_history.xml.orphaned"));
    EXPECT_EQ(getLevelField(2, 0, FIELD_RESULT, 1), 0);
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
}

// Deleting a player moves everyone listed after him one place up; whoever was
// playing before must still be the one playing after, with his own name on the
// plate, his own money and his own progress files. Every position of the deleted
// player against the current one, in one running game: the player window reads
// the players file afresh each time it opens.
TEST_F(MainMenuTest, DeletingAnyPlayerKeepsTheCurrentPlayerTheSamePerson) {
    // Display names, plus the same names as UTF-8 to compare with file attributes.
    const std::u16string names[5] = {u"Ann", u"Bob", u"Cy", u"Dee", u"Eve"};
    const char* utf8Names[5] = {"Ann", "Bob", "Cy", "Dee", "Eve"};
    // Writes a whole case: five players with money 100 plus slot, current as given, and progress
    // files scored by slot.
    auto writeCase = [&](int current) {
        std::string inner;
        for (int i = 0; i < 5; ++i)
            inner += "<player id=\"" + std::to_string(i) + "\" name=\"" + utf8Names[i] +
                     "\" isFullscreen=\"false\" money=\"" + std::to_string(100 + i) + "\"/>";
        fWithPlayers(inner, 5, current);
        // Each player's progress tells whose it is: junior score 10 + slot, professional 20 + slot.
        for (int i = 0; i < 5; ++i) {
            fWriteSave("player" + std::to_string(i) + ".xml",
                       "<info><level id=\"0\" result=\"2\" score=\"" + std::to_string(10 + i) + "\"/></info>");
            fWriteSave("player" + std::to_string(i) + "_p.xml",
                       "<info><level id=\"0\" result=\"2\" score=\"" + std::to_string(20 + i) + "\"/></info>");
        }
    };
    // Written once before start-up so the game loads five players.
    writeCase(0);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    fSeconds(1.0f);
    fSettle();
    // One window object serves all the cases.
    WINDOW_CHANGE_PLAYER* window = menu->changePlayerWindow.get();

    // Twenty-five cases: every deleted slot against every current slot.
    for (int deleted = 0; deleted < 5; ++deleted) {
        for (int current = 0; current < 5; ++current) {
            SCOPED_TRACE("delete " + std::to_string(deleted) + " while " + std::to_string(current) + " plays");
            // Rewriting the files resets the saves before each opening. The asserts on 5 players
            // and on the current index show the window reloaded them.
            writeCase(current);
            fClick(514, 674);  // player
            fSettle();
            ASSERT_EQ(menu->fActiveWindow(), window);
            ASSERT_EQ(numberOfPlayers, 5);
            ASSERT_EQ(currentPlayer, current);
            // The delete control on row 'deleted'; rows are 80 pixels apart.
            fClick(662, 194 + 80 * deleted);
            fSettle();
            ASSERT_EQ(menu->dialogKind, DIALOG_DELETE_PLAYER);
            fClick(304, 478);
            fSettle();
            ASSERT_EQ(numberOfPlayers, 4);

            // Who is left, in order; the one playing stays, or the first one takes
            // over when the player himself was deleted.
            std::vector<int> left;
            for (int i = 0; i < 5; ++i)
                if (i != deleted) left.push_back(i);
            // Example: deleting 1 while 3 plays gives left {0,2,3,4}, playing 3 and expectedIndex
            // 2. Deleting 2 while 2 plays gives playing left[0], which is 0, and index 0.
            const int playing = current == deleted ? left[0] : current;
            const int expectedIndex = static_cast<int>(std::find(left.begin(), left.end(), playing) - left.begin());
            EXPECT_EQ(currentPlayer, expectedIndex);
            EXPECT_EQ(players[currentPlayer].name, names[playing]);
            EXPECT_EQ(players[currentPlayer].money, 100 + playing);
            EXPECT_EQ(fNameLabel(), names[playing]) << "the name plate";
            // The current player's row uses sharedFont(33, 1), the highlight font.
            EXPECT_EQ(window->names[expectedIndex]->fGetFont(), sharedFont(33, 1)) << "the highlighted name";

            pugi::xml_document file = fPlayersFile();
            pugi::xml_node root = file.child("players");
            EXPECT_EQ(root.attribute("numberOfPlayers").as_int(), 4);
            EXPECT_EQ(root.attribute("currentPlayer").as_int(), expectedIndex);
            // Each remaining slot must hold its new owner's name, money and both progress files.
            // In the first example, slot 2 holds player 3: money 103, scores 13 and 23.
            for (int slot = 0; slot < 4; ++slot) {
                SCOPED_TRACE("slot " + std::to_string(slot));
                const int owner = left[slot];
                pugi::xml_node saved = root.find_child_by_attribute("player", "id", std::to_string(slot).c_str());
                EXPECT_STREQ(saved.attribute("name").value(), utf8Names[owner]);
                EXPECT_EQ(saved.attribute("money").as_int(), 100 + owner);
                const std::string slotName = "player" + std::to_string(slot);
                EXPECT_NE(test_support::fReadFile(saves() / (slotName + ".xml")).find("score=\"" + std::to_string(10 + owner) + "\""),
                          std::string::npos);
                EXPECT_NE(test_support::fReadFile(saves() / (slotName + "_p.xml")).find("score=\"" + std::to_string(20 + owner) + "\""),
                          std::string::npos);
            }
            // Slot 4's files are gone, because everyone after the deleted slot moved down one.
            EXPECT_FALSE(fs::exists(saves() / "player4.xml"));
            EXPECT_FALSE(fs::exists(saves() / "player4_p.xml"));

            fClick(688, 628);  // close the window
            fSettle();
            // Closing leaves no active window, ready for the next case's player click.
            ASSERT_EQ(menu->fActiveWindow(), nullptr);
        }
    }
}

// A name the dialog refuses (none at all, or one already taken) keeps the dialog
// open with its reason on one line, and the field has the keyboard again at once:
// the click on OK took it away.
TEST_F(MainMenuTest, ARefusedNameSaysWhyAndTheFieldTakesKeysAtOnce) {
    fWithPlayers("<player id=\"0\" name=\"Bob\" isFullscreen=\"false\"/>", 1);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    fSeconds(1.0f);
    fSettle();
    fClick(514, 674);  // player
    fSettle();

    // Each refusal holds a label for the trace, what is typed, the text key of the reason, and the
    // field's text after one backspace and 'ox'.
    struct REFUSAL {
        const char* what;
        std::u16string typed;
        const char* reasonKey;
        std::u16string afterBackspaceAndOx;
    };
    // Empty: the backspace finds nothing, then 'ox' gives 'ox'. Taken: 'Bob' loses its 'b' and
    // gains 'ox', which gives 'Boox'.
    const REFUSAL refusals[] = {{"empty", u"", "player_name_empty", u"ox"}, {"taken", u"Bob", "player_exists", u"Boox"}};
    int errorSounds = 0;
    for (const REFUSAL& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // The dialog stays open after the first refusal, so only the first round clicks add.
        if (menu->dialogState != DIALOG_OPEN) {
            fClick(687, 205 + 80);  // add
            fSettle();
        }
        ASSERT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
        ASSERT_EQ(menu->dialogState, DIALOG_OPEN);
        fType(refusal.typed);
        fClick(304, 478);  // OK
        fSettle();
        EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
        EXPECT_EQ(numberOfPlayers, 1) << "nobody is added";
        const std::u16string reason = getText(refusal.reasonKey);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(menu->dialogError->fGetText(), reason);
        EXPECT_EQ(reason.find(u'\n'), std::u16string::npos) << "one line";
        // Error sounds add up, one per refusal: 1, then 2.
        EXPECT_EQ(fSounds(SOUND_ERROR), ++errorSounds);
        // Backspace and letters work without a click on the field.
        fKey(8);
        fType(u"ox");
        EXPECT_EQ(menu->nameField->fGetText(), refusal.afterBackspaceAndOx);
        // Four backspaces clear either text, 'ox' or 'Boox'.
        for (int i = 0; i < 4; ++i) fKey(8);
        EXPECT_EQ(menu->nameField->fGetText(), u"");
    }
    // 'Bo' differs from 'Bob', so it is accepted as the second player.
    fType(u"Bo");
    fClick(304, 478);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(players[1].name, u"Bo");
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
}

// A player types his name as soon as the dialog starts to come down; nothing typed
// during its slide is lost, on the first start as after "+".
TEST_F(MainMenuTest, LettersTypedWhileTheNameDialogSlidesInAreKept) {
    // The first key is sent with Shift held, which gives 'Z', then 'oë' follows.
    auto typeZoe = [this] {
        tcINPUT->fKeyDown(16);
        fKey('Z', u"z");
        tcINPUT->fKeyUp(16);
        fType(u"o\u00EB");
    };
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    // Right after start-up the dialog is still sliding in.
    ASSERT_EQ(menu->dialogState, DIALOG_OPENING);
    typeZoe();
    EXPECT_EQ(menu->dialogState, DIALOG_OPENING) << "typed while it slides";
    // Once settled, the field holds all three letters typed during the slide.
    fSettle();
    EXPECT_EQ(menu->nameField->fGetText(), u"Zo\u00EB");
    // Enter confirms the name.
    fKey(13);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 1);
    EXPECT_EQ(players[0].name, u"Zo\u00EB");

    fClick(514, 674);  // player
    fSettle();
    // No settle follows the add click, so the typing happens while the dialog slides.
    fClick(687, 205 + 80);  // add
    ASSERT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    typeZoe();
    // The '2' keeps this name apart from the existing 'Zoë', which would be refused.
    fType(u"2");
    EXPECT_EQ(menu->dialogState, DIALOG_OPENING) << "typed while it slides";
    fSettle();
    EXPECT_EQ(menu->nameField->fGetText(), u"Zo\u00EB2");
    fClick(304, 478);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(players[1].name, u"Zo\u00EB2");
}
