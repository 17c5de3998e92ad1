#include "game/level/SCENE_CARD_GAME_LEVEL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/editor/EDITOR_SCENE_ROUTE.h"
#include "game/level/BOWLING.h"
#include "game/level/LEVEL_SCENE_ROUTE.h"
#include "game/menus/MAINMENU_ROUTE.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

// The shared effects, by slot (the sounds header's names clash with the model's).
void playEffect(int32_t slot);
void applyPlayerGains();

namespace {

constexpr int KEY_LEFT_BUTTON = 1, KEY_RIGHT_BUTTON = 2, KEY_SPACE = 32, KEY_LEFT = 37, KEY_RIGHT = 39;

// Button ids of the head-up display and the windows.
enum BUTTON_ID : int32_t {
    ID_RESHUFFLE = 0, ID_RESHUFFLE_COUNT = 1, ID_JOKER = 2, ID_JOKER_COUNT = 3, ID_PAUSE = 4, ID_SHOP = 5,
    ID_CONTINUE = 15, ID_RESTART = 16, ID_OPTIONS = 17, ID_FRAMES = 18, ID_MAIN_MENU = 19,
    ID_SHOP_PLACE = 26, ID_SHOP_RESHUFFLE = 27, ID_SHOP_JOKER = 28, ID_SHOP_CLOSE = 31,
    ID_FINISH_CONTINUE = 36, ID_FINISH_RESTART = 37, ID_FINISH_FRAMES = 38,
    ID_OPTIONS_BACK = 46, ID_FULLSCREEN_ON = 47, ID_SECOND_ON = 48, ID_FULLSCREEN_OFF = 49, ID_SECOND_OFF = 50,
    ID_CREDITS = 53, ID_BACKS = 60, ID_TYPES = 72, ID_TROPHY_CLOSE = 75, ID_CREDITS_CLOSE = 80,
    ID_CONFIRM = 83, ID_CANCEL = 84,
};

std::u16string fWide(const std::string& utf8) {
    // Texts come as UTF-8; labels want UTF-16. Only the BMP is needed here.
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        int extra = 0;
        if (c >= 0xF0) code = c & 0x07, extra = 3;
        else if (c >= 0xE0) code = c & 0x0F, extra = 2;
        else if (c >= 0xC0) code = c & 0x1F, extra = 1;
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) code = (code << 6) | (utf8[i] & 0x3F);
        out.push_back(code > 0xFFFF ? u'?' : static_cast<char16_t>(code));
    }
    return out;
}

std::u16string fNumber(int64_t value) { return fWide(std::to_string(value)); }

TC_GUI_WLABEL* fLabel(TC_GUI_MANAGER* manager, int32_t id, TC_FONT* font, float x, float y,
                      const std::u16string& text = u"") {
    auto* label = new TC_GUI_WLABEL(id, font, text);
    label->fSetPosition(x, y);
    manager->fAdd(label);
    return label;
}

TC_GUI_BUTTON5* fButton(TC_GUI_MANAGER* manager, int32_t id, const std::string& image, float x, float y) {
    auto* button = new TC_GUI_BUTTON5(id, tcGAME ? tcGAME->fGetImage(image) : nullptr);
    button->fSetPosition(x, y);
    manager->fAdd(button);
    return button;
}

// Effect slots of the shared sounds, by the model's sound names.
int32_t fEffectSlot(LEVEL_SOUND sound) {
    switch (sound) {
        case SOUND_BUTTON_CLICK: return 1;
        case SOUND_WINDOW_FLY: return 2;
        case SOUND_BUY_CLICK: return 4;
        case SOUND_MESSAGE: return 5;
        case SOUND_MESSAGE_STRIKE: return 6;
        case SOUND_MESSAGE_SPARE: return 7;
        case SOUND_MULTIPLIER: return 8;
        case SOUND_CARD_SELECT: return 9;
        case SOUND_CARD_MATCH: return 10;
        case SOUND_CARD_FLY: return 11;
        case SOUND_RESHUFFLE_USE: return 13;
        case SOUND_JOKER_CLICK: return 14;
        case SOUND_JOKER_USE: return 15;
    }
    return 0;
}

// The window that an open, sliding-in or sliding-out state belongs to, as its open state.
int32_t fOpenStateOf(int32_t state) { return state >= 1 && state <= 18 ? ((state - 1) / 3) * 3 + 1 : 0; }

void fNewLevelScene() { switchScene(newLevelScene()); }
void fNewMainMenu() { switchScene(newMainMenuScene()); }

}  // namespace

std::string levelFileOverride;
LEVEL_EXIT_ROUTE levelExitToFrames = fNewLevelScene;
LEVEL_EXIT_ROUTE levelExitToMainMenu = fNewMainMenu;

BASE_SCENE* newLevelScene() {
    currentLevel = firstOpenLevel();
    currentPack = currentLevel / 10;
    return new SCENE_CARD_GAME_LEVEL;
}

int32_t firstOpenLevel() {
    for (int32_t level = 0; level < LEVEL_COUNT; ++level)
        if (getLevelField(currentPlayer, level, FIELD_RESULT) == 1) return level;
    return 0;
}

SCENE_CARD_GAME_LEVEL::SCENE_CARD_GAME_LEVEL() : model(this) {}

SCENE_CARD_GAME_LEVEL::~SCENE_CARD_GAME_LEVEL() {
    fLog("START ~SCENE_CARD_GAME_LEVEL()");
    // Managers hand their buttons' textures back to the loader as they go.
    hud.reset();
    hudTop.reset();
    pauseWindow.reset();
    shopWindow.reset();
    finishWindow.reset();
    optionsWindow.reset();
    creditsWindow.reset();
    trophyWindow.reset();
    confirmWindow.reset();
    overlay.reset();
    // The sprites' images were taken from the loader one subscriber each.
    if (tcRESOURCE_LOADER)
        for (auto& sprite : ownedSprites)
            if (sprite->texture) tcRESOURCE_LOADER->fUnscribeImage(sprite->texture);
    ownedSprites.clear();
    fLog("END ~SCENE_CARD_GAME_LEVEL()");
}

TC_SPRITE* SCENE_CARD_GAME_LEVEL::fSprite(const std::string& image) {
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    ownedSprites.push_back(std::make_unique<TC_SPRITE>(texture));
    return ownedSprites.back().get();
}

