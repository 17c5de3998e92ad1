// The main menu as a player meets it: started by the real start-up from the built
// installation, clicked and typed at through the input state.
#include <algorithm>
#include <filesystem>

#include <pugixml.hpp>

#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "game/menus/MAINMENU_ROUTE.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/WINDOW_CHANGE_PLAYER.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "running_game_fixture.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

class MainMenuTest : public RunningGameTest {
protected:
    void fWithPlayers(const std::string& inner, int count, int current = 0) {
        fWriteSave("players.xml", "<players numberOfPlayers=\"" + std::to_string(count) + "\" currentPlayer=\"" +
                                      std::to_string(current) + "\">" + inner + "</players>");
    }
    std::u16string fNameLabel() { return fMenu()->playerNameLabel->fGetText(); }
    pugi::xml_document fPlayersFile() {
        pugi::xml_document document;
        document.load_file((saves() / "players.xml").c_str());
        return document;
    }
    int fSounds(int32_t slot) {
        auto& played = fMenu()->soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), slot));
    }
    // Names a new player in the add-player dialog, already open.
    void fNamePlayer(const std::u16string& name) {
        fSettle();
        fType(name);
        fClick(304, 478);
        fSettle();
    }
};

// Where each menu button rests and what it leads to.
struct MENU_ROUTE {
    const char* button;
    int x, y;
    int32_t windowOpenCode;
    int closeX, closeY;
};
const MENU_ROUTE routes[] = {
    {"options", 703, 677, 4, 874, 625},  {"player", 514, 674, 1, 688, 628},
    {"help", 136, 677, 7, 688, 628},     {"trophies", 325, 676, 10, 883, 628},
    {"play", 515, 418, 13, 883, 643},
};

}  // namespace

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

    // Cancel does nothing; OK with nothing typed closes and the dialog comes back.
    fClick(686, 478);
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    fClick(304, 478);
    EXPECT_EQ(menu->dialogState, DIALOG_CLOSING);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
    EXPECT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    EXPECT_EQ(numberOfPlayers, 0);
    EXPECT_FALSE(fs::exists(saves() / "players.xml"));

    // A capital with Shift, a letter of another script.
    tcINPUT->fKeyDown(16);
    fKey('Z', u"z");
    tcINPUT->fKeyUp(16);
    fType(u"o\u00EB \u0436.");
    EXPECT_EQ(menu->nameField->fGetText(), u"Zo\u00EB\u0436") << "blank and full stop refused";
    fClick(304, 478);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 1);
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_EQ(fNameLabel(), u"Zo\u00EB\u0436");
    PLAYER& player = players[0];
    EXPECT_EQ(player.money, 500);
    EXPECT_TRUE(player.isFullscreen);
    EXPECT_TRUE(player.isMuteAll);
    EXPECT_EQ(player.jokers, 3);
    EXPECT_EQ(player.reshuffles, 2);
    EXPECT_FLOAT_EQ(player.soundVolume, 0.5f);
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
    fType(u"mira");
    fKey(13);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 1) << "Enter takes the typed name";
    EXPECT_EQ(players[0].name, u"mira");
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);

    // The player window: add, then Escape leaves the name untaken.
    fClick(514, 674);
    fSettle();
    fClick(687, 205 + 80 * 1);
    fSettle();
    ASSERT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    fType(u"bob");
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
    fKey(9, u"\t");
    fType(u"\u4E2D");  // no glyph in the font
    EXPECT_EQ(field->fGetText(), u"");
    fType(u"abcdefghijklm");
    EXPECT_EQ(field->fGetText(), u"abcdefghijkl") << "the thirteenth character is refused";
    // Backspace at the start and delete at the end change nothing.
    fKey(46);
    EXPECT_EQ(field->fGetText(), u"abcdefghijkl");
    for (int i = 0; i < 12; ++i) fKey(37);
    EXPECT_EQ(field->caret, 0);
    fKey(8);
    EXPECT_EQ(field->fGetText(), u"abcdefghijkl");
    fKey(46);
    EXPECT_EQ(field->fGetText(), u"bcdefghijkl");
    fKey(39);
    fKey(8);
    EXPECT_EQ(field->fGetText(), u"cdefghijkl");
    EXPECT_EQ(field->caret, 0);
}

