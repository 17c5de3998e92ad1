// Images are decoded when something first draws them. These tests check, with the
// game's real installation, that this changes nothing anyone sees: every image of
// every pack, asked for and drawn in a shuffled order, gives the same pixels as the
// same image decoded up front; missing images still get the placeholder and their
// log lines; and what the first screen does not show is not decoded.
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SCENE_ROUTES.h"
#include "running_game_fixture.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// What one image looked like when drawn: its size and the pixels the device drew
// it with, and where its quad went.
struct DRAWN {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<float> corners;
    bool operator==(const DRAWN& other) const {
        return width == other.width && height == other.height && pixels == other.pixels && corners == other.corners;
    }
};

class OnDemandImagesTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        savedRender = tcRENDER;
        savedLoader = tcRESOURCE_LOADER;
        savedFiles = tcFILE_SYSTEM;
        fs::current_path(temp.fPath());
        fs::current_path(installDir);
        ownFiles = std::make_unique<TC_FILE_SYSTEM>();
        tcFILE_SYSTEM = ownFiles.get();
    }
    void TearDown() override {
        RunningGameTest::TearDown();
        tcRENDER = savedRender;
        tcRESOURCE_LOADER = savedLoader;
        tcFILE_SYSTEM = savedFiles;
    }

    // Every pack of the installation (folders below Resources holding files), by name.
    std::vector<std::string> fPacks() const {
        std::vector<std::string> packs;
        const fs::path resources = installDir / "Resources";
        for (const auto& entry : fs::recursive_directory_iterator(resources)) {
            if (!entry.is_directory()) continue;
            bool hasFiles = false;
            for (const auto& inside : fs::directory_iterator(entry.path())) hasFiles = hasFiles || inside.is_regular_file();
            if (hasFiles) packs.push_back(fs::relative(entry.path(), resources).generic_string());
        }
        std::sort(packs.begin(), packs.end());
        return packs;
    }
    std::vector<std::string> fImages(const std::string& pack) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(installDir / "Resources" / pack))
            if (entry.is_regular_file() && entry.path().extension() == ".png")
                names.push_back(pack + " " + entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A fresh device and loader; the packs are loaded in the order given, every
    // image is asked for in the order `asked` and then drawn, one per frame, in the
    // order `drawn`.
    std::map<std::string, DRAWN> fDrawAll(bool onDemand, std::vector<std::string> packs,
                                          const std::vector<std::string>& asked,
                                          const std::vector<std::string>& drawn, int32_t* decodedBeforeDrawing) {
        TC_RENDER render;
        EXPECT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
        render.decodeOnFirstUse = onDemand;
        auto* recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        TC_RESOURCE_LOADER loader;
        tcRENDER = &render;
        tcRESOURCE_LOADER = &loader;
        for (const std::string& pack : packs) EXPECT_EQ(loader.fLoadPack(pack), 1) << pack;

        std::map<std::string, TC_TEXTURE*> textures;
        for (const std::string& name : asked) {
            textures[name] = loader.fGetImage(name);
            EXPECT_NE(textures[name], render.fDefaultTexture()) << name;
            // Asked for, not yet drawn: only the header was read, nothing is held.
            if (onDemand) {
                EXPECT_EQ(textures[name]->encoded.capacity(), 0u) << name;
            }
        }
        *decodedBeforeDrawing = render.texturesDecoded;

        std::map<std::string, DRAWN> result;
        for (const std::string& name : drawn) {
            TC_SPRITE sprite(textures[name]);
            fSetPosition(&sprite, 512, 384);
            render.fRedrawNextFrame();
            render.fBeginFrame();
            fDraw(&sprite);
            render.fEndFrame();
            EXPECT_EQ(recording->lastFrame.size(), 1u) << name;
            if (recording->lastFrame.empty()) continue;
            const auto& draw = recording->lastFrame[0];
            DRAWN& seen = result[name];
            seen.width = textures[name]->width;
            seen.height = textures[name]->height;
            seen.pixels = recording->textures.at(draw.texture).pixels;
            for (const TS_VERTEX& v : draw.vertices) seen.corners.insert(seen.corners.end(), {v.x, v.y, v.u, v.v});
        }
        tcRENDER = savedRender;
        tcRESOURCE_LOADER = savedLoader;
        return result;
    }

    TC_RENDER* savedRender = nullptr;
    TC_RESOURCE_LOADER* savedLoader = nullptr;
    TC_FILE_SYSTEM* savedFiles = nullptr;
    std::unique_ptr<TC_FILE_SYSTEM> ownFiles;
};