void SCENE_CARD_GAME_LEVEL::fInit() {
    fLog("START INIT! --- SCENE_CARD_GAME_LEVEL");
    currentSceneKind = SCENE_KIND_LEVEL;
    PLAYER& player = model.player();
    if (!player.isFullscreen && tcGAME) fSetDisplayMode(tcGAME, 1024, 768, false);

    if (tcGAME) {
        for (const char* pack : {"", "interface", "interface/pause_window", "interface/shop", "interface/options",
                                 "interface/options/skittles", "interface/options/backs", "interface/options/types",
                                 "interface/finish_window", "interface/trophy", "interface/trophy/trophies",
                                 "interface/credits", "interface/skittles", "interface/multiplier",
                                 "interface/backgrounds", "interface/hints", "cards", "main_menu/change_player/panel"})
            tcGAME->fLoadPack(pack);
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    for (int type = 0; type < 3; ++type) {
        cardSprite[type] = fSprite("cards cardsLibrary" + std::to_string(type + 1) + ".png");
        TVK::fSetSize(cardSprite[type], CARD_WIDTH, CARD_HEIGHT);
        fSetAnchor(cardSprite[type], 0);
    }
    auto centred = [this](const std::string& image) {
        TC_SPRITE* sprite = fSprite(image);
        fSetAnchor(sprite, 0);
        return sprite;
    };
    auto topLeft = [this](const std::string& image) {
        TC_SPRITE* sprite = fSprite(image);
        fSetAnchor(sprite, 1);
        return sprite;
    };
    highlight = centred("cards highlighting.png");
    pinCover = centred("cards special.png");
    placeBacking = centred("interface backing.png");
    deckBacking = centred("interface backingDeck.png");
    bonusCover = centred("bonusCover.png");
    int32_t packNumber = std::clamp(currentPack, 0, 11) + 1;
    background = topLeft("interface/backgrounds " + std::to_string(packNumber) + ".png");
    panelLeft = topLeft("interface background_frameNumber_money.png");
    panelRight = topLeft("interface background_result_packName.png");
    scoreFrame = centred("interface result_frame.png");
    for (int i = 0; i < 11; ++i) pinsImages[i] = centred("interface/skittles " + std::to_string(i) + ".png");
    for (int i = 0; i < 18; ++i) multiplierImages[i] = centred("interface/multiplier " + std::to_string(i) + ".png");

    fBuildHud();
    fBuildWindows();

    hintArrow = centred("interface/hints arrow.png");
    shopHighlight = centred("interface/hints shop_highlighting.png");
    jokerHighlight = centred("interface/hints joker_highlighting.png");
    shopButtonHighlight = centred("interface/hints shop_button_highlighting.png");
    dollarBig = centred("interface dollar_big.png");
    dollar = centred("interface dollar.png");

    // Attempts, play state, tunable numbers, the tutorial flag, prices and the level.
    if (levelFileOverride.empty()) model.fStart();
    else model.fStartWithFile(levelFileOverride);

    fCheckPlayable();
    fRefreshLabels();
    fOnMouseMove();
    hudTimer = model.isBonusBall() ? 0 : HUD_DISTANCE;
    windowTimer = 0;
    model.transition = 1;
    model.windowState = 0;
    dealt = false;
    fLog("END INIT! - SCENE_CARD_GAME_LEVEL");
}

void SCENE_CARD_GAME_LEVEL::fBuildHud() {
    hud = std::make_unique<TC_GUI_MANAGER>();
    hudTop = std::make_unique<TC_GUI_MANAGER>();
    overlay = std::make_unique<TC_GUI_MANAGER>();
    TC_FONT* white = sharedFont(20, 2);
    TC_FONT* brown = sharedFont(20, 0);
    reshuffleButton = fButton(hud.get(), ID_RESHUFFLE, "interface button_reshuffle.png", 96, 713);
    reshuffleCount = fLabel(hud.get(), ID_RESHUFFLE_COUNT, white, 126, 745);
    jokerButton = fButton(hud.get(), ID_JOKER, "interface button_joker.png", 933, 713);
    jokerCount = fLabel(hud.get(), ID_JOKER_COUNT, white, 963, 745);
    fButton(hud.get(), ID_PAUSE, "interface button_pause.png", 64, 624);
    fButton(hud.get(), ID_SHOP, "interface button_shop.png", 960, 622);
    // The top panels hang from their own labels, which slide up with them.
    moneyLabel = fLabel(hudTop.get(), 6, brown, 230, 39);
    frameLabel = fLabel(hudTop.get(), 7, brown, 80, 39);
    multiplierLabel = fLabel(hudTop.get(), 8, white, 575, 24);
    packLabel = fLabel(hudTop.get(), 9, brown, 812, 22);
    for (int i = 0; i < 3; ++i) boxLabels[i] = fLabel(hudTop.get(), 10 + i, brown, 768.0f + i * 44.0f, 52);
    turnoverLabel = fLabel(hud.get(), 13, white, 0, 698);

    messageLabel = fLabel(overlay.get(), 1, sharedFont(62, 2), 512, 330);
    hintLabel = fLabel(overlay.get(), 2, white, 512, 470);
    floatingLabel = fLabel(overlay.get(), 3, white, 0, -100);
    floatingLabel->visible = 0;  // drawn by hand, once per floating score
}

void SCENE_CARD_GAME_LEVEL::fBuildWindows() {
    TC_FONT* brown = sharedFont(25, 0);
    TC_FONT* title = sharedFont(33, 0);
    TC_FONT* small = sharedFont(20, 0);

    pauseBackground = fSprite("interface/pause_window background.png");
    fSetAnchor(pauseBackground, 1);
    pauseWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(pauseWindow.get(), 1, title, 510, 116, getText("pause"));
    const struct {
        int32_t id;
        const char* image;
        const char* caption;
        float y;
    } pauseButtons[] = {{ID_CONTINUE, "button_continue.png", "continue", 213}, {ID_RESTART, "button_restart.png", "restart", 312},
                        {ID_OPTIONS, "button_options.png", "options", 413}, {ID_FRAMES, "button_frames.png", "frames", 507},
                        {ID_MAIN_MENU, "button_main_menu.png", "main_menu", 603}};
    for (const auto& b : pauseButtons) {
        fButton(pauseWindow.get(), b.id, std::string("interface/pause_window ") + b.image, 510, b.y);
        fLabel(pauseWindow.get(), 100 + b.id, brown, 530, b.y, getText(b.caption));
    }

    finishBackground = fSprite("interface/finish_window background.png");
    fSetAnchor(finishBackground, 1);
    resultPanel = fSprite("interface/finish_window result_panel.png");
    fSetAnchor(resultPanel, 0);
    finishWindow = std::make_unique<TC_GUI_MANAGER>();
    finishResult = fLabel(finishWindow.get(), 1, title, 513, 190);
    finishBest = fLabel(finishWindow.get(), 2, small, 513, 240);
    finishPins = fLabel(finishWindow.get(), 3, small, 513, 270);
    finishMoney = fLabel(finishWindow.get(), 4, small, 513, 300);
    const struct {
        int32_t id;
        const char* image;
        const char* caption;
        float y;
    } finishButtons[] = {{ID_FINISH_CONTINUE, "button_continue.png", "continue", 407},
                         {ID_FINISH_FRAMES, "button_frames.png", "frames", 514},
                         {ID_FINISH_RESTART, "button_restart.png", "restart", 620}};
    for (const auto& b : finishButtons) {
        fButton(finishWindow.get(), b.id, std::string("interface/finish_window ") + b.image, 513, b.y);
        fLabel(finishWindow.get(), 100 + b.id, brown, 533, b.y, getText(b.caption));
    }

    shopBackground = fSprite("interface/shop background.png");
    fSetAnchor(shopBackground, 1);
    shopWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(shopWindow.get(), 1, title, 510, 150, getText("shop"));
    const char* shopImages[3] = {"interface/shop button_place.png", "interface/shop button_reshuffle.png",
                                 "interface/shop button_joker.png"};
    for (int i = 0; i < 3; ++i) {
        shopButtons[i] = fButton(shopWindow.get(), ID_SHOP_PLACE + i, shopImages[i], 343.0f + 157.0f * i, 313);
        priceLabels[i] = fLabel(shopWindow.get(), 40 + i, small, 343.0f + 157.0f * i, 348);
    }
    fButton(shopWindow.get(), ID_SHOP_CLOSE, "interface button_close.png", 692, 495);

    confirmBackground = fSprite("main_menu/change_player/panel background.png");
    fSetAnchor(confirmBackground, 1);
    confirmWindow = std::make_unique<TC_GUI_MANAGER>();
    confirmLabel = fLabel(confirmWindow.get(), 1, brown, 510, 300);
    fButton(confirmWindow.get(), ID_CONFIRM, "main_menu/change_player/panel button_confirm.png", 304, 478);
    fButton(confirmWindow.get(), ID_CANCEL, "interface button_close2.png", 686, 484);

    optionsBackground = fSprite("interface/options background.png");
    fSetAnchor(optionsBackground, 0);
    optionsWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(optionsWindow.get(), 1, title, 512, 100, getText("options"));
    fLabel(optionsWindow.get(), 2, brown, 300, SOUND_TRACK_Y, getText("sound"));
    fLabel(optionsWindow.get(), 3, brown, 300, MUSIC_TRACK_Y, getText("music"));
    fLabel(optionsWindow.get(), 4, brown, 300, 180, getText("fullscreen"));
    fLabel(optionsWindow.get(), 5, brown, 300, 230, getText("mute_all"));
    switchButtons[0] = fButton(optionsWindow.get(), ID_FULLSCREEN_ON, "interface/options button_fullscreen_mute.png", 420, 180);
    switchButtons[1] = fButton(optionsWindow.get(), ID_SECOND_ON, "interface/options button_fullscreen_mute.png", 420, 230);
    switchButtons[2] = fButton(optionsWindow.get(), ID_FULLSCREEN_OFF, "interface/options button_fullscreen_mute_with_tick.png", 420, 180);
    switchButtons[3] = fButton(optionsWindow.get(), ID_SECOND_OFF, "interface/options button_fullscreen_mute_with_tick.png", 420, 230);
    fLabel(optionsWindow.get(), 6, brown, 512, 430, getText("card_backs"));
    for (int k = 0; k < 12; ++k)
        fButton(optionsWindow.get(), ID_BACKS + k, "interface/options/backs " + std::to_string(k + 1) + ".png",
                160.0f + 64.0f * k, 500);
    fLabel(optionsWindow.get(), 7, brown, 512, 560, getText("card_types"));
    for (int t = 0; t < 3; ++t)
        fButton(optionsWindow.get(), ID_TYPES + t, "interface/options/types " + std::to_string(t + 1) + ".png",
                420.0f + 92.0f * t, 630);
    fButton(optionsWindow.get(), ID_OPTIONS_BACK, "interface button_close.png", 864, 625);
    fButton(optionsWindow.get(), ID_CREDITS, "interface/options button_credits.png", 177, 621);
    // The button image is a plain plate: its caption is drawn over it.
    fLabel(optionsWindow.get(), 8, brown, 177, 631, getText("credits"));
    for (int k = 0; k < 2; ++k) {
        trackLine[k] = fSprite("interface/options line.png");
        fSetAnchor(trackLine[k], 7);
        knob[k] = fSprite("interface/options button_music_sound.png");
        TVK::fSetSize(knob[k], 36, 40);
        fSetFrame(knob[k], 5, 1, 0);
        fSetAnchor(knob[k], 0);
    }

    creditsBackground = fSprite("interface/credits background.png");
    fSetAnchor(creditsBackground, 1);
    creditsWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(creditsWindow.get(), 1, title, 510, 116, getText("credits"));
    const char* credits[] = {"credits_quillmoor", "credits_producer", "credits_olvek_marrish", "credits_game_designer",
                             "credits_brannock", "credits_2d_art", "credits_tesk_art", "credits_music",
                             "credits_vallo", "credits_tech", "credits_tavrik"};
    float y = 190;
    for (const char* key : credits) {
        fLabel(creditsWindow.get(), 2, small, 510, y, getText(key));
        y += 34;
    }
    fButton(creditsWindow.get(), ID_CREDITS_CLOSE, "interface button_close.png", 688, 628);

    trophyBackground = fSprite("interface/trophy background.png");
    fSetAnchor(trophyBackground, 1);
    for (int i = 0; i < 24; ++i) {
        trophyPictures[i] = fSprite("interface/trophy/trophies " + std::to_string(i) + ".png");
        fSetAnchor(trophyPictures[i], 0);
    }
    trophyWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(trophyWindow.get(), 1, title, 510, 150, getText("new_trophy"));
    trophyName = fLabel(trophyWindow.get(), 2, brown, 510, 400);
    trophyText = fLabel(trophyWindow.get(), 3, small, 510, 450);
    fButton(trophyWindow.get(), ID_TROPHY_CLOSE, "interface button_close.png", 716, 545);
}

void SCENE_CARD_GAME_LEVEL::fRefreshLabels() {
    PLAYER& player = model.player();
    if (moneyLabel) moneyLabel->fSetText(fNumber(player.money));
    if (multiplierLabel) multiplierLabel->fSetText(u"x" + fNumber(model.multiplier));
    if (packLabel) packLabel->fSetText(getText("pack" + std::to_string(currentPack + 1) + "_name"));
    if (frameLabel) frameLabel->fSetText(getText("frame") + u" " + fNumber(currentLevel % 10 + 1));
    for (int i = 0; i < 3; ++i)
        if (boxLabels[i]) boxLabels[i]->fSetText(fWide(model.scoreBoxes[i]));
    if (reshuffleCount) reshuffleCount->fSetText(fNumber(player.reshuffles));
    if (jokerCount) jokerCount->fSetText(fNumber(player.jokers));
    if (turnoverLabel) {
        turnoverLabel->fSetText(fNumber(model.turnoversLeft));
        turnoverLabel->fSetPosition(model.stock.stockX - 60, model.stock.stockY);
    }
    // Bonus items the player does not have cannot be used.
    if (reshuffleButton) {
        if (player.reshuffles < 1) reshuffleButton->fDisable();
        else if (reshuffleButton->state == TC_GUI_BUTTON5::DISABLED) reshuffleButton->fEnable();
    }
    if (jokerButton) {
        if (player.jokers < 1) jokerButton->fDisable();
        else if (jokerButton->state == TC_GUI_BUTTON5::DISABLED) jokerButton->fEnable();
    }
    fRefreshShopButtons();
}

void SCENE_CARD_GAME_LEVEL::fRefreshShopButtons() {
    model.computePrices();
    for (int i = 0; i < 3; ++i) {
        SHOP_ITEM item = static_cast<SHOP_ITEM>(i);
        if (priceLabels[i]) priceLabels[i]->fSetText(fNumber(model.priceOf(item)));
        if (!shopButtons[i]) continue;
        if (!model.canBuy(item)) shopButtons[i]->fDisable();
        else if (shopButtons[i]->state == TC_GUI_BUTTON5::DISABLED) shopButtons[i]->fEnable();
    }
}

void SCENE_CARD_GAME_LEVEL::fRefreshOptionButtons() {
    PLAYER& player = model.player();
    switchButtons[0]->visible = switchButtons[0]->enabled = !player.isFullscreen;
    switchButtons[2]->visible = switchButtons[2]->enabled = player.isFullscreen;
    switchButtons[1]->visible = switchButtons[1]->enabled = !player.isMuteAll;
    switchButtons[3]->visible = switchButtons[3]->enabled = player.isMuteAll;
    knobX[0] = TRACK_START + std::clamp(player.soundVolume, 0.0f, 1.0f) * (TRACK_END - TRACK_START);
    knobX[1] = TRACK_START + std::clamp(player.musicVolume, 0.0f, 1.0f) * (TRACK_END - TRACK_START);
}

// ---- LEVEL_HOST -------------------------------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fPlaySound(LEVEL_SOUND sound) {
    soundsPlayed.push_back(sound);
    int32_t slot = fEffectSlot(sound);
    if (slot > 0) playEffect(slot);
}