TEST_F(MainMenuTest, MenuSlidesInStaggeredAndEveryButtonRoutesToItsWindowAndBack) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/>", 1);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_EQ(fNameLabel(), u"Ann");
    EXPECT_FALSE(tcGAME->fullscreen);
    // The menu slides in from its first updates.
    fTick(6);
    EXPECT_EQ(menu->menuState, MENU_ENTERING);
    // Play comes at full pace, help and exit are slower.
    EXPECT_LT(menu->menuSlides[1].offset, menu->menuSlides[3].offset);
    EXPECT_FLOAT_EQ(menu->menuSlides[3].offset, menu->menuSlides[7].offset);
    fSettle();
    EXPECT_EQ(menu->menuState, MENU_IDLE);
    for (const SLIDE_PANEL& slide : menu->menuSlides) EXPECT_EQ(slide.offset, 0);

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
    EXPECT_TRUE(log.fContains("nextSceneType: 4"));
    EXPECT_TRUE(log.fContains("nextSceneType: 0"));

    // Options lead to the credits and the credits back to the options.
    fClick(703, 677);
    fSettle();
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
    fSeconds(1.0f);
    fSettle();
    fClick(136, 677);
    while (menu->menuState == MENU_AWAY && !menu->fActiveWindow()) fTick();
    ASSERT_NE(menu->fActiveWindow(), nullptr);
    EXPECT_EQ(menu->windowState, 8) << "help opening";
    EXPECT_NEAR(menu->fActiveWindow()->slide.offset, 750, 750 / 18.0f + 1);
    int frames = 0;
    while (menu->fActiveWindow()->slide.fIsMoving() && frames < 100) {
        fTick();
        ++frames;
    }
    EXPECT_NEAR(frames, 18, 2) << "0.3 s at 60 updates per second";
    EXPECT_EQ(menu->windowState, 7);
}

