// Every window, dialog, panel and hint of the main menu, the level packs (both
// modes, both pages), the frames, a frame of play (pause, options, credits, shop
// with its hints, purchase confirmation, trophy and finish windows) and the editor,
// drawn by the game started in-process on the headless platform, with the longest
// player name the name field takes: no text may run into another text, lie partly
// over a picture (its panel's edge or a picture beside it), be covered by a
// picture, leave the screen, or hold characters its font cannot show. It runs once
// for each text table in the installation, so a translation is held to the same
// layout.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/menus/SCENE_CARD_GAME_LEVELPACKS.h"
#include "game/shell/SCORE_HISTORY.h"
#include "game/shell/SHELL_STATE.h"
#include "layout_probe.h"
#include "running_game_fixture.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// The text tables of the installation: every XML file of Resources/texts with a
// texts element, but the copyrights.
std::vector<std::string> fTextTables() {
    std::vector<std::string> tables;
    const char* install = std::getenv("PINVALE_INSTALL_DIR");
    const fs::path folder = fs::path(install ? install : "") / "Resources" / "texts";
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() != ".xml" || entry.path().filename() == "copyrights.xml") continue;
        pugi::xml_document document;
        if (document.load_file(entry.path().c_str()) && document.child("texts"))
            tables.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(tables.begin(), tables.end());
    // Without an installation the test says so itself; English is the table then.
    if (tables.empty()) tables.push_back("texts.xml");
    return tables;
}

std::string fTableName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : fs::path(info.param).replace_extension().string())
        name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

// Faults accepted as they are: reported, not counted. Each names the screen and the
// start of the text concerned.
struct KNOWN_FAULT {
    const char* screen;
    const char* text;
};
const KNOWN_FAULT knownFaults[] = {
    // The level editor is the developers' own screen: its status lines are stacked at
    // the font's own line spacing (touching, not overlapping), and the bonus caption,
    // centred over its box in the panel strip, reaches four pixels into the play area.
    {"level editor", "text \"Number of bonus cards"},
    {"level editor", "text \"Cards from play area"},
    {"level editor", "text \"Batches from play area"},
    {"level editor", "text \"Special cards"},
};

bool fKnown(const std::string& fault) {
    for (const KNOWN_FAULT& known : knownFaults)
        if (fault.rfind(std::string(known.screen) + ": ", 0) == 0 &&
            fault.find(known.text) == std::string(known.screen).size() + 2)
            return true;
    return false;
}