TEST_F(OnDemandImagesTest, EveryImageOfEveryPackDrawsTheSamePixelsAsDecodedUpFront) {
    const std::vector<std::string> packs = fPacks();
    ASSERT_GT(packs.size(), 10u);
    std::mt19937 shuffle(21);
    size_t images = 0;
    // A pack at a time keeps the test's memory to one pack's pixels, twice.
    for (const std::string& pack : packs) {
        std::vector<std::string> names = fImages(pack);
        if (names.empty()) continue;
        SCOPED_TRACE(pack);
        images += names.size();
        int32_t decodedUpFront = 0, decodedOnDemand = 0;
        const auto upFront = fDrawAll(false, {pack}, names, names, &decodedUpFront);
        EXPECT_EQ(decodedUpFront, int32_t(names.size()));

        std::vector<std::string> asked = names, drawn = names;
        std::shuffle(asked.begin(), asked.end(), shuffle);
        std::shuffle(drawn.begin(), drawn.end(), shuffle);
        // Other packs loaded around it, as scenes do, change nothing.
        std::vector<std::string> around = {"interface", pack, "font"};
        around.erase(std::unique(around.begin(), around.end()), around.end());
        if (pack == "interface" || pack == "font") around = {pack};
        const auto onDemand = fDrawAll(true, around, asked, drawn, &decodedOnDemand);
        EXPECT_EQ(decodedOnDemand, 0) << "asking for an image decodes nothing";

        ASSERT_EQ(upFront.size(), onDemand.size());
        for (const auto& [name, seen] : upFront) {
            ASSERT_TRUE(onDemand.count(name)) << name;
            EXPECT_TRUE(onDemand.at(name) == seen) << name << " draws differently when decoded on demand";
            EXPECT_GT(seen.pixels.size(), 0u) << name;
        }
    }
    EXPECT_GT(images, 100u) << "the installation's images were all drawn";
}