TEST_F(MainMenuTest, QuitDialogRunsTheCloseHandler) {
    fWithPlayers("<player id=\"0\" name=\"Ann\" isFullscreen=\"false\" soundVolume=\"0.25\"/>", 1);
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    fSeconds(1.0f);
    fSettle();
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
    WINDOW_CHANGE_PLAYER* window = menu->changePlayerWindow.get();
    ASSERT_EQ(menu->fActiveWindow(), window);
    // add Bob, then Cy; each becomes current
    fClick(687, 205 + 80);
    EXPECT_EQ(menu->dialogKind, DIALOG_ADD_PLAYER);
    fNamePlayer(u"Bob");
    EXPECT_EQ(currentPlayer, 1);
    EXPECT_FALSE(players[1].isFullscreen) << "a new player inherits the display mode of the current one";
    fClick(687, 197 + 160);
    fNamePlayer(u"ann");  // differs in case only: a different name
    ASSERT_EQ(numberOfPlayers, 3);
    fClick(687, 197 + 240);
    fNamePlayer(u"Bob");
    EXPECT_EQ(menu->dialogState, DIALOG_OPEN) << "a repeated name keeps the dialog open";
    EXPECT_EQ(menu->dialogError->fGetText(), getText("player_exists"));
    EXPECT_EQ(fSounds(SOUND_ERROR), 1);
    fClick(686, 478);
    fSettle();
    EXPECT_EQ(numberOfPlayers, 3);

    // Progress files for the players after Ann.
    fWriteSave("player1.xml", "<info><level id=\"0\" result=\"3\" score=\"11\"/></info>");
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
    EXPECT_EQ(currentPlayer, 0);
    EXPECT_EQ(fNameLabel(), u"Ann");
    EXPECT_TRUE(log.fContains("currentPlayer: 0"));
    EXPECT_EQ(fPlayersFile().child("players").attribute("currentPlayer").as_int(), 0);

    // Delete Bob (the middle one): his files go, the third player's move down.
    fClick(662, 194 + 80);
    EXPECT_EQ(menu->dialogKind, DIALOG_DELETE_PLAYER);
    EXPECT_EQ(menu->dialogMessage->fGetText(), u"Do you really want to delete\nthe player Bob?");
    fSettle();
    fClick(304, 478);
    fSettle();
    ASSERT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(players[1].name, u"ann");
    EXPECT_EQ(currentPlayer, 0);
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
    EXPECT_EQ(window->names[1]->fGetText(), u"ann");
    EXPECT_EQ(window->names[2]->fGetText(), u"");

    // Deleting everybody brings the add-player dialog back once it has closed.
    fClick(662, 194 + 80);
    fSettle();
    fClick(304, 478);
    fSettle();
    fClick(662, 194);
    fSettle();
    fClick(304, 478);
    fSettle();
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
    for (int i = 0; i < 60 && currentSceneKind == SCENE_KIND_MAINMENU; ++i) fTick();
    EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS) << "junior leads to its level packs";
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
    EXPECT_EQ(currentLevel, 1);
    // Back through the level's pause window to a fresh main menu.
    fSeconds(5.0f);
    fClick(64, 624);
    fSeconds(1.0f);
    fClick(510, 603);
    for (int i = 0; i < 300 && currentSceneKind == SCENE_KIND_LEVEL; ++i) fTick();
    ASSERT_NE(fMenu(), nullptr) << log.fText().substr(log.fText().size() > 3000 ? log.fText().size() - 3000 : 0);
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
    players[0].soundVolume = 0.75f;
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
    for (int i = 0; i < 7; ++i)
        many += "<player id=\"" + std::to_string(i) + "\" name=\"" + (i == 1 ? "A name far longer than twelve" : i == 2 ? "dots.and spaces" : "P" + std::to_string(i)) +
                "\" isFullscreen=\"false\"/>";
    fWithPlayers(many, 7, -3);
    const std::string before = test_support::fReadFile(saves() / "players.xml");
    fStartGame();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(numberOfPlayers, 5);
    EXPECT_EQ(currentPlayer, 0);
    fSeconds(1.0f);
    fSettle();
    fClick(514, 674);
    fSettle();
    WINDOW_CHANGE_PLAYER* window = menu->changePlayerWindow.get();
    EXPECT_EQ(window->names[4]->fGetText(), u"P4");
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
    ASSERT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(players[1].name, u"Cy");
    EXPECT_TRUE(log.fContains("cannot be deleted"));
    EXPECT_TRUE(fs::is_directory(saves() / "player1.xml.orphaned")) << "kept, under a name no slot reads";
    EXPECT_NE(test_support::fReadFile(saves() / "player1.xml").find("score=\"22\""), std::string::npos)
        << "Cy's progress is in Cy's new slot";
    EXPECT_FALSE(fs::exists(saves() / "player2.xml"));

    // A stale file in a slot a new player takes is put aside, not inherited.
    fWriteSave("player2_p.xml", "<info><level id=\"0\" result=\"4\" score=\"99\"/></info>");
    fWriteSave("player2_history.xml", "<history><play pack=\"1\" seconds=\"99\"/></history>");
    fClick(687, 197 + 160);
    fNamePlayer(u"Dee");
    ASSERT_EQ(numberOfPlayers, 3);
    EXPECT_FALSE(fs::exists(saves() / "player2_p.xml"));
    EXPECT_TRUE(fs::exists(saves() / "player2_p.xml.orphaned"));
    EXPECT_FALSE(fs::exists(saves() / "player2_history.xml")) << "nor is an old score history";
    EXPECT_TRUE(fs::exists(saves() / "player2_history.xml.orphaned"));
    EXPECT_EQ(getLevelField(2, 0, FIELD_RESULT, 1), 0);
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
}