void SCENE_CARD_GAME_LEVEL::fShowMessage(const std::string& text, bool) {
    messageText = lineBreaks(fWide(text));
    if (messageLabel) messageLabel->fSetText(messageText);
}

// Hints lie over the cards: a dark panel behind them keeps every word readable
// whatever the table shows underneath.
void SCENE_CARD_GAME_LEVEL::fDrawHintBackdrop() {
    TC_FONT* font = hintLabel->fGetFont();
    TC_RENDER* render = TC_RENDER::fCurrent();
    if (!font || !render) return;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= hintText.size()) {
        size_t end = hintText.find(u'\n', start);
        if (end == std::u16string::npos) end = hintText.size();
        std::u16string line = hintText.substr(start, end - start);
        widest = std::max(widest, float(font->fTextWidthW(line.c_str())));
        ++lines;
        start = end + 1;
    }
    const float padding = 12.0f;
    const float height = float(lines * font->fLineHeight());
    // Centred text sits a little above its anchor point (measured on screen).
    const TS_VEC2 centre{hintLabel->fGetTransform()->position.x,
                         hintLabel->fGetTransform()->position.y - 0.6f * float(font->fLineHeight())};
    render->fDrawFilledSquare(centre.x - widest / 2 - padding, centre.y - height / 2 - padding, widest + 2 * padding,
                              height + 2 * padding, 0xC0141020);
}

