#include "game/shell/PLACEHOLDER_SCENE.h"

#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SHELL_STATE.h"

using namespace TVK;

SCENE_PLACEHOLDER::SCENE_PLACEHOLDER() = default;

SCENE_PLACEHOLDER::~SCENE_PLACEHOLDER() {
    // The sprites and the font go first, before their textures are handed back to the loader.
    sprites.clear();
    font.reset();
    if (tcRESOURCE_LOADER)
        for (TC_TEXTURE* image : images) tcRESOURCE_LOADER->fUnscribeImage(image);
}

void SCENE_PLACEHOLDER::fInit() {
    // This is set before the early return, so the scene counts as the main menu even when nothing
    // can be loaded.
    currentSceneKind = SCENE_KIND_MAINMENU;
    TVK::fLog("Placeholder scene started");
    // Without a loader or a renderer, sprites stay empty and font stays null, so fDraw draws
    // nothing.
    if (!tcRESOURCE_LOADER || !TC_RENDER::fCurrent()) return;
    tcRESOURCE_LOADER->fLoadPack("cards");
    tcRESOURCE_LOADER->fLoadPack("font");

    auto image = [&](const char* name) {
        TC_TEXTURE* texture = tcRESOURCE_LOADER->fGetImage(name);
        images.push_back(texture);
        return texture;
    };
    // A fan of five cards from the first sheet: ace, king, queen, jack and ten of
    // hearts (row 7), then a card back (row 4).
    TC_TEXTURE* sheet = image("cards cardsLibrary1.png");
    // The sheet is cut into 14 columns by 9 rows, and a frame is row * 14 + column. So 7 * 14 + 4
    // = 102 is row 7, column 4, and 67 is row 4, column 11.
    const int frames[] = {7 * 14 + 4, 7 * 14 + 3, 7 * 14 + 2, 7 * 14 + 1, 7 * 14 + 0, 67};
    for (int i = 0; i < 6; ++i) {
        auto card = std::make_unique<TC_SPRITE>(sheet);
        fSetFrame(card.get(), 14, 9, frames[i]);
        fSetSize(card.get(), 75, 116);
        fSetAnchor(card.get(), 0);
        // Subtracting 2.5 centres the six cards on x 512, running from 287 (i = 0) to 737 (i = 5).
        // Their rotation runs from -0.2 to 0.2.
        fSetPosition(card.get(), 512 + (i - 2.5f) * 90, 330);
        fSetRotation(card.get(), (i - 2.5f) * 0.08f);
        sprites.push_back(std::move(card));
    }
    auto icon = std::make_unique<TC_SPRITE>(image("interface icon.png"));
    fSetPosition(icon.get(), 512, 170);
    sprites.push_back(std::move(icon));

    pugi::xml_document* description = tcRESOURCE_LOADER->fLoadXmlDocument("font font36.fnt");
    TC_TEXTURE* page = image("font font36_0_orange.png");
    // Without a font description no font is made, and fDraw skips the text.
    if (description) {
        font = std::make_unique<TC_FONT>(description->child("font"), page, 600);
        font->letterSpacing = -6;
    }
}

void SCENE_PLACEHOLDER::fDraw() {
    ++draws;
    for (auto& sprite : sprites) fDrawWorld(sprite.get());
    if (font) {
        font->alignment = 0;
        font->fPrintW(512, 480, u"Pinvale");
        font->fPrintW(512, 540, u"%d pins, %s", 10, u"strike!");
    }
}

void SCENE_PLACEHOLDER::fOnKeyDown(int code) {
    ++keyDowns;
    TVK::fLog("Placeholder scene key down: " + std::to_string(code));
}
