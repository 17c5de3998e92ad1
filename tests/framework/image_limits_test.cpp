// Images larger than the game can use, and files that are no images at all, as the
// resources, the cursor and the window icon. A header of a few bytes can claim
// 16384 x 16384 pixels (a gigabyte of pixels); a link to /dev/zero never ends.
// Both must be refused before anything is allocated for them, with the file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// The signature and the IHDR chunk of a PNG of that size, 8-bit RGBA, and nothing
// more: 33 bytes.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    const auto word = [&bytes](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char((value >> shift) & 0xFF));
    };
    word(13);
    bytes += "IHDR";
    word(width);
    word(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    word(0);  // the checksum, which readers of the header do not check
    return bytes;
}

// A file, its pack folder Resources/interface, the engine on the headless platform.
struct ENGINE {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    test_support::TEMP_FOLDER temp;
    std::unique_ptr<TC_FILE_SYSTEM> files;
    TC_RENDER render;
    TC_RESOURCE_LOADER loader;
    TC_FILE_SYSTEM* savedFiles = tcFILE_SYSTEM;
    TC_RENDER* savedRender = tcRENDER;
    TC_RESOURCE_LOADER* savedLoader = tcRESOURCE_LOADER;

    ENGINE() {
        fs::create_directories(temp.fPath() / "Resources/interface");
        fs::current_path(temp.fPath());
        files = std::make_unique<TC_FILE_SYSTEM>();
        tcFILE_SYSTEM = files.get();
        render.fInit(nullptr, 0.1f, 0);
        tcRENDER = &render;
        tcRESOURCE_LOADER = &loader;
    }
    ~ENGINE() {
        tcFILE_SYSTEM = savedFiles;
        tcRENDER = savedRender;
        tcRESOURCE_LOADER = savedLoader;
    }
    TC_RENDER_BACKEND_RECORDING* recording() { return static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice()); }
    std::string place(const std::string& name, const std::string& content) {
        test_support::fWriteFile(temp.fPath() / "Resources/interface" / name, content);
        return "interface/" + name;
    }
    bool logged(const std::string& file, const std::string& what) const {
        for (const std::string& line : log.fLines())
            if (line.find(file) != std::string::npos && line.find(what) != std::string::npos) return true;
        return false;
    }
};

// Each way an image reaches the game, given the file below Resources; true when
// what it made is the placeholder (or, for cursor and icon, nothing).
struct WAY {
    const char* name;
    std::function<bool(ENGINE&, const std::string&)> refused;
};

const WAY ways[] = {
    {"resource image",
     [](ENGINE& engine, const std::string& file) {
         engine.loader.fLoadPack("interface");
         TC_TEXTURE* texture = engine.loader.fGetImage("interface " + fs::path(file).filename().string());
         // Drawn once, as a scene would: nothing of the header's size is made then either.
         engine.render.fPrepareTexture(texture);
         return texture == engine.render.fDefaultTexture() && texture->width == 16 && texture->height == 16;
     }},
    {"image decoded at once",
     [](ENGINE& engine, const std::string& file) {
         engine.render.decodeOnFirstUse = false;
         return engine.render.fCreateTextureFromFile(file, "unnamed") == engine.render.fDefaultTexture();
     }},
    {"sprite image", [](ENGINE& engine,
                        const std::string& file) { return engine.render.fLoadTextureFromFile(file) == engine.render.fDefaultTexture(); }},
    {"cursor",
     [](ENGINE& engine, const std::string& file) {
         TC_WINDOW window;
         return !window.fLoadGameCursor(file, {1, 1}) && !engine.headless.platform.imageCursorShown;
     }},
};

}  // namespace

TEST(ImageLimits, AHeaderLargerThanTheGameCanUseIsRefusedWithItsFileNamed) {
    for (const WAY& way : ways) {
        ENGINE engine;
        const std::string file = engine.place("huge.png", pngHeader(16384, 16384));
        EXPECT_TRUE(way.refused(engine, file)) << way.name;
        EXPECT_TRUE(engine.logged("huge.png", "16384 x 16384 pixels")) << way.name << "\n" << engine.log.fText();
        // No texture of the header's size was asked of the device.
        for (const auto& [handle, texture] : engine.recording()->textures)
            EXPECT_LE(texture.width, 4096) << way.name;
    }
}

TEST(ImageLimits, TheDevicesOwnLimitWinsWhenItIsSmaller) {
    for (const WAY& way : ways) {
        ENGINE engine;
        engine.recording()->maxTextureSize = 1024;
        const std::string file = engine.place("wide.png", pngHeader(2048, 16));
        EXPECT_TRUE(way.refused(engine, file)) << way.name;
        EXPECT_TRUE(engine.logged("wide.png", "more than the 1024 x 1024")) << way.name << "\n" << engine.log.fText();
    }
}

TEST(ImageLimits, WindowIconWithAHugeHeaderOrALinkToZeroIsNotSet) {
    struct CASE {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const CASE cases[] = {
        {"huge header", [](const fs::path& file) { test_support::fWriteFile(file, pngHeader(16384, 16384)); },
         "16384 x 16384"},
        {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "character device"},
    };
    for (const CASE& c : cases) {
        ENGINE engine;
        c.make(engine.temp.fPath() / "Resources/interface/icon.png");
        TC_WINDOW window;
        window.fStart("Pinvale");
        EXPECT_FALSE(engine.headless.platform.iconSet) << c.name;
        EXPECT_TRUE(engine.logged("interface/icon.png", c.said)) << c.name << "\n" << engine.log.fText();
    }
}

TEST(ImageLimits, CursorAsALinkToZeroIsRefusedWithoutReading) {
    ENGINE engine;
    fs::create_symlink("/dev/zero", engine.temp.fPath() / "Resources/interface/cursor.png");
    // Bounded in time too: a read of /dev/zero would never end.
    const test_support::CHILD_RUN run = test_support::fRunInChild(
        [] {
            TC_WINDOW window;
            window.fLoadGameCursor("interface/cursor.png", {1, 1});
        },
        20);
    EXPECT_TRUE(run.finished);
    EXPECT_NE(run.log.find("interface/cursor.png is not read: it is a character device"), std::string::npos) << run.log;
}

// An image whose header is sound but whose pixels are damaged is drawn as the
// placeholder at its size, and the log names its file, not only "unnamed".
TEST(ImageLimits, ABrokenImageIsLoggedWithItsFile) {
    ENGINE engine;
    engine.place("broken.png", pngHeader(8, 8) + std::string(64, '\x5a'));
    engine.loader.fLoadPack("interface");
    TC_TEXTURE* texture = engine.loader.fGetImage("interface broken.png");
    ASSERT_NE(texture, engine.render.fDefaultTexture());
    engine.render.fPrepareTexture(texture);
    EXPECT_EQ(texture->width, 8);
    EXPECT_TRUE(engine.logged("interface/broken.png", "cannot be decoded")) << engine.log.fText();
}