void SCENE_CARD_GAME_LEVEL::fShowHint(int32_t, const std::string& text) {
    // Hint texts mark their line breaks with "|".
    hintText = lineBreaks(fWide(text));
    if (hintLabel) hintLabel->fSetText(hintText);
}

void SCENE_CARD_GAME_LEVEL::fCloseHint(int32_t) {
    hintText.clear();
    if (hintLabel) hintLabel->fSetText(hintText);
}

void SCENE_CARD_GAME_LEVEL::fShowTrophyWindow(int32_t number) {
    trophyShown = number;
    if (trophyName) trophyName->fSetText(getText("trophy_" + std::to_string(number) + "_name"));
    if (trophyText) trophyText->fSetText(getText("trophy_" + std::to_string(number) + "_description"));
    fOpenWindow(14);
}

void SCENE_CARD_GAME_LEVEL::fShowFinishWindow() {
    int32_t pins = model.isBonusBall() ? model.ball2 + model.ball3 : model.ball1 + model.ball2;
    if (finishResult)
        finishResult->fSetText(getText("frame_result") + u" " +
                               fWide(formatResult(model.result, model.ball1, model.ball2, model.ball3, model.isTenthFrame())));
    if (finishBest)
        finishBest->fSetText(getText("best_result") + u" " +
                             fWide(formatResult(model.bestResult, model.bestBall1, model.bestBall2, model.bestBall3,
                                                model.isTenthFrame())));
    if (finishPins) finishPins->fSetText(getText("pins_knocked_down") + u" " + fNumber(pins));
    if (finishMoney) finishMoney->fSetText(getText("money_earned") + u" " + fNumber(model.moneyEarned));
    fLog("finish window: " + formatResult(model.result, model.ball1, model.ball2, model.ball3, model.isTenthFrame()));
    fOpenWindow(8);
}

void SCENE_CARD_GAME_LEVEL::fStartNextBall() { fStartLeaving(PENDING_NEXT_BALL); }

void SCENE_CARD_GAME_LEVEL::fFloatingScore(int32_t points, float x, float y) {
    fLog("floatingScore: " + std::to_string(points));
    for (FLOATING_SCORE& score : floatingScores)
        if (score.y == -100) {
            score = FLOATING_SCORE{x, y, points};
            return;
        }
}

void SCENE_CARD_GAME_LEVEL::fLabelsChanged() { fRefreshLabels(); }

// ---- windows ----------------------------------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fOpenWindow(int32_t slidingInState) {
    model.windowState = slidingInState;
    windowTimer = WINDOW_DISTANCE;
    if (slidingInState == 11) fRefreshOptionButtons();
    fPlaySound(SOUND_WINDOW_FLY);
}

void SCENE_CARD_GAME_LEVEL::fCloseWindow(int32_t slidingOutState) {
    model.windowState = slidingOutState;
    windowTimer = 0;
    fPlaySound(SOUND_WINDOW_FLY);
}

float SCENE_CARD_GAME_LEVEL::fWindowOffset(int32_t openState) const {
    return fOpenStateOf(model.windowState) == openState ? windowTimer : WINDOW_DISTANCE;
}

void SCENE_CARD_GAME_LEVEL::fAdvanceWindows(float step) {
    const float speed = WINDOW_DISTANCE / SLIDE_SECONDS;
    int32_t state = model.windowState;
    if (state >= 1 && state <= 18) {
        int32_t phase = (state - 1) % 3;  // 0 open, 1 sliding in, 2 sliding out
        if (phase == 1) {
            windowTimer -= speed * step;
            if (windowTimer <= 0) {
                windowTimer = 0;
                model.windowState = state - 1;
                // The result sound greets the finish window once it is in place.
                if (state == 8) {
                    fPlaySound(model.result == 4 ? SOUND_MESSAGE_STRIKE
                                                 : model.result == 3 ? SOUND_MESSAGE_SPARE : SOUND_MESSAGE);
                }
            }
        } else if (phase == 2) {
            windowTimer += speed * step;
            if (windowTimer >= WINDOW_DISTANCE) {
                windowTimer = WINDOW_DISTANCE;
                model.windowState = 0;
                fWindowSlidOut(state);
            }
        }
    }
    if (model.confirmState == 2) {
        confirmTimer -= speed * step;
        if (confirmTimer <= 0) confirmTimer = 0, model.confirmState = 1;
    } else if (model.confirmState == 3) {
        confirmTimer += speed * step;
        if (confirmTimer >= WINDOW_DISTANCE) confirmTimer = WINDOW_DISTANCE, model.confirmState = 0;
    }
}