class ScreenLayoutTest : public RunningGameTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        textTable = installDir / "Resources" / "texts" / GetParam();
        levelPacksHintSeen = false;  // the packs hint shows once in a program's run
    }
    void TearDown() override {
        probe.reset();
        RunningGameTest::TearDown();
    }

    // One frame of what is on the screen now, judged; the screen must show text.
    void fCheck(const std::string& screen) {
        if (!probe) probe = std::make_unique<test_support::LAYOUT_PROBE>(tcRENDER);
        probe->fClear();
        fTick();
        for (const std::string& fault : probe->fFaults(screen)) {
            if (fKnown(fault)) std::cout << "known: " << fault << "\n";
            else faults.push_back(fault);
        }
        size_t shown = 0;
        for (const auto& text : probe->fTexts()) shown += text.visible ? 1 : 0;
        // With PINVALE_LAYOUT_DUMP set, every text's line boxes are printed (for
        // whoever moves a text and wants to see the room around it).
        if (std::getenv("PINVALE_LAYOUT_DUMP")) {
            for (const auto& text : probe->fTexts()) {
                if (!text.visible) continue;
                std::cout << screen << ": " << test_support::fQuote(text.text);
                for (const auto& line : text.lines)
                    std::cout << " (" << line.left << "," << line.top << ")-(" << line.right << "," << line.bottom << ")";
                std::cout << "\n";
            }
        }
        EXPECT_GT(shown, 0u) << screen << " drew no text: the probe sees nothing";
        screens.push_back(screen);
    }

    // The packs and frames scenes slide for 0.3 s of the virtual clock (a page
    // scroll 0.6 s); this many updates see them come to rest.
    void fSettleScene(int ticks = 40) { fTick(ticks); }

    // The widest character the name field takes, typed until the field is full.
    std::u16string fLongestName(char16_t last = 0) {
        TC_GUI_LINEBOX* field = fMenu()->nameField;
        const TC_FONT* font = field->font;
        char16_t widest = u'W';
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            if (font->fGlyphWidth(c) > font->fGlyphWidth(widest)) widest = c;
        for (int i = 0; i < 16; ++i) fType(std::u16string(1, widest));
        if (last) {
            // Names must differ: the last letter makes this one its own.
            fKey(8);
            fType(std::u16string(1, last));
        }
        return field->text;
    }
    // The add-player dialog is open: a name as long as the field takes, then OK.
    void fAddLongestPlayer(char16_t last) {
        fLongestName(last);
        fClick(304, 478);
        fSettle();
    }

    // Thirty-seven rounds of the twelve packs, each a strike, then spares and open
    // frames of nine, and a tenth frame with its bonus ball: 4884 plays of the
    // current player in the current mode.
    void fWriteLongHistory() {
        std::string xml = "<history>";
        auto play = [&](int pack, int frame, int bonus, const char* balls, int result, int pins) {
            xml += "<play at=\"2026-12-14 20:00:00\" pack=\"" + std::to_string(pack) + "\" frame=\"" +
                   std::to_string(frame) + "\" bonus=\"" + std::to_string(bonus) + "\" balls=\"" + balls +
                   "\" result=\"" + std::to_string(result) + "\" pins=\"" + std::to_string(pins) +
                   "\" money=\"100\" seconds=\"3599\"/>";
        };
        for (int round = 0; round < 37; ++round)
            for (int pack = 1; pack <= 12; ++pack) {
                play(pack, 1, 0, "10 0 -1", 4, 10);
                for (int frame = 2; frame <= 9; ++frame)
                    play(pack, frame, 0, frame % 2 ? "6 4 -1" : "5 4 -1", frame % 2 ? 3 : 2, frame % 2 ? 10 : 9);
                play(pack, 10, 0, "7 3 0", 3, 10);
                play(pack, 10, 1, "7 3 8", 2, 8);
            }
        test_support::fWriteFile(historyFilePath(currentPlayer, gameMode), xml + "</history>");
    }

    void fMenuScreens() {
        // First start: no players, the add-player dialog asks for a name. The menu
        // is made again once the text table under test is read (as on every visit).
        fStartGame();
        ASSERT_NE(fMenu(), nullptr);
        ASSERT_TRUE(textsDocument.load_file(textTable.c_str())) << textTable;
        BASE_SCENE* first = currentScene;
        switchScene(new SCENE_CARD_GAME_MAINMENU);
        delete first;
        fSeconds(1.0f);
        fSettle();
        ASSERT_EQ(fMenu()->dialogKind, DIALOG_ADD_PLAYER);
        fCheck("add-player dialog");
        const std::u16string longest = fLongestName();
        ASSERT_GE(longest.size(), 6u) << "the name field took too little";
        fCheck("add-player dialog with the longest name");
        fClick(304, 478);
        fSettle();
        ASSERT_EQ(numberOfPlayers, 1);
        fCheck("main menu");

        // Four more players through the change-player window, each as long.
        fClick(514, 674);
        fSettle();
        for (char16_t last : {u'B', u'C', u'D', u'E'}) {
            fClick(687, 201 + 80 * numberOfPlayers);
            fSettle();
            if (fMenu()->dialogKind != DIALOG_ADD_PLAYER || !fMenu()->fDialogActive()) break;
            fAddLongestPlayer(last);
        }
        ASSERT_EQ(numberOfPlayers, 5);
        fCheck("change-player window with five players");
        fClick(662, 194 + 80 * 4);
        fSettle();
        ASSERT_EQ(fMenu()->dialogKind, DIALOG_DELETE_PLAYER);
        fCheck("delete-player dialog");
        fClick(686, 478);
        fSettle();
        fClick(688, 628);
        fSettle();

        // The name taken: the error line shows (four players leave room to add).
        fClick(514, 674);
        fSettle();
        fClick(662, 194 + 80 * 4);
        fSettle();
        fClick(304, 478);
        fSettle();
        ASSERT_EQ(numberOfPlayers, 4);
        fClick(687, 201 + 80 * 4);
        fSettle();
        fType(longest);
        fClick(304, 478);
        fSettle();
        fCheck("add-player dialog, name taken");
        fClick(686, 478);
        fSettle();
        fClick(688, 628);
        fSettle();
        fCheck("main menu with the longest name");

        fClick(895, 673);
        fSettle();
        fCheck("quit dialog");
        fClick(686, 478);
        fSettle();

        fClick(703, 677);
        fSettle();
        fCheck("options window");
        fClick(177, 621);
        fSettle();
        fCheck("credits window");
        fClick(688, 628);
        fSettle();
        fClick(874, 625);
        fSettle();

        fClick(136, 677);
        fSettle();
        fCheck("help window, page 1");
        fClick(414, 644);
        fSettle();
        fCheck("help window, page 2");
        fClick(688, 628);
        fSettle();

        fClick(325, 676);
        fSettle();
        for (int page = 1; page <= 4; ++page) {
            fCheck("trophies window, page " + std::to_string(page));
            fClick(760, 633);
            fSettle();
        }
        fClick(300, 633);
        fSettle();
        fCheck("statistics window, nothing played");
        // A long history, the mode button pressed twice to read it: every figure
        // at its widest, twelve bars and a line of thirty packs.
        fWriteLongHistory();
        fClick(512, 655);
        fClick(512, 655);
        fCheck("statistics window, a long history");
        fClick(900, 655);
        fSettle();
        fClick(883, 628);
        fSettle();
    }

    SCENE_CARD_GAME_LEVEL* fLevel() {
        return currentSceneKind == SCENE_KIND_LEVEL ? static_cast<SCENE_CARD_GAME_LEVEL*>(currentScene) : nullptr;
    }
    // A click in the level, then time for its windows to slide.
    void fLevelClick(int x, int y) {
        fClick(x, y);
        fSeconds(1.0f);
    }
    void fLevelKey(int code) {
        fKey(code);
        fSeconds(2.0f);
    }

    // A frame of the first pack, its windows and the shop's hints.
    void fLevelScreens(int frame) {
        fClick(167 + 174 * (frame - 1), 236);
        for (int i = 0; i < 1200 && !(fLevel() && fLevel()->model.transition == 0); ++i) fTick();
        ASSERT_NE(fLevel(), nullptr);
        fSeconds(1.0f);
        const std::string where = "level, frame " + std::to_string(frame);
        fCheck(where);
        fLevelClick(64, 624);
        fCheck(where + ", pause window");
        fLevelClick(510, 413);
        fCheck(where + ", options window");
        fLevelClick(177, 621);
        fCheck(where + ", credits window");
        fLevelClick(688, 628);
        fLevelClick(864, 625);
        fLevelClick(510, 213);
        fLevelClick(960, 622);
        fCheck(where + ", shop window");
        for (int item = 0; item < 3; ++item) {
            fMove(343 + 157 * item, 313);
            fSeconds(0.5f);
            fCheck(where + ", shop hint " + std::to_string(item + 1));
        }
        fLevelClick(500, 313);
        fCheck(where + ", purchase confirmation");
        fLevelClick(686, 484);
        fLevelClick(692, 495);
        // The money cheat earns a trophy; the finish cheat ends the frame with a strike.
        fLevelKey('S');
        fCheck(where + ", trophy window");
        fLevelClick(716, 545);
        fLevelKey('W');
        fSeconds(4.0f);
        // A trophy for the strike comes first: closed, the finish window follows.
        for (int i = 0; i < 6 && fLevel() && !log.fContains("finish window:"); ++i) {
            fLevelClick(716, 545);
            fSeconds(2.0f);
        }
        ASSERT_TRUE(log.fContains("finish window:"));
        fSeconds(1.0f);
        fCheck(where + ", finish window");

        // The next frame, and the level editor over it (left without saving).
        fLevelClick(513, 407);
        for (int i = 0; i < 1200 && !(fLevel() && fLevel()->model.transition == 0); ++i) fTick();
        ASSERT_NE(fLevel(), nullptr);
        debugMode = true;
        fKey(32);
        fSeconds(1.0f);
        ASSERT_EQ(currentSceneKind, SCENE_KIND_EDITOR);
        fCheck("level editor");
    }

    std::vector<std::string> faults;
    std::vector<std::string> screens;
    fs::path textTable;
    std::unique_ptr<test_support::LAYOUT_PROBE> probe;
};