// Missing and unreadable images keep their fallbacks: the device's placeholder,
// the log lines and the message box naming the file.
TEST_F(OnDemandImagesTest, MissingImagesStillGetThePlaceholderAndTheirLogLines) {
    TC_RENDER render;
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
    TC_RESOURCE_LOADER loader;
    tcRENDER = &render;
    tcRESOURCE_LOADER = &loader;
    ASSERT_EQ(loader.fLoadPack("interface"), 1);

    EXPECT_EQ(loader.fGetImage("interface no_such_image.png"), render.fDefaultTexture());
    EXPECT_TRUE(log.fContains("\nin interface not find no_such_image.png"));
    ASSERT_FALSE(headless.platform.messageBoxes.empty());
    EXPECT_EQ(headless.platform.messageBoxes.back(), "Not find: no_such_image.png");

    // Listed with its pack, gone before anything asked for it.
    const fs::path copy = temp.fPath() / "Resources/vanishing";
    fs::create_directories(copy);
    fs::copy_file(installDir / "Resources/interface/cursor.png", copy / "cursor.png");
    fs::current_path(temp.fPath());
    ownFiles = std::make_unique<TC_FILE_SYSTEM>();
    tcFILE_SYSTEM = ownFiles.get();
    ASSERT_EQ(loader.fLoadPack("vanishing"), 1);
    fs::remove(copy / "cursor.png");
    EXPECT_EQ(loader.fGetImage("vanishing cursor.png"), render.fDefaultTexture());
    EXPECT_TRUE(log.fContains("\nCant read image vanishing cursor.png"));

    // Drawn, the placeholder is the four-colour square.
    TC_SPRITE sprite(render.fDefaultTexture());
    render.fBeginFrame();
    fDraw(&sprite);
    render.fEndFrame();
    auto* recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
    ASSERT_EQ(recording->lastFrame.size(), 1u);
    EXPECT_EQ(recording->textures.at(recording->lastFrame[0].texture).pixels[0], 0xFFFF2400u);

    // Asked for while whole, then gone or cut short before its first draw (only its
    // header had been read): it draws the placeholder's colours at the size it was
    // given, with the message box, and the game goes on.
    const struct {
        const char* what;
        void (*spoil)(const fs::path& file);
    } spoilt[] = {
        {"removed", [](const fs::path& file) { fs::remove(file); }},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, 120); }},
    };
    for (const auto& c : spoilt) {
        SCOPED_TRACE(c.what);
        const std::string file = std::string(c.what) == "removed" ? "icon.png" : "dollar_big.png";
        fs::copy_file(installDir / "Resources/interface" / file, copy / file);
        // The pack was listed before the copy: a fresh loader lists it again.
        TC_RESOURCE_LOADER fresh;
        tcRESOURCE_LOADER = &fresh;
        ASSERT_EQ(fresh.fLoadPack("vanishing"), 1);
        TC_TEXTURE* texture = fresh.fGetImage("vanishing " + file);
        ASSERT_NE(texture, render.fDefaultTexture());
        const int32_t width = texture->width, height = texture->height;
        EXPECT_EQ(width, file == "icon.png" ? 64 : 48);
        c.spoil(copy / file);
        const size_t boxes = headless.platform.messageBoxes.size();
        TC_SPRITE spoiltSprite(texture);
        render.fRedrawNextFrame();
        render.fBeginFrame();
        fDraw(&spoiltSprite);
        render.fEndFrame();
        ASSERT_EQ(recording->lastFrame.size(), 1u);
        const auto& drawnTexture = recording->textures.at(recording->lastFrame[0].texture);
        EXPECT_EQ(texture->width, width);
        EXPECT_EQ(texture->height, height);
        ASSERT_EQ(drawnTexture.pixels.size(), size_t(width * height));
        EXPECT_EQ(drawnTexture.pixels[0], 0xFFFF2400u) << "the placeholder's top left colour";
        EXPECT_EQ(drawnTexture.pixels.back(), 0xFF3C57A9u) << "the placeholder's bottom right colour";
        ASSERT_EQ(headless.platform.messageBoxes.size(), boxes + 1);
        EXPECT_EQ(headless.platform.messageBoxes.back(), "unnamed: Texture load from memory failed");
        EXPECT_FALSE(TC_RENDER::fIsWaiting(texture)) << "tried once, not on every frame";
        tcRESOURCE_LOADER = &loader;
    }
    tcRENDER = savedRender;
    tcRESOURCE_LOADER = savedLoader;
}

// The first screen decodes what it draws and nothing else; a window opened later
// decodes its own images then.
TEST_F(OnDemandImagesTest, TheFirstScreenDecodesOnlyWhatItShows) {
    fStartGame();
    fTick(3);
    const int32_t decoded = tcRENDER->texturesDecoded;
    int32_t waiting = 0;
    for (const TS_PACK& pack : tcRESOURCE_LOADER->packs)
        for (const auto& [file, resource] : pack.resources)
            if (resource.kind == TS_RESOURCE::IMAGE && TC_RENDER::fIsWaiting(static_cast<TC_TEXTURE*>(resource.data)))
                ++waiting;
    EXPECT_GT(decoded, 0);
    EXPECT_GT(waiting, 0) << "images asked for but not on the first screen wait";
    EXPECT_LT(decoded, tcRESOURCE_LOADER->imagesLoaded);
}