void SCENE_CARD_GAME_LEVEL::fWindowSlidOut(int32_t closedState) {
    switch (closedState) {
        case 3:  // shop
            model.shopClosed();
            break;
        case 6:  // pause
            fRunPending();
            break;
        case 9:  // finish
            model.scoreBoxes = {};
            fRefreshLabels();
            fRunPending();
            break;
        case 12:  // options
            fRunPending();
            break;
        case 15:  // trophy
            model.fTrophyWindowClosed();
            break;
        case 18:  // credits lead back to the options
            fOpenWindow(11);
            break;
        default:
            break;
    }
}

void SCENE_CARD_GAME_LEVEL::fRunPending() {
    switch (static_cast<int32_t>(pendingAction)) {
        case PENDING_CONTINUE:
            pauseRequested = false;
            model.resumeActionPoints();
            break;
        case PENDING_OPTIONS:
            fOpenWindow(11);
            break;
        case PENDING_PAUSE:
            fOpenWindow(5);
            break;
        case PENDING_CREDITS:
            fOpenWindow(17);
            break;
        case PENDING_FINISH:
            model.showFinishWindow();
            break;
        case PENDING_FRAMES:
        case PENDING_MAIN_MENU:
        case PENDING_RESTART:
        case PENDING_NEXT_LEVEL:
        case PENDING_NEXT_BALL:
            pauseRequested = false;
            fStartLeaving(pendingAction);
            break;
        default:
            break;
    }
}

// ---- leaving, restarting, the next level ---------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fScatter() {
    for (CARD& card : model.field.cards) {
        if (card.onTable != 1) continue;
        model.flights.startFlight(&card, 4, card.x, card.y, card.scatterX, card.scatterY, card.angle, card.angle);
    }
    for (int32_t k = 0; k < model.stock.pileCount; ++k) {
        CARD& place = model.stock.pilePlaces[k];
        if (model.stock.pileTop(k) == -1) continue;
        float x, y;
        if (std::rand() % 2 == 1) {
            x = std::rand() % 2 == 1 ? 1124.0f : -100.0f;
            y = static_cast<float>(std::rand() % 768);
        } else {
            y = std::rand() % 2 == 1 ? 868.0f : -100.0f;
            x = static_cast<float>(std::rand() % 1024);
        }
        model.flights.startFlight(&place, 4, place.x, place.y, x, y, place.angle, place.angle);
    }
    model.flights.anyFlying = true;
    fPlaySound(SOUND_CARD_FLY);
}

void SCENE_CARD_GAME_LEVEL::fStartLeaving(float action) {
    pendingAction = action;
    if (static_cast<int32_t>(action) == PENDING_NEXT_LEVEL) {
        currentLevel = std::min(currentLevel + 1, LEVEL_COUNT - 1);
        currentPack = currentLevel / 10;
        resetTenthFrameState();
    } else if (static_cast<int32_t>(action) == PENDING_RESTART) {
        resetTenthFrameState();
    }
    leaving = true;
    model.transition = 2;
    fScatter();
}

void SCENE_CARD_GAME_LEVEL::fCheckPlayable() {
    // A missing or broken level file leaves a table without pins, which the rules
    // would score as a strike and store. Such a frame is shown but never played.
    playable = model.field.specialCardsLeft > 0;
    if (!playable) fLog("level " + std::to_string(currentLevel) + " has no pins to play; the frame is not scored");
}

void SCENE_CARD_GAME_LEVEL::fReloadLevel() {
    if (levelFileOverride.empty()) model.readLevel(currentLevel);
    else model.readLevelFile(currentLevel, levelFileOverride);
    int32_t packNumber = std::clamp(currentPack, 0, 11) + 1;
    if (background && tcGAME) {
        TC_TEXTURE* texture = tcGAME->fGetImage("interface/backgrounds " + std::to_string(packNumber) + ".png");
        if (texture != background->texture) {
            if (tcRESOURCE_LOADER) tcRESOURCE_LOADER->fUnscribeImage(background->texture);
            background->texture = texture;
        } else if (tcRESOURCE_LOADER) {
            tcRESOURCE_LOADER->fUnscribeImage(texture);  // one subscriber per image held
        }
    }
    fCheckPlayable();
    fRefreshLabels();
    model.transition = 1;
    hudTimer = HUD_DISTANCE;
    dealt = false;
    leaving = false;
}

void SCENE_CARD_GAME_LEVEL::fSwitchAway() {
    if (freshSceneForNextBall) {
        freshSceneForNextBall = false;
        switchScene(new SCENE_CARD_GAME_LEVEL);
    } else if (exitRoute) {
        LEVEL_EXIT_ROUTE route = exitRoute;
        exitRoute = nullptr;
        route();
    }
}

// ---- update -------------------------------------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fUpdate() {
    float step = 0;
    if (tcGAME && tcGAME->measuredUpdateRate > 0) step = 1.0f / static_cast<float>(tcGAME->measuredUpdateRate);
    if (step > 0.5f) step = 0;

    // Losing the focus pauses the game, keeping the time left before the next
    // action point is lost.
    if (model.windowState == 0 && pauseRequested && model.transition == 0) {
        model.pauseActionPoints();
        fOpenWindow(5);
    }

    const float hudSpeed = HUD_DISTANCE / SLIDE_SECONDS;
    if (model.transition == 1 && !dealt) {
        hudTimer = std::max(0.0f, hudTimer - hudSpeed * step);
        if (hudTimer <= 0) {
            dealt = true;
            model.dealIn();
        }
    } else if (model.transition == 2 && leaving && !model.flights.anyFlying) {
        int32_t action = static_cast<int32_t>(pendingAction);
        bool slideOut = action != PENDING_NEXT_BALL;
        if (slideOut && hudTimer < HUD_DISTANCE) {
            hudTimer = std::min(HUD_DISTANCE, hudTimer + hudSpeed * step);
        } else {
            leaving = false;
            if (action == PENDING_RESTART || action == PENDING_NEXT_LEVEL) {
                fReloadLevel();
            } else if (action == PENDING_NEXT_BALL) {
                freshSceneForNextBall = true;
            } else if (action == PENDING_FRAMES) {
                exitRoute = levelExitToFrames;
            } else if (action == PENDING_MAIN_MENU) {
                exitRoute = levelExitToMainMenu;
            }
        }
    }
    if (freshSceneForNextBall || exitRoute) {
        fSwitchAway();  // this scene is gone now
        return;
    }

    fAdvanceWindows(step);

    for (FLOATING_SCORE& score : floatingScores) {
        if (score.y == -100) continue;
        score.y -= 200.0f * step;
        if (score.y <= 0) score.y = -100;
    }

    if (hud) hud->fUpdate();  // polled below by its last event
    TS_GUI_EVENT* hudEvent = hud ? hud->lastEvent : nullptr;
    bool hudClick = hudEvent && hudEvent->code == GUI_EVENT::CLICK;
    int32_t hudId = hudClick ? hudEvent->id : -1;

    if (playable) {
        model.fUpdate(step);
    } else {
        model.flights.updateFlights(step);
        if (model.transition == 1 && dealt && !model.flights.anyFlying) model.transition = 0;
    }

    if (model.transition == 0 && model.windowState == 0 && hudClick) {
        switch (hudId) {
            case ID_RESHUFFLE:
                model.startReshuffle();
                break;
            case ID_JOKER:
                model.armJoker();
                break;
            case ID_PAUSE:
                if (model.currentHint == 0) {
                    fPlaySound(SOUND_BUTTON_CLICK);
                    pauseRequested = true;
                    model.pauseActionPoints();
                    fOpenWindow(5);
                }
                break;
            case ID_SHOP:
                if (model.currentHint == 0 || (model.tutorial && model.currentHint == 6)) {
                    fPlaySound(SOUND_BUTTON_CLICK);
                    fRefreshShopButtons();
                    model.openShop();
                    if (model.windowState == 2) windowTimer = WINDOW_DISTANCE;
                }
                break;
            default:
                break;
        }
    }
    fHandleWindowButtons();
    if (debugMode) fLogTable();
}