TEST_P(ScreenLayoutTest, NoTextRunsIntoAnotherOrOffItsPlace) {
    fMenuScreens();
    if (HasFatalFailure()) return;

    // Play: the mode selection with its first-visit hint, and the lock explained.
    fClick(515, 418);
    fSettle();
    fCheck("mode-selection window with the first-visit hint");
    fMove(662, 600);
    fTick();
    TVK::tcINPUT->fKeyDown(1);
    fTick();
    TVK::tcINPUT->fKeyUp(1);
    fTick();
    fSettle();
    fCheck("information dialog");
    fClick(685, 443);
    fSettle();

    // Junior: the packs with the new player's hint, a locked pack, page 2, frames.
    fClick(340, 600);
    fSettle();
    fSettleScene();
    ASSERT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS);
    fCheck("junior packs, page 1, with the new player's hint");
    fClick(505, 285);
    fSettleScene();
    fCheck("junior packs, information panel");
    fClick(685, 443);
    fSettleScene();
    fCheck("junior packs, page 1");
    fClick(919, 428);
    fSettleScene(60);
    fCheck("junior packs, page 2");
    fClick(102, 428);
    fSettleScene(60);
    fClick(300, 285);
    fSettleScene();
    ASSERT_EQ(currentSceneKind, SCENE_KIND_FRAMES);
    fCheck("junior frames of pack 1");
    fClick(957, 696);
    fSettleScene();
    fClick(957, 704);
    fSettleScene();
    fSettle();
    ASSERT_NE(fMenu(), nullptr);

    // Every level open (the cheat's sandbox): professional mode and its panel.
    cheatMode = true;
    fKey(79);
    fSettle();
    fClick(515, 418);
    fSettle();
    fCheck("mode-selection window");
    fClick(662, 600);
    fSettle();
    fSettleScene();
    ASSERT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS);
    fCheck("professional packs, page 1");
    fClick(300, 285);
    fSettleScene();
    fCheck("professional packs, start panel");
    fClick(497, 413);
    fSettleScene();
    fClick(919, 428);
    fSettleScene(60);
    fCheck("professional packs, page 2");

    // Back to junior mode, the frames of pack 1 and a frame of it.
    fClick(957, 704);
    fSettleScene();
    fSettle();
    fClick(515, 418);
    fSettle();
    fClick(340, 600);
    fSettle();
    fSettleScene();
    fClick(300, 285);
    fSettleScene();
    fLevelScreens(2);

    std::ostringstream report;
    for (const auto& fault : faults) report << "\n  " << fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults in " << screens.size() << " screens ("
                                << GetParam() << "):" << report.str();
}

INSTANTIATE_TEST_SUITE_P(TextTables, ScreenLayoutTest, ::testing::ValuesIn(fTextTables()), fTableName);

}  // namespace
