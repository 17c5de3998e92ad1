// Files of the wrong kind where the game expects its own. A named pipe in place of
// a save, a text table, a font description, a sound, a level, the cursor, the
// window icon or an image is read through the reader the game uses for that kind:
// the reader must come back (opening a pipe for reading otherwise waits for a
// writer forever, deaf to SIGTERM) and the log must name the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "game/level/LEVEL_FILE.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// The engine as the game has it after start-up, in a folder of the test's own:
// Resources current, a render device on the headless platform, the resource loader,
// and the user folder below it.
struct ENGINE {
    test_support::HEADLESS_PLATFORM platform;
    std::unique_ptr<TC_FILE_SYSTEM> files;
    TC_RENDER render;
    TC_RESOURCE_LOADER loader;

    explicit ENGINE(const fs::path& root) {
        fs::current_path(root);
        files = std::make_unique<TC_FILE_SYSTEM>();
        tcFILE_SYSTEM = files.get();
        render.fInit(nullptr, 0.1f, 0);
        tcRENDER = &render;
        tcRESOURCE_LOADER = &loader;
        userFolder = (root / "user").string();
    }
};

struct KIND {
    const char* name;
    const char* file;  // below the test's folder
    std::function<void()> read;
};

const KIND kinds[] = {
    {"players file", "user/Saves/players.xml", [] { loadPlayers(); }},
    {"progress file", "user/Saves/player0.xml",
     [] {
         numberOfPlayers = 1;
         loadLevelsInfo(0);
     }},
    {"statistics file", "user/Statistics/statistics.xml", [] { countLaunch(); }},
    {"text table", "Resources/texts/texts.xml", [] { loadTexts(); }},
    {"font description", "Resources/font/font20.fnt", [] { loadSharedFonts(); }},
    {"sound", "Resources/sounds/card_fly.ogg",
     [] {
         tcRESOURCE_LOADER->fLoadPack("sounds");
         tcRESOURCE_LOADER->fLoadByteBuffer("sounds card_fly.ogg");
     }},
    {"level", "Resources/Levels/Level_1.xml",
     [] {
         pugi::xml_document document;
         loadLevelDocument(levelFileName(1), document);
     }},
    {"cursor", "Resources/interface/cursor.png",
     [] {
         TC_WINDOW window;
         window.fLoadGameCursor("interface/cursor.png", {1, 1});
     }},
    {"window icon", "Resources/interface/icon.png",
     [] {
         TC_WINDOW window;
         window.fStart("Pinvale");
     }},
    {"image", "Resources/interface/picture.png",
     [] {
         tcRESOURCE_LOADER->fLoadPack("interface");
         tcRESOURCE_LOADER->fGetImage("interface picture.png");
     }},
};

}  // namespace

TEST(SpecialFiles, APipeInPlaceOfAnyFileTheGameReadsIsRefusedAndNamed) {
    for (const KIND& kind : kinds) {
        test_support::TEMP_FOLDER temp;
        const fs::path pipe = temp.fPath() / kind.file;
        fs::create_directories(pipe.parent_path());
        // A sibling in the pack, so the pack lists something besides the pipe.
        test_support::fWriteFile(pipe.parent_path() / "other.txt", "x");
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0) << pipe;
        const test_support::CHILD_RUN run = test_support::fRunInChild(
            [&] {
                ENGINE engine(temp.fPath());
                kind.read();
            },
            20);
        EXPECT_TRUE(run.finished) << kind.name << ": the reader never came back from the pipe";
        // The path as the reader gave it: relative to Resources or whole.
        const std::string tail = fs::path(kind.file).filename().string();
        bool named = false;
        std::istringstream lines(run.log);
        for (std::string line; std::getline(lines, line);)
            named = named || (line.find(tail) != std::string::npos && line.find("named pipe") != std::string::npos);
        EXPECT_TRUE(named) << kind.name << ": no line names " << kind.file << " as a pipe\n" << run.log;
    }
}

// A folder or a link to nothing where the players file should be is no players
// file, and says so, instead of counting silently as a first start.
TEST(SpecialFiles, PlayersFileAsAFolderOrADanglingLinkIsLogged) {
    struct CASE {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const CASE cases[] = {
        {"folder", [](const fs::path& file) { fs::create_directories(file); }, "a folder"},
        {"dangling link", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone.xml", file); },
         "symbolic link to a missing file"},
    };
    for (const CASE& c : cases) {
        test_support::LOG_CAPTURE log;
        test_support::TEMP_FOLDER temp;
        userFolder = temp.fString();
        const fs::path file = temp.fPath() / "Saves/players.xml";
        fs::create_directories(file.parent_path());
        c.make(file);
        loadPlayers();
        EXPECT_EQ(numberOfPlayers, 0) << c.name;
        bool named = false;
        for (const std::string& line : log.fLines())
            named = named || (line.find(file.string()) != std::string::npos && line.find(c.said) != std::string::npos);
        EXPECT_TRUE(named) << c.name << "\n" << log.fText();
    }
    userFolder.clear();
}
