/*
 * Tests the resource loader against a fake installation in a temporary folder. Packs are folders
 * under Resources whose files fLoadPack lists, and the empty name lists Resources itself as the
 * main repository. Records are found by a whole file name or by "pack file" with one blank
 * between. They are then loaded on demand as images, XML documents or byte buffers, each load adds
 * a subscriber, and releases take subscribers away. Texture creation is replaced by fakeTexture,
 * so image files hold plain text and tests tell textures apart by caption. The fixture points the
 * global file system, render and loader at its own objects and restores the saved ones in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/CORE/TC_ENGINE_ERROR.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// Textures made by the loader in these tests: one distinct record per creation,
// captioned with the file's text so a test can tell which file it came from.
std::vector<std::unique_ptr<TC_TEXTURE>> madeTextures;

// Stands in for the loader's createTexture. The size counts a terminating 0, as the 9 of an 8-byte
// byte buffer shows, so the first size - 1 bytes are the file's text, and a size of 0 or less
// gives an empty text.
TC_TEXTURE* fakeTexture(const void* bytes, int32_t size, const std::string& caption) {
    std::string content(static_cast<const char*>(bytes), size_t(size > 0 ? size - 1 : 0));
    // The text "not an image" acts as a failed decode by returning the placeholder, as real
    // creation does.
    if (content == "not an image") return tcRENDER->fDefaultTexture();
    // Each call makes a new record owned by madeTextures, so its size counts creations; it is
    // cleared in TearDown.
    madeTextures.push_back(std::make_unique<TC_TEXTURE>());
    // The loader's caption and the file's text, for example "unnamed:place button".
    madeTextures.back()->caption = caption + ":" + content;
    return madeTextures.back().get();
}

// Counted by the fixture's engine-error slot and reset in SetUp.
int engineErrors = 0;

// A fake installation: Resources with two files of its own, the pack
// "interface/shop" and the pack "sounds", entered as the current folder with a
// file system, render device and loader of the test's own.
class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shop pack holds four files, sounds holds one, interface holds only the shop folder,
        // and empty holds nothing.
        root = temp.fPath() / "Resources";
        test_support::fWriteFile(root / "main.png", "main image");
        test_support::fWriteFile(root / "shared.xml", "<root from=\"main\"/>");
        test_support::fWriteFile(root / "interface/shop/button_place.png", "place button");
        test_support::fWriteFile(root / "interface/shop/shared.xml", "<root from=\"shop\"/>");
        test_support::fWriteFile(root / "interface/shop/broken.xml", "<root><a>1</a><b>");
        test_support::fWriteFile(root / "interface/shop/noimage.png", "not an image");
        test_support::fWriteFile(root / "sounds/click.ogg", "OggS....");
        fs::create_directories(root / "empty");
        // The loader is run from the temporary folder that holds Resources.
        fs::current_path(temp.fPath());
        files = std::make_unique<TC_FILE_SYSTEM>();
        // The globals are saved before being pointed at the fixture's objects, so that TearDown
        // can restore them for later tests.
        savedFiles = tcFILE_SYSTEM;
        savedRender = tcRENDER;
        savedLoader = tcRESOURCE_LOADER;
        tcFILE_SYSTEM = files.get();
        tcRENDER = &render;
        tcRESOURCE_LOADER = &loader;
        // Real decoding is bypassed for every image the loader makes.
        loader.createTexture = fakeTexture;
        engineErrors = 0;
    }
    void TearDown() override {
        tcFILE_SYSTEM = savedFiles;
        tcRENDER = savedRender;
        tcRESOURCE_LOADER = savedLoader;
        madeTextures.clear();
    }

    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM platform;
    test_support::TEMP_FOLDER temp;
    fs::path root;
    std::unique_ptr<TC_FILE_SYSTEM> files;
    TC_RENDER render;
    TC_RESOURCE_LOADER loader;
    TC_FILE_SYSTEM* savedFiles = nullptr;
    TC_RENDER* savedRender = nullptr;
    TC_RESOURCE_LOADER* savedLoader = nullptr;
    // Subscribed for the fixture's lifetime to the engine-error callback; each call adds one to
    // engineErrors.
    test_support::SLOT_HANDLER engineError{callbackEngineError, [](void*) { ++engineErrors; }};
};

TEST_F(ResourceLoaderTest, LoadPackResults) {
    // Listing a pack returns 1 and logs its four files.
    EXPECT_EQ(loader.fLoadPack("interface/shop"), 1);
    EXPECT_TRUE(log.fContains("\nPack interface/shop has 4 elems. "));
    ASSERT_EQ(loader.packs.size(), 1u);
    const TS_RESOURCE& place = loader.packs.front().resources.at("button_place.png");
    EXPECT_EQ(place.path, "interface/shop");
    EXPECT_FALSE(place.ready) << "loading a pack only lists it";

    // A pack already listed returns -110 and is not added again.
    EXPECT_EQ(loader.fLoadPack("interface/shop"), -110);
    EXPECT_TRUE(log.fContains("\nPack exist"));
    EXPECT_EQ(loader.packs.size(), 1u);

    // A folder that is missing, empty or holds only folders returns -1 and adds no pack.
    EXPECT_EQ(loader.fLoadPack("missing"), -1);
    EXPECT_EQ(loader.fLoadPack("empty"), -1);
    EXPECT_EQ(loader.fLoadPack("interface"), -1) << "a folder holding only folders lists no files";
    EXPECT_EQ(loader.packs.size(), 1u);

    // The empty name lists Resources itself, kept apart from the packs; its records have an empty
    // path.
    EXPECT_EQ(loader.fLoadPack(""), 1);
    EXPECT_EQ(loader.mainRepository.size(), 2u);
    EXPECT_EQ(loader.mainRepository.at("main.png").path, "");
}

TEST_F(ResourceLoaderTest, EmptyMainRepository) {
    fs::remove(root / "main.png");
    fs::remove(root / "shared.xml");
    // -1 when Resources has no files of its own.
    EXPECT_EQ(loader.fLoadPack(""), -1);
    EXPECT_TRUE(log.fContains("\nMain repository is empty"));
}

TEST_F(ResourceLoaderTest, NameResolution) {
    loader.fLoadPack("");
    loader.fLoadPack("interface/shop");
    struct CASE {
        std::string name;
        std::string expectedPath;  // "-" when nothing is found
        std::string logged;
        std::string messageBox;
    };
    const CASE cases[] = {
        // A whole name: the main repository wins over the packs.
        {"shared.xml", "", "", ""},
        // A whole name only a pack has.
        {"button_place.png", "interface/shop", "", ""},
        {"nowhere.png", "-", "\nResource error", "No resource: nowhere.png"},
        // With the pack loaded, only that pack is searched.
        {"interface/shop shared.xml", "interface/shop", "", ""},
        {"interface/shop main.png", "-", "", ""},
        // An unknown pack falls back to the whole name, which has the blank in it.
        {"interface/other button_place.png", "-", "\nNo pack named interface/other!",
         "No resource: interface/other button_place.png"},
        {"a b c", "-", "\nWTF resource name a b c", ""},
    };
    // Each case gets its own log capture and cleared message boxes, so what it checks comes from
    // that lookup alone.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LOG_CAPTURE caseLog;
        platform.platform.messageBoxes.clear();
        // lastFound is set on every lookup, a null result included.
        TS_RESOURCE* found = loader.fFindResource(c.name);
        EXPECT_EQ(loader.lastFound, found);
        if (c.expectedPath == "-") {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->path, c.expectedPath);
        }
        if (!c.logged.empty()) EXPECT_TRUE(caseLog.fContains(c.logged)) << caseLog.fText();
        if (c.messageBox.empty())
            EXPECT_TRUE(platform.platform.messageBoxes.empty());
        else
            EXPECT_EQ(platform.platform.messageBoxes, std::vector<std::string>{c.messageBox});
    }
}

TEST_F(ResourceLoaderTest, GetImageFallsBackToTheDefaultTexture) {
    loader.fLoadPack("interface/shop");
    // Every failure path below returns the render's default texture; only some raise a message
    // box.
    TC_TEXTURE* fallback = render.fDefaultTexture();
    // Pack not loaded: silent.
    EXPECT_EQ(loader.fGetImage("interface/options button.png"), fallback);
    // Two blanks: silent.
    EXPECT_EQ(loader.fGetImage("interface/shop button place.png"), fallback);
    EXPECT_TRUE(platform.platform.messageBoxes.empty());
    // Pack loaded but the file is not in it.
    EXPECT_EQ(loader.fGetImage("interface/shop nothing.png"), fallback);
    // The not-found case logs the split into two parts and the missing name.
    EXPECT_TRUE(log.fContains("\nslt size 2\nin interface/shop not find nothing.png"));
    EXPECT_EQ(platform.platform.messageBoxes, std::vector<std::string>{"Not find: nothing.png"});
    // A whole name found nowhere.
    EXPECT_EQ(loader.fGetImage("nothing.png"), fallback);
    // Bytes that are no image: the default texture, and it is not recorded as the
    // resource's image, so releasing a placeholder elsewhere cannot land here.
    EXPECT_EQ(loader.fGetImage("interface/shop noimage.png"), fallback);
    // No record holds the placeholder, so fFindByTexture on it finds nothing.
    EXPECT_EQ(loader.fFindByTexture(fallback), nullptr);
    EXPECT_EQ(loader.imagesLoaded, 0);
    // A file that vanished after the listing.
    fs::remove(root / "interface/shop/button_place.png");
    // The record still lists the file, but reading it fails, so no image is loaded.
    EXPECT_EQ(loader.fGetImage("interface/shop button_place.png"), fallback);
    EXPECT_EQ(loader.imagesLoaded, 0);
}

TEST_F(ResourceLoaderTest, ImageSubscribersRiseAndFall) {
    loader.fLoadPack("interface/shop");
    // Two requests for the same image share one texture and one record with two subscribers.
    TC_TEXTURE* first = loader.fGetImage("interface/shop button_place.png");
    TC_TEXTURE* second = loader.fGetImage("interface/shop button_place.png");
    ASSERT_NE(first, render.fDefaultTexture());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->caption, "unnamed:place button") << "created from the file's bytes with the caption \"unnamed\"";
    EXPECT_EQ(madeTextures.size(), 1u) << "the second call reuses the texture";
    EXPECT_EQ(loader.imagesLoaded, 1);
    TS_RESOURCE* resource = loader.fFindResource("interface/shop button_place.png");
    EXPECT_EQ(resource->subscribers, 2);
    EXPECT_EQ(resource->kind, TS_RESOURCE::IMAGE);
    EXPECT_TRUE(resource->ready);

    // Each unsubscribe returns 1; only the one that brings the count to zero logs "Fully unscribe"
    // and counts a release.
    EXPECT_EQ(loader.fUnscribeImage(first), 1);
    EXPECT_FALSE(log.fContains("Fully unscribe"));
    EXPECT_EQ(loader.fUnscribeImage(first), 1);
    EXPECT_TRUE(log.fContains("\nFully unscribe button_place.png"));
    EXPECT_EQ(loader.imagesReleased, 1);

    // Still loaded: the file is not read again.
    fs::remove(root / "interface/shop/button_place.png");
    EXPECT_EQ(loader.fGetImage("interface/shop button_place.png"), first);
    EXPECT_EQ(resource->subscribers, 1);
    EXPECT_EQ(madeTextures.size(), 1u);

    TC_TEXTURE stranger;
    // A texture no record holds returns 0 and logs an error.
    EXPECT_EQ(loader.fUnscribeImage(&stranger), 0);
    EXPECT_TRUE(log.fContains("\nResource error in fUnscribeImage"));
    EXPECT_EQ(loader.fUnscribeImage(nullptr), 0) << "unloaded records hold no data and must not match null";
}

TEST_F(ResourceLoaderTest, SecondPackLoadKeepsContentButMainRepositoryStartsOver) {
    loader.fLoadPack("");
    loader.fLoadPack("interface/shop");
    TC_TEXTURE* inPack = loader.fGetImage("interface/shop button_place.png");
    TC_TEXTURE* inMain = loader.fGetImage("main.png");
    ASSERT_NE(inMain, render.fDefaultTexture());

    // Listing a loaded pack again is refused, and its records keep their texture.
    EXPECT_EQ(loader.fLoadPack("interface/shop"), -110);
    EXPECT_EQ(loader.fGetImage("interface/shop button_place.png"), inPack);

    // Listing the main repository again succeeds and rebuilds its records unloaded, so main.png is
    // read once more; the three loads are the pack image, the first main.png and this one.
    EXPECT_EQ(loader.fLoadPack(""), 1);
    EXPECT_FALSE(loader.mainRepository.at("main.png").ready);
    TC_TEXTURE* again = loader.fGetImage("main.png");
    EXPECT_NE(again, inMain) << "the main repository's file is read again";
    EXPECT_EQ(again->caption, "unnamed:main image");
    EXPECT_EQ(loader.imagesLoaded, 3);
}

TEST_F(ResourceLoaderTest, XmlDocuments) {
    loader.fLoadPack("");
    loader.fLoadPack("interface/shop");
    // Documents are shared and counted like images.
    pugi::xml_document* shop = loader.fLoadXmlDocument("interface/shop shared.xml");
    ASSERT_NE(shop, nullptr);
    EXPECT_STREQ(shop->child("root").attribute("from").value(), "shop");
    EXPECT_EQ(loader.fLoadXmlDocument("interface/shop shared.xml"), shop);
    EXPECT_EQ(loader.fFindResource("interface/shop shared.xml")->subscribers, 2);

    // The whole name shared.xml resolves to the main repository's copy.
    pugi::xml_document* main = loader.fLoadXmlDocument("shared.xml");
    ASSERT_NE(main, nullptr);
    EXPECT_STREQ(main->child("root").attribute("from").value(), "main");

    // A document that does not parse keeps what was parsed before the fault.
    pugi::xml_document* broken = loader.fLoadXmlDocument("interface/shop broken.xml");
    ASSERT_NE(broken, nullptr);
    EXPECT_STREQ(broken->child("root").child("a").text().get(), "1");
    EXPECT_TRUE(log.fContains("\nXML error in interface/shop broken.xml"));

    platform.platform.messageBoxes.clear();
    // A name that is not listed gives null, a log line and a message box.
    EXPECT_EQ(loader.fLoadXmlDocument("interface/shop none.xml"), nullptr);
    EXPECT_TRUE(log.fContains("\nResource not found interface/shop none.xml"));
    EXPECT_EQ(platform.platform.messageBoxes,
              std::vector<std::string>{"Resource not found : interface/shop none.xml"});

    platform.platform.messageBoxes.clear();
    fs::remove(root / "main.png");
    // main.png is listed but its file was removed, so its content cannot be read.
    EXPECT_EQ(loader.fLoadXmlDocument("main.png"), nullptr);
    EXPECT_TRUE(log.fContains("\nCant load content main.png"));
    EXPECT_EQ(platform.platform.messageBoxes, std::vector<std::string>{"Cant load content : main.png"});
}

// A document read once into something else is let go when its last holder
// releases it, and read afresh by the next one who asks.
TEST_F(ResourceLoaderTest, ReleasedDocumentsAreFreedWithTheirLastHolder) {
    loader.fLoadPack("interface/shop");
    pugi::xml_document* shop = loader.fLoadXmlDocument("interface/shop shared.xml");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(loader.fLoadXmlDocument("interface/shop shared.xml"), shop);
    TS_RESOURCE* record = loader.fFindResource("interface/shop shared.xml");

    // Release returns 1 and takes away one subscriber; the document stays whole while any holder
    // is left.
    EXPECT_EQ(loader.fReleaseXmlDocument(shop), 1);
    EXPECT_EQ(record->subscribers, 1);
    EXPECT_TRUE(record->ready) << "one holder is left";
    EXPECT_STREQ(shop->child("root").attribute("from").value(), "shop") << "and its document is whole";
    EXPECT_FALSE(log.fContains("Fully unscribe"));

    // The last release resets the record to NOTHING with no data, so the record no longer holds
    // the document.
    EXPECT_EQ(loader.fReleaseXmlDocument(shop), 1);
    EXPECT_TRUE(log.fContains("\nFully unscribe shared.xml"));
    EXPECT_FALSE(record->ready);
    EXPECT_EQ(record->kind, TS_RESOURCE::NOTHING);
    EXPECT_EQ(record->data, nullptr);
    EXPECT_EQ(record->subscribers, 0);

    // Read again from the file as it is now.
    test_support::fWriteFile(root / "interface/shop/shared.xml", "<root from=\"changed\"/>");
    pugi::xml_document* again = loader.fLoadXmlDocument("interface/shop shared.xml");
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->child("root").attribute("from").value(), "changed");
    EXPECT_EQ(record->subscribers, 1);

    // Nothing the loader holds: refused with a log line, nothing changes.
    pugi::xml_document stranger;
    // A document the loader never made, or null, returns 0; null must not match an unloaded record
    // whose data is null.
    EXPECT_EQ(loader.fReleaseXmlDocument(&stranger), 0);
    EXPECT_EQ(loader.fReleaseXmlDocument(nullptr), 0);
    EXPECT_TRUE(log.fContains("\nResource error in fReleaseXmlDocument"));
    EXPECT_EQ(record->subscribers, 1);
}

TEST_F(ResourceLoaderTest, ByteBuffers) {
    loader.fLoadPack("sounds");
    loader.fLoadPack("interface/shop");
    // The engine error text is saved because the failures below overwrite it; it is restored at
    // the end.
    const std::string before = fEngineError();
    EXPECT_EQ(loader.fLoadByteBuffer("sounds click.ogg"), 1);
    TS_RESOURCE* click = loader.fFindResource("sounds click.ogg");
    EXPECT_EQ(click->kind, TS_RESOURCE::BYTE_BUFFER);
    EXPECT_EQ(click->size, 9) << "eight bytes and the terminating 0";
    EXPECT_EQ(std::string(static_cast<char*>(click->data)), "OggS....");
    EXPECT_EQ(click->subscribers, 1);
    EXPECT_EQ(engineErrors, 0);
    EXPECT_EQ(fEngineError(), before);

    // Already loaded: nothing changes.
    void* data = click->data;
    // A buffer already held returns -117, adds no subscriber and raises no engine error.
    EXPECT_EQ(loader.fLoadByteBuffer("sounds click.ogg"), -117);
    EXPECT_EQ(click->data, data);
    EXPECT_EQ(click->subscribers, 1);
    EXPECT_EQ(engineErrors, 0);

    struct CASE {
        std::string name;
        int32_t result;
        std::string error;
        std::string logged;
    };
    // button_place.png becomes an image, so asking for it as bytes fails with -118, and shared.xml
    // is removed so that reading it fails.
    loader.fGetImage("interface/shop button_place.png");
    fs::remove(root / "interface/shop/shared.xml");
    const CASE failures[] = {
        {"sounds none.ogg", -1, "No resource ", "\nNo resource sounds none.ogg"},
        {"interface/shop button_place.png", -118, "TC_RESOURCE_LOADER::fLoadByteBuffer error resource", ""},
        {"interface/shop shared.xml", -1, "Cant load res ", "\nCant load res interface/shop shared.xml"},
    };
    // Each failure sets the engine error text and fires the callback once.
    for (const CASE& c : failures) {
        SCOPED_TRACE(c.name);
        int errorsBefore = engineErrors;
        EXPECT_EQ(loader.fLoadByteBuffer(c.name), c.result);
        EXPECT_EQ(fEngineError(), c.error);
        EXPECT_EQ(engineErrors, errorsBefore + 1) << "the error reaches the game through the engine-error event";
        if (!c.logged.empty()) EXPECT_TRUE(log.fContains(c.logged));
    }
    // The image asked for as bytes keeps its texture.
    EXPECT_EQ(loader.fFindResource("interface/shop button_place.png")->kind, TS_RESOURCE::IMAGE);
    // Restores the error text saved at the start.
    fSetEngineError(before);
}

TEST_F(ResourceLoaderTest, ContentOfOneKindIsNotReloadedAsAnother) {
    loader.fLoadPack("interface/shop");
    pugi::xml_document* document = loader.fLoadXmlDocument("interface/shop shared.xml");
    // An XML record asked for as an image returns the placeholder and keeps its document.
    EXPECT_EQ(loader.fGetImage("interface/shop shared.xml"), render.fDefaultTexture());
    EXPECT_EQ(loader.fLoadXmlDocument("interface/shop shared.xml"), document);
    loader.fGetImage("interface/shop button_place.png");
    // An image record asked for as XML returns null and stays an image.
    EXPECT_EQ(loader.fLoadXmlDocument("interface/shop button_place.png"), nullptr);
    EXPECT_EQ(loader.fFindResource("interface/shop button_place.png")->kind, TS_RESOURCE::IMAGE);
}

TEST_F(ResourceLoaderTest, TextureReleasedEventUnsubscribes) {
    loader.fLoadPack("interface/shop");
    TC_TEXTURE* texture = loader.fGetImage("interface/shop button_place.png");
    loader.fLoadXmlDocument("interface/shop shared.xml");
    // fCreate wraps the loader's handler in a callback owned here, and fCall passes it the
    // texture.
    const std::unique_ptr<TC_CALLBACK> holder{fCreate(fTextureReleasedHandler, "texture released")};
    TC_CALLBACK* released = holder.get();

    // For a loaded texture the handler unsubscribes it to zero, logging both lines in this order.
    fCall(released, texture);
    EXPECT_TRUE(log.fContains("\nFully unscribe button_place.png\ntexture unscribed"));
    EXPECT_EQ(loader.imagesReleased, 1);

    // Textures the loader does not hold are ignored, without the error line.
    test_support::LOG_CAPTURE quiet;
    TC_TEXTURE stranger;
    fCall(released, &stranger);
    fCall(released, render.fDefaultTexture());
    EXPECT_EQ(quiet.fText(), "");
    EXPECT_EQ(loader.imagesReleased, 1);
}

TEST_F(ResourceLoaderTest, GameShortcutsForward) {
    TC_GAME game;
    // Constructing the game clears the component pointers; put the test's back.
    tcFILE_SYSTEM = files.get();
    tcRENDER = &render;
    tcRESOURCE_LOADER = &loader;
    // The game's shortcuts reach the loader through the global pointer, with the same results.
    EXPECT_EQ(game.fLoadPack("interface/shop"), 1);
    EXPECT_EQ(game.fLoadPack("interface/shop"), -110);
    TC_TEXTURE* texture = game.fGetImage("interface/shop button_place.png");
    EXPECT_EQ(texture->caption, "unnamed:place button");
    EXPECT_EQ(game.fGetImage("interface/shop missing.png"), render.fDefaultTexture());
}

}  // namespace

// XML resources (the font descriptions) are bounded like every other XML the game
// reads: one nested deeper than any description, or larger than any, is not kept.
TEST_F(ResourceLoaderTest, XmlResourcesBeyondTheLimitsAreNotKept) {
    // 5000 opening tags, nested far deeper than the limit of 8 that the log names.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    // The deep file comes back as an empty document; the large one holds 9 MiB of blanks inside
    // font and comes back as no document.
    struct CASE {
        const char* file;
        std::string content;
        bool document;     // a document comes back (empty), or none at all
        const char* said;  // in the line naming the file
    } cases[] = {
        {"deep.fnt", "<font>" + deep, true, "nested deeper than 8 elements"},
        {"large.fnt", "<font>" + std::string(9 * 1024 * 1024, ' ') + "</font>", false, "larger than"},
    };
    // Written under Resources/font after SetUp, then listed below as the pack font.
    for (const CASE& c : cases) test_support::fWriteFile(root / "font" / c.file, c.content);
    ASSERT_EQ(loader.fLoadPack("font"), 1);
    for (const CASE& c : cases) {
        pugi::xml_document* document = loader.fLoadXmlDocument(std::string("font ") + c.file);
        // The document's presence matches each case, and a returned document has no font element.
        EXPECT_EQ(document != nullptr, c.document) << c.file;
        if (document) {
            EXPECT_FALSE(document->child("font")) << c.file;
        }
        bool named = false;
        // Some log line must name both the file and the reason.
        for (const std::string& line : log.fLines())
            named = named || (line.find(c.file) != std::string::npos && line.find(c.said) != std::string::npos);
        EXPECT_TRUE(named) << c.file << "\n" << log.fText();
    }
}