void SCENE_CARD_GAME_LEVEL::fLogTable() {
    // In debug mode the playable table goes to the log whenever it settles after a
    // change, so a layout can be checked (and a test can play it) from outside.
    if (model.transition != 0 || model.windowState != 0 || model.flights.anyFlying || model.removalPending()) return;
    std::string line = "table: money=" + std::to_string(model.player().money) +
                       " stock=" + std::to_string(model.stock.stockCount - model.stock.dealPosition) +
                       " turnovers=" + std::to_string(model.turnoversLeft) +
                       " stockx=" + std::to_string(static_cast<int>(model.stock.stockX)) + " piles=";
    for (int32_t k = 0; k < model.stock.pileCount; ++k) {
        int32_t top = model.stock.pileTop(k);
        line += (k ? "," : "") + std::to_string(top == -1 ? -1 : cardValueOf(top));
    }
    line += " cards=";
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = model.field.cards[s];
        if (!model.clickableCard(s) || card.faceDown) continue;
        line += std::to_string(s) + ":" + std::to_string(card.value) + ":" + std::to_string(static_cast<int>(card.x)) +
                ":" + std::to_string(static_cast<int>(card.y)) + ";";
    }
    if (line != lastTableLine) {
        lastTableLine = line;
        fLog(line);
    }
}

void SCENE_CARD_GAME_LEVEL::fHandleWindowButtons() {
    auto clicked = [](TC_GUI_MANAGER* manager) -> int32_t {
        TS_GUI_EVENT* event = manager ? manager->fUpdate() : nullptr;
        return event && event->code == GUI_EVENT::CLICK ? event->id : -1;
    };
    if (model.confirmState == 1) {
        int32_t id = clicked(confirmWindow.get());
        if (id == ID_CONFIRM || id == ID_CANCEL) {
            fPlaySound(SOUND_BUTTON_CLICK);
            if (id == ID_CONFIRM) model.purchase(model.askedItem);
            model.confirmState = 3;
            confirmTimer = 0;
            fPlaySound(SOUND_WINDOW_FLY);
            fRefreshShopButtons();
        }
        return;
    }
    int32_t id = -1;
    switch (model.windowState) {
        case 4:
            id = clicked(pauseWindow.get());
            if (id < 0) break;
            if (id == ID_CONTINUE) pendingAction = PENDING_CONTINUE;
            else if (id == ID_RESTART) pendingAction = PENDING_RESTART;
            else if (id == ID_OPTIONS) pendingAction = PENDING_OPTIONS;
            else if (id == ID_FRAMES) pendingAction = PENDING_FRAMES;
            else if (id == ID_MAIN_MENU) pendingAction = PENDING_MAIN_MENU;
            else break;
            fPlaySound(SOUND_BUTTON_CLICK);
            fCloseWindow(6);
            break;
        case 7:
            id = clicked(finishWindow.get());
            if (id < 0) break;
            if (id == ID_FINISH_CONTINUE) pendingAction = model.isTenthFrame() ? PENDING_FRAMES : PENDING_NEXT_LEVEL;
            else if (id == ID_FINISH_FRAMES) pendingAction = PENDING_FRAMES;
            else if (id == ID_FINISH_RESTART) pendingAction = PENDING_RESTART;
            else break;
            fPlaySound(SOUND_BUTTON_CLICK);
            fCloseWindow(9);
            break;
        case 1:
            id = clicked(shopWindow.get());
            if (id >= ID_SHOP_PLACE && id <= ID_SHOP_JOKER) {
                fPlaySound(SOUND_BUTTON_CLICK);
                confirmText = fWide(model.askPurchase(static_cast<SHOP_ITEM>(id - ID_SHOP_PLACE)));
                if (confirmLabel) confirmLabel->fSetText(confirmText);
                confirmTimer = WINDOW_DISTANCE;
                fPlaySound(SOUND_WINDOW_FLY);
            } else if (id == ID_SHOP_CLOSE) {
                fPlaySound(SOUND_BUTTON_CLICK);
                model.closeShop();
                windowTimer = 0;
            }
            break;
        case 10: {
            id = clicked(optionsWindow.get());
            if (id < 0) break;
            fPlaySound(SOUND_BUTTON_CLICK);
            PLAYER& player = model.player();
            if (id == ID_OPTIONS_BACK) {
                savePlayers();
                pendingAction = PENDING_PAUSE;
                fCloseWindow(12);
            } else if (id == ID_CREDITS) {
                pendingAction = PENDING_CREDITS;
                fCloseWindow(12);
            } else if (id == ID_FULLSCREEN_ON || id == ID_FULLSCREEN_OFF) {
                player.isFullscreen = id == ID_FULLSCREEN_ON;
                if (tcGAME) fSetDisplayMode(tcGAME, 1024, 768, player.isFullscreen);
            } else if (id == ID_SECOND_ON || id == ID_SECOND_OFF) {
                player.isMuteAll = id == ID_SECOND_ON;
                applyPlayerGains();
            } else if (id >= ID_BACKS && id < ID_BACKS + 12) {
                player.currentBack = id - ID_BACKS;
            } else if (id >= ID_TYPES && id < ID_TYPES + 3) {
                player.currentCardType = id - ID_TYPES;
            }
            fRefreshOptionButtons();
            break;
        }
        case 16:
            id = clicked(creditsWindow.get());
            if (id == ID_CREDITS_CLOSE) {
                fPlaySound(SOUND_BUTTON_CLICK);
                pendingAction = PENDING_OPTIONS;
                // The credits' own slide-out reopens the options.
                fCloseWindow(18);
            }
            break;
        case 13:
            id = clicked(trophyWindow.get());
            if (id == ID_TROPHY_CLOSE) {
                fPlaySound(SOUND_BUTTON_CLICK);
                fCloseWindow(15);
            }
            break;
        default:
            break;
    }
}