// An image no scene holds any more lets go of its pixels (the driver's copy of a
// texture is resident memory): the intro's landscape once the intro has ended, the
// main menu's pictures while the level packs show. One the next scene asks for in
// the same update as the last one let go of it keeps them. Back in the menu the
// pictures are read and decoded again and show the very same pixels.
TEST_F(OnDemandImagesTest, ImagesNoSceneHoldsLetGoOfTheirPixelsAndComeBackTheSame) {
    fStartGame();
    fSeconds(2.0f);
    auto* recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(tcRENDER->fDevice());
    auto image = [](const std::string& name) {
        const TS_RESOURCE* resource = tcRESOURCE_LOADER->fFindResource(name);
        return resource && resource->kind == TS_RESOURCE::IMAGE ? static_cast<TC_TEXTURE*>(resource->data) : nullptr;
    };
    ASSERT_NE(image("splash office.png"), nullptr);
    EXPECT_TRUE(TC_RENDER::fIsWaiting(image("splash office.png"))) << "the intro has ended and let go of it";
    EXPECT_GT(tcRENDER->texturesReleased, 0);

    // Every picture of the menu's own pack it has drawn, with its pixels.
    std::map<std::string, std::vector<uint32_t>> shown;
    for (const TS_PACK& pack : tcRESOURCE_LOADER->packs) {
        if (pack.name != "main_menu") continue;
        for (const auto& [file, resource] : pack.resources) {
            TC_TEXTURE* texture = image("main_menu " + file);
            if (texture && !TC_RENDER::fIsWaiting(texture) && recording->textures.count(texture->handle))
                shown["main_menu " + file] = recording->textures.at(texture->handle).pixels;
        }
    }
    ASSERT_TRUE(shown.count("main_menu button_play.png"));
    ASSERT_GT(shown.size(), 5u);
    const int32_t released = tcRENDER->texturesReleased;
    const uint32_t backgroundHandle = image("main_menu background.png")->handle;

    // As the menu leaves for the level packs, in one update: it is deleted, then
    // the level packs are made.
    delete currentScene;
    switchScene(newLevelPacksScene());
    fSeconds(1.0f);
    EXPECT_TRUE(TC_RENDER::fIsWaiting(image("main_menu button_play.png"))) << "the level packs do not show it";
    EXPECT_EQ(tcRESOURCE_LOADER->fFindResource("main_menu button_play.png")->subscribers, 0);
    EXPECT_GT(tcRENDER->texturesReleased, released);
    EXPECT_EQ(image("main_menu background.png")->handle, backgroundHandle)
        << "the level packs asked for it again before the next frame: kept, not decoded again";

    delete currentScene;
    switchScene(newMainMenuScene());
    fSeconds(2.0f);
    ASSERT_FALSE(TC_RENDER::fIsWaiting(image("main_menu button_play.png"))) << "drawn again";
    size_t compared = 0;
    for (const auto& [name, pixels] : shown) {
        TC_TEXTURE* texture = image(name);
        if (!texture || TC_RENDER::fIsWaiting(texture)) continue;
        ASSERT_TRUE(recording->textures.count(texture->handle)) << name;
        EXPECT_TRUE(recording->textures.at(texture->handle).pixels == pixels) << name << " shows other pixels";
        ++compared;
    }
    EXPECT_EQ(compared, shown.size()) << "the menu shows again all it showed before";
}

}  // namespace

namespace {

// Font pages of the extra scripts the game has asked for, and how many of them
// have been decoded.
std::pair<int, int> fExtraPages() {
    int asked = 0, decoded = 0;
    for (const TS_PACK& pack : tcRESOURCE_LOADER->packs) {
        if (pack.name != "font") continue;
        for (const auto& [file, resource] : pack.resources) {
            if (file.find("_1") == std::string::npos || resource.kind != TS_RESOURCE::IMAGE) continue;
            ++asked;
            if (!TC_RENDER::fIsWaiting(static_cast<TC_TEXTURE*>(resource.data))) ++decoded;
        }
    }
    return {asked, decoded};
}

}  // namespace

// The glyphs of Latin Extended-A, Greek and Cyrillic sit on font pages of their
// own: a start-up that shows none of them never reads those pages, and a player
// typing a name in one of those scripts brings in the page it needs.
TEST_F(OnDemandImagesTest, ExtraScriptPagesLoadOnlyWhenATextShowsThem) {
    fStartGame();  // a first start: the new-player dialog with its name field
    fSeconds(1.0f);
    EXPECT_EQ(fExtraPages(), std::make_pair(0, 0)) << "nothing on screen needs the extra scripts";

    fType(u"\u0416\u0430\u043d");  // "Жан"
    fTick(2);
    const auto [asked, decoded] = fExtraPages();
    EXPECT_GE(asked, 1);
    EXPECT_EQ(decoded, asked) << "a page asked for is drawn at once";
    bool drawnFromSecondPage = false;
    for (const TS_PACK& pack : tcRESOURCE_LOADER->packs)
        for (const auto& [file, resource] : pack.resources)
            if (pack.name == "font" && file.find("_1") != std::string::npos && resource.kind == TS_RESOURCE::IMAGE)
                drawnFromSecondPage = drawnFromSecondPage || static_cast<TC_TEXTURE*>(resource.data)->handle != 0;
    EXPECT_TRUE(drawnFromSecondPage);
}