// ---- input --------------------------------------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fOnMouseMove() {
    float x = tcINPUT ? static_cast<float>(tcINPUT->mouse.position.x) : 0;
    float y = tcINPUT ? static_cast<float>(tcINPUT->mouse.position.y) : 0;
    if (draggedKnob >= 0) {
        knobX[draggedKnob] = std::clamp(x, TRACK_START, TRACK_END);
        return;
    }
    model.fMouseMove(x, y);
}

void SCENE_CARD_GAME_LEVEL::fOnKeyDown(int code) {
    if (model.transition != 0) return;
    if (code == KEY_LEFT_BUTTON) {
        if (model.windowState == 10 && tcINPUT) {
            float x = static_cast<float>(tcINPUT->mouse.position.x), y = static_cast<float>(tcINPUT->mouse.position.y);
            const float trackY[2] = {SOUND_TRACK_Y, MUSIC_TRACK_Y};
            for (int k = 0; k < 2; ++k) {
                if (std::fabs(x - knobX[k]) < 18.5f && std::fabs(y - trackY[k]) < 19.0f) {
                    draggedKnob = k;
                } else if (x >= TRACK_START && x <= TRACK_END && std::fabs(y - trackY[k]) < 40.0f) {
                    knobX[k] = x;
                    draggedKnob = k;
                }
                if (draggedKnob >= 0) break;
            }
        }
        model.onLeftClick();
        return;
    }
    if (code == KEY_RIGHT_BUTTON) {
        rightButtonDown = true;
        return;
    }
    if (debugMode) {
        if (code == KEY_LEFT && currentLevel > 0) {
            currentLevel -= 2;  // the next-level step adds one back
            fStartLeaving(PENDING_NEXT_LEVEL);
        } else if (code == KEY_RIGHT && currentLevel < LEVEL_COUNT - 1) {
            fStartLeaving(PENDING_NEXT_LEVEL);
        } else if (code == 'T') {
            model.showTrophyWindow(3);
        } else if (code == KEY_SPACE) {
            switchScene(newEditorScene());
            delete this;  // the editor is current now; nothing of this scene may be touched
            return;
        }
    }
    if (cheatMode) {
        if (code == 'D') {
            if (model.field.selectedCard >= 0) model.removeSingle(1, model.field.selectedCard);
            else if (model.selectedPile >= 1) model.removeSingle(2, model.selectedPile - 1);
        } else if (code == 'O') {
            sandboxToggleRequest = true;
            fStartLeaving(PENDING_MAIN_MENU);
        } else if (code == 'S') {
            model.player().money += 100000;
            model.checkMoneyTrophies();
            fRefreshLabels();
        } else if (code == 'W') {
            if (!(model.windowState >= 7 && model.windowState <= 9)) {
                model.field.specialCardsLeft = 0;
                model.turnoversLeft = model.turnoversAtStart;
                model.finishLevel();
            }
        }
    }
}

void SCENE_CARD_GAME_LEVEL::fOnKeyUp(int code) {
    if (model.transition != 0) return;
    if (code == KEY_LEFT_BUTTON && draggedKnob >= 0) {
        fSetVolume(draggedKnob);
        draggedKnob = -1;
    } else if (code == KEY_RIGHT_BUTTON) {
        rightButtonDown = false;
    }
}

void SCENE_CARD_GAME_LEVEL::fSetVolume(int32_t which) {
    float value = std::clamp((knobX[which] - TRACK_START) / (TRACK_END - TRACK_START), 0.0f, 1.0f);
    PLAYER& player = model.player();
    if (which == 0) {
        player.soundVolume = value;
        fLog("Sound volume = " + std::to_string(value));
    } else {
        player.musicVolume = value;
        fLog("Music volume = " + std::to_string(value));
    }
    applyPlayerGains();
}

// ---- drawing ------------------------------------------------------------------------------------

int32_t SCENE_CARD_GAME_LEVEL::fFaceFrame(const CARD& card) const {
    if (card.id == JOKER_ID) return 68;
    if (card.id < 0 || card.id > 51) return -1;
    int32_t suit = card.id / 13 + 1, value = card.id % 13 + 2;
    int32_t column = value >= 10 ? value - 10 : value + 3;
    static const int32_t normalRows[5] = {0, 6, 5, 8, 7};
    static const int32_t pinRows[5] = {0, 1, 0, 3, 2};
    return (card.isSpecial ? pinRows[suit] : normalRows[suit]) * 14 + column;
}

namespace {
const int32_t backFrames[12] = {67, 56, 60, 61, 63, 64, 65, 66, 57, 58, 59, 62};

void fPlace(TC_SPRITE* sprite, float x, float y, float angle = 0, float scaleX = 1, uint8_t alpha = 255) {
    if (!sprite) return;
    sprite->transform->position = TS_VEC3{x, y, 0};
    sprite->transform->rotation.z = angle;
    sprite->transform->scale.x = scaleX;
    TVK::fSetColor(sprite, (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFF);
    fDrawWorld(sprite);
}
}  // namespace

void SCENE_CARD_GAME_LEVEL::fDrawCard(const CARD& card, float dx, float dy) {
    PLAYER& player = model.player();
    TC_SPRITE* sheet = cardSprite[std::clamp(player.currentCardType, 0, 2)];
    if (!sheet) return;
    bool back = card.faceDown || card.backShown > 0;
    int32_t frame = back ? backFrames[std::clamp(player.currentBack, 0, 11)] : fFaceFrame(card);
    if (frame < 0) return;
    fSetFrame(sheet, 14, 9, frame);
    uint8_t alpha = card.colour[3];
    bool pulse = model.tutorial && model.currentHint != 0 &&
                 (card.slot == model.hintCards[0] || card.slot == model.hintCards[1]) && card.state == 0;
    if (pulse) alpha = static_cast<uint8_t>(177.5f + 77.5f * std::sin(static_cast<float>(model.levelClock) * 0.006f));
    fPlace(sheet, card.x + dx, card.y + dy, card.angle, card.flipScale, alpha);
    if (!back && card.isSpecial) fPlace(pinCover, card.x + dx, card.y + dy, card.angle, card.flipScale, alpha);
    if (card.isBonus) fPlace(bonusCover, card.x + dx, card.y + dy, card.angle, card.flipScale, alpha);
}

void SCENE_CARD_GAME_LEVEL::fDraw() {
    fPlace(background, 0, 0);
    const CARD_STOCK& stock = model.stock;
    for (int32_t k = 0; k < stock.pileCount; ++k)
        fPlace(placeBacking, stock.pilePlaces[k].homeX, stock.pilePlaces[k].homeY);
    fPlace(deckBacking, stock.stockX, stock.stockY);

    // Field cards from the lowest layer up; within a layer, in slot order.
    std::array<int32_t, FIELD_SLOTS> order;
    int32_t count = 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s)
        if (model.field.cards[s].onTable == 1) order[count++] = s;
    std::stable_sort(order.begin(), order.begin() + count, [this](int32_t a, int32_t b) {
        return model.field.cards[a].zLayer < model.field.cards[b].zLayer;
    });
    for (int32_t i = 0; i < count; ++i) fDrawCard(model.field.cards[order[i]], 0, 0);
    for (int32_t slot : {model.field.selectedCard, model.hoveredCard}) {
        if (slot < 0 || slot >= FIELD_SLOTS || model.windowOpen()) continue;
        const CARD& card = model.field.cards[slot];
        if (card.onTable == 1 && !card.faceDown) fPlace(highlight, card.x, card.y, card.angle, card.flipScale);
    }

    // Head-up display, slid by its timer.
    float up = -hudTimer;
    fPlace(panelLeft, 0, up);
    fPlace(panelRight, 604, up);
    fPlace(scoreFrame, 812, 52 + up);
    int32_t meter = 0;
    if (model.actionPoints > 0 && !pauseRequested && !(model.currentHint == 2 || model.currentHint == 3 ||
                                                       model.currentHint == 5 || model.currentHint == 27 ||
                                                       model.currentHint == 28)) {
        int32_t n = std::max(1, model.pointsPerStep);
        int32_t secondsLeft = std::max(0, (model.nextDecrease - model.levelClock) / 1000);
        int32_t d = std::clamp(7 - secondsLeft, 0, 7);
        meter = (model.actionPoints % n) * 18 / n - d;
        if (meter < 0) meter += 17;
    }
    fPlace(multiplierImages[std::clamp(meter, 0, 17)], 452, 24 + up);
    fPlace(pinsImages[std::clamp(model.field.specialCardsLeft, 0, 10)], 960, 150 + up);

    // The stock as a stack of backs, one per card left to deal.
    PLAYER& player = model.player();
    TC_SPRITE* sheet = cardSprite[std::clamp(player.currentCardType, 0, 2)];
    if (sheet) {
        fSetFrame(sheet, 14, 9, backFrames[std::clamp(player.currentBack, 0, 11)]);
        int32_t left = std::max(0, stock.stockCount - stock.dealPosition);
        for (int32_t i = 0; i < left; ++i) fPlace(sheet, stock.stockX - i / 6.0f, stock.stockY - i / 6.0f);
    }
    for (int32_t k = 0; k < stock.pileCount; ++k) {
        const CARD& place = stock.pilePlaces[k];
        if (place.flying || place.arrived) {
            // The top is being taken off the pile.
            if (place.id != -1) fDrawCard(place, 0, 0);
            continue;
        }
        // A dealt card still in the air is not on its pile yet: the one under it shows.
        int32_t depth = 0;
        const CARD* top = stock.pileSizes[k] > 0 ? stock.pileCards[k][0] : nullptr;
        if (top && top->flying) depth = 1;
        if (depth >= stock.pileSizes[k]) continue;
        int32_t id = stock.pileIds[k][depth];
        if (id == -1) continue;
        CARD shown;
        shown.setId(id);
        shown.faceDown = false;
        shown.isSpecial = false;
        shown.isBonus = stock.pileBonus[k][depth] == 1;
        shown.x = place.homeX;
        shown.y = place.homeY;
        fDrawCard(shown, 0, 0);
    }
    for (const CARD& record : stock.stockRecords)
        if (record.flying) fDrawCard(record, 0, 0);
    if (model.selectedPile >= 1 && model.selectedPile <= stock.pileCount) {
        const CARD& place = stock.pilePlaces[model.selectedPile - 1];
        fPlace(highlight, place.x, place.y);
    }

    // The head-up widgets: the bottom buttons sink, the top labels rise.
    if (hud) {
        hud->fSetPosition(0, hudTimer);
        hud->fDraw();
    }
    if (hudTop) {
        hudTop->fSetPosition(0, up);
        hudTop->fDraw();
    }
    fDrawWindows();

    // Hint label and arrow.
    if (!hintText.empty() && overlay) {
        if (model.tutorial && model.hintCards[0] >= 0 && model.hintCards[0] < FIELD_SLOTS) {
            const CARD& target = model.field.cards[model.hintCards[0]];
            fPlace(hintArrow, target.x, target.y - 100);
        } else if (model.currentHint == 6) {
            fPlace(shopButtonHighlight, 960, 622);
            fPlace(hintArrow, 960, 520);
        } else if (model.currentHint == 9) {
            fPlace(jokerHighlight, 933, 713);
        }
    }
    if (messageLabel) {
        messageLabel->visible = model.messageOnScreen();
        if (TC_FONT* font = messageLabel->fGetFont())
            font->fSetColor((static_cast<uint32_t>(model.messageAlpha()) << 24) | 0x00FFFFFF);
    }
    if (hintLabel) hintLabel->visible = !hintText.empty();
    if (hintLabel && hintLabel->visible) fDrawHintBackdrop();
    if (overlay) overlay->fDraw();
    if (TC_FONT* font = messageLabel ? messageLabel->fGetFont() : nullptr) font->fSetColor(0xFFFFFFFF);

    // Floating scores with a coin beside each.
    for (const FLOATING_SCORE& score : floatingScores) {
        if (score.y == -100) continue;
        fPlace(dollar, score.x - 30, score.y);
        if (floatingLabel && floatingLabel->fGetFont()) {
            floatingLabel->fSetText(u"+" + fNumber(score.points));
            floatingLabel->fSetPosition(score.x + 10, score.y);
            floatingLabel->fDraw();
        }
    }
}

void SCENE_CARD_GAME_LEVEL::fDrawWindows() {
    struct WINDOW {
        int32_t openState;
        TC_SPRITE* background;
        float x, y;
        TC_GUI_MANAGER* manager;
    };
    const WINDOW windows[] = {{1, shopBackground, 153, 81, shopWindow.get()},
                              {4, pauseBackground, 153, 45, pauseWindow.get()},
                              {7, finishBackground, 153, 45, finishWindow.get()},
                              {10, optionsBackground, 512, 384, optionsWindow.get()},
                              {13, trophyBackground, 153, 81, trophyWindow.get()},
                              {16, creditsBackground, 153, 45, creditsWindow.get()}};
    int32_t showing = fOpenStateOf(model.windowState);
    for (const WINDOW& window : windows) {
        if (window.openState != showing) continue;
        float offset = -fWindowOffset(window.openState);
        fPlace(window.background, window.x, window.y + offset);
        if (window.openState == 7) fPlace(resultPanel, 513, 250 + offset);
        if (window.openState == 13 && trophyShown >= 1 && trophyShown <= 24)
            fPlace(trophyPictures[trophyShown - 1], 510, 280 + offset);
        if (window.openState == 10) {
            const float trackY[2] = {SOUND_TRACK_Y, MUSIC_TRACK_Y};
            for (int k = 0; k < 2; ++k) {
                fPlace(trackLine[k], TRACK_START - 20, trackY[k] + offset);
                fPlace(knob[k], knobX[k], trackY[k] + offset);
            }
        }
        if (window.manager) {
            window.manager->fSetPosition(0, offset);
            window.manager->fDraw();
        }
    }
    if (model.confirmState != 0 && confirmWindow) {
        float offset = -confirmTimer;
        fPlace(confirmBackground, 153, 81 + offset);
        confirmWindow->fSetPosition(0, offset);
        confirmWindow->fDraw();
    }
}
