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
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/level/BOWLING.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;
using namespace level_scene;

// The shared effects, by slot (the sounds header's names clash with the model's).
void playEffect(int32_t slot);
void applyPlayerGains();

namespace {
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

void fNewFramesScene() { switchScene(newFramesScene()); }
void fNewMainMenu() { switchScene(newMainMenuScene()); }

}  // namespace

std::string levelFileOverride;
LEVEL_EXIT_ROUTE levelExitToFrames = fNewFramesScene;
LEVEL_EXIT_ROUTE levelExitToMainMenu = fNewMainMenu;

BASE_SCENE* newLevelScene() {
    currentLevel = firstOpenLevel();
    currentPack = currentLevel / 10;
    return new SCENE_CARD_GAME_LEVEL;
}

BASE_SCENE* newChosenLevelScene() {
    currentLevel = std::clamp(currentLevel, 0, LEVEL_COUNT - 1);
    currentPack = currentLevel / 10;
    resetTenthFrameState();
    return new SCENE_CARD_GAME_LEVEL;
}

BASE_SCENE* newEditedLevelScene() { return new SCENE_CARD_GAME_LEVEL; }

int32_t firstOpenLevel() {
    for (int32_t level = 0; level < LEVEL_COUNT; ++level)
        if (getLevelField(currentPlayer, level, FIELD_RESULT) == RESULT_OPEN) return level;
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
    // The sprites' images were taken from the loader one subscriber each; a
    // missing image stood in by the device's default texture was never subscribed.
    for (auto& sprite : ownedSprites) fLetGoOfImage(sprite->texture);
    ownedSprites.clear();
    fLog("END ~SCENE_CARD_GAME_LEVEL()");
}

void SCENE_CARD_GAME_LEVEL::fLetGoOfImage(TC_TEXTURE* texture) {
    if (tcRESOURCE_LOADER && texture && tcRESOURCE_LOADER->fFindByTexture(texture))
        tcRESOURCE_LOADER->fUnscribeImage(texture);
}

TC_SPRITE* SCENE_CARD_GAME_LEVEL::fSprite(const std::string& image) {
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    ownedSprites.push_back(std::make_unique<TC_SPRITE>(texture));
    return ownedSprites.back().get();
}

namespace {
// Which frame is being played, on every deal (a fresh scene, a restart or the next
// frame), so a player's log says where a problem happened.
void logFrame() {
    fLog("frame " + std::to_string(currentLevel % FRAMES_PER_PACK + 1) + " of pack " +
         std::to_string(currentLevel / FRAMES_PER_PACK + 1) + (gameMode == 1 ? " (professional)" : " (junior)"));
}
}  // namespace

void SCENE_CARD_GAME_LEVEL::fInit() {
    fLog("START INIT! --- SCENE_CARD_GAME_LEVEL");
    logFrame();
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
    if (model.isBonusBall()) hudSlide.fSetOpen();
    else hudSlide.fOpen();
    windowSlide.fSetClosed();
    model.transition = 1;
    model.windowState = NO_WINDOW;
    dealt = false;
    fLog("END INIT! - SCENE_CARD_GAME_LEVEL");
}

void SCENE_CARD_GAME_LEVEL::fBuildHud() {
    hud = std::make_unique<TC_GUI_MANAGER>();
    // The table's own focus runs over these buttons together with the cards.
    hud->takesKeys = false;
    hudTop = std::make_unique<TC_GUI_MANAGER>();
    overlay = std::make_unique<TC_GUI_MANAGER>();
    TC_FONT* white = sharedFont(20, 2);
    TC_FONT* brown = sharedFont(20, 0);
    reshuffleButton = fButton(hud.get(), ID_RESHUFFLE, "interface button_reshuffle.png", 96, 713);
    // The counts stand inside the round buttons' rims: on the corner they hung
    // half off the button.
    reshuffleCount = fLabel(hud.get(), ID_RESHUFFLE_COUNT, white, 112, 729);
    jokerButton = fButton(hud.get(), ID_JOKER, "interface button_joker.png", 933, 713);
    jokerCount = fLabel(hud.get(), ID_JOKER_COUNT, white, 949, 729);
    fButton(hud.get(), ID_PAUSE, "interface button_pause.png", 64, 624);
    fButton(hud.get(), ID_SHOP, "interface button_shop.png", 960, 622);
    // The top panels hang from their own labels, which slide up with them.
    moneyLabel = fLabel(hudTop.get(), 6, brown, 230, 39);
    frameLabel = fLabel(hudTop.get(), 7, brown, 80, 39);
    multiplierLabel = fLabel(hudTop.get(), 8, white, 575, 24);
    // Above the score sheet's frame, which it ran into a line lower.
    packLabel = fLabel(hudTop.get(), 9, brown, 812, 13);
    for (int i = 0; i < 3; ++i) boxLabels[i] = fLabel(hudTop.get(), 10 + i, brown, 768.0f + i * 44.0f, 52);
    turnoverLabel = fLabel(hud.get(), 13, white, 0, 698);
    stockLabel = fLabel(hud.get(), 14, white, 0, 698, lineBreaks(getText("hint_18")));

    messageLabel = fLabel(overlay.get(), 1, sharedFont(62, 2), 512, 330);
    hintLabel = fLabel(overlay.get(), 2, white, 512, 470);
    floatingLabel = fLabel(overlay.get(), 3, white, 0, -100);
    floatingLabel->visible = 0;  // drawn by hand, once per floating score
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
    // Named just above the stock, which moves right as reserve piles are added.
    // Clear of the stock's top card (58 above its centre).
    if (stockLabel) stockLabel->fSetPosition(model.stock.stockX, model.stock.stockY - 87);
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

void SCENE_CARD_GAME_LEVEL::fStartLeaving(PENDING_ACTION action) {
    pendingAction = action;
    if (action == PENDING_NEXT_LEVEL) {
        currentLevel = std::min(currentLevel + 1, LEVEL_COUNT - 1);
        currentPack = currentLevel / 10;
    }
    // Only the tenth frame's next ball carries its state on; every other way out
    // (restart, another level, the frames, the main menu) must leave it behind, or
    // the next frame played would be scored as a bonus ball.
    if (static_cast<int32_t>(action) != PENDING_NEXT_BALL) resetTenthFrameState();
    leaving = true;
    model.transition = 2;
    fScatter();
}

void SCENE_CARD_GAME_LEVEL::fCheckPlayable() {
    // A missing or broken level file leaves a table without pins, which the rules
    // would score as a strike and store. Such a frame is shown but never played.
    playable = model.levelReadable && model.field.specialCardsLeft > 0;
    if (!playable) fLog("level " + std::to_string(currentLevel) + " has no pins to play; the frame is not scored");
    // The pause window that then opens by itself says why.
    if (pauseNotice) {
        pauseNotice->fSetText(playable                ? std::u16string()
                              : !model.levelReadable ? lineBreaks(getText("level_not_loaded"))
                                                     : lineBreaks(getText("level_has_no_pins")));
        pauseNotice->visible = !playable;
    }
}

void SCENE_CARD_GAME_LEVEL::fReloadLevel() {
    logFrame();
    // A restart or the next level is a new attempt at that level, as a fresh scene
    // counts one: each attempt gets its own results report.
    if (!model.isBonusBall() && currentLevel >= 0 && currentLevel < LEVEL_COUNT) ++levelAttempts[currentLevel];
    if (levelFileOverride.empty()) model.readLevel(currentLevel);
    else model.readLevelFile(currentLevel, levelFileOverride);
    int32_t packNumber = std::clamp(currentPack, 0, 11) + 1;
    if (background && tcGAME) {
        TC_TEXTURE* texture = tcGAME->fGetImage("interface/backgrounds " + std::to_string(packNumber) + ".png");
        fLetGoOfImage(background->texture);  // one subscriber per image held
        background->texture = texture;
    }
    fCheckPlayable();
    fRefreshLabels();
    model.transition = 1;
    hudSlide.fOpen();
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
    // By the scene-switch rule the scene that left deletes itself; a route that
    // made no successor leaves it current.
    if (currentScene != this) delete this;
}

// ---- update -------------------------------------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fUpdate() {
    float step = 0;
    if (tcGAME && tcGAME->measuredUpdateRate > 0) step = 1.0f / static_cast<float>(tcGAME->measuredUpdateRate);
    if (step > 0.5f) step = 0;

    // Losing the focus pauses the game, keeping the time left before the next
    // action point is lost.
    if (model.windowState == NO_WINDOW && pauseRequested && model.transition == 0) {
        model.pauseActionPoints();
        fOpenWindow(PAUSE_SLIDING_IN);
    }

    if (model.transition == 1 && !dealt) {
        hudSlide.fAdvance(step);
        if (hudSlide.state == SLIDE_PANEL::OPEN) {
            dealt = true;
            model.dealIn();
        }
    } else if (model.transition == 2 && leaving && !model.flights.anyFlying) {
        const PENDING_ACTION action = pendingAction;
        bool slideOut = action != PENDING_NEXT_BALL;
        if (slideOut && hudSlide.state != SLIDE_PANEL::CLOSED) {
            if (hudSlide.state != SLIDE_PANEL::CLOSING) hudSlide.fClose();
            hudSlide.fAdvance(step);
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

    fKeepKeyFocus();
    if (hud) hud->fUpdate();  // polled below by its last event
    TS_GUI_EVENT* hudEvent = hud ? hud->lastEvent : nullptr;
    bool hudClick = hudEvent && hudEvent->code == GUI_EVENT::CLICK;
    int32_t hudId = hudClick ? hudEvent->id : -1;

    if (playable) {
        model.fUpdate(step);
    } else {
        model.flights.updateFlights(step);
        if (model.transition == 1 && dealt && !model.flights.anyFlying) model.transition = 0;
        // Nothing can be played here: the pause window with its ways out (frames,
        // main menu, restart) opens by itself, and again after continue.
        if (model.transition == 0 && model.windowState == NO_WINDOW && model.currentHint == NO_HINT) {
            pauseRequested = true;
            fOpenWindow(PAUSE_SLIDING_IN);
        }
    }

    if (model.transition == 0 && model.windowState == NO_WINDOW && hudClick) {
        switch (hudId) {
            case ID_RESHUFFLE:
                model.startReshuffle();
                break;
            case ID_JOKER:
                model.armJoker();
                break;
            case ID_PAUSE:
                fPauseButton();
                break;
            case ID_SHOP:
                if (model.currentHint == NO_HINT || (model.tutorial && model.currentHint == HINT_OPEN_SHOP)) {
                    fPlaySound(SOUND_BUTTON_CLICK);
                    fRefreshShopButtons();
                    model.openShop();
                    if (model.windowState == SHOP_SLIDING_IN) windowSlide.fOpen();
                }
                break;
            default:
                break;
        }
    }
    fHandleWindowButtons();
    if (debugMode) fLogTable();
}

void SCENE_CARD_GAME_LEVEL::fPauseButton() {
    // While a hint shows the player is asked to do something first.
    if (model.currentHint != NO_HINT) return;
    fPlaySound(SOUND_BUTTON_CLICK);
    pauseRequested = true;
    model.pauseActionPoints();
    fOpenWindow(PAUSE_SLIDING_IN);
}

void SCENE_CARD_GAME_LEVEL::fEscape() {
    // Escape pauses the game; in a window it is the window's own back button
    // (set where the windows are built).
    if (model.confirmState == 0 && model.windowState == NO_WINDOW && model.transition == 0) fPauseButton();
}

void SCENE_CARD_GAME_LEVEL::fLogTable() {
    // In debug mode the playable table goes to the log whenever it settles after a
    // change, so a layout can be checked (and a test can play it) from outside.
    if (model.transition != 0 || model.windowState != NO_WINDOW || model.flights.anyFlying || model.removalPending()) return;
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

// ---- input --------------------------------------------------------------------------------------

void SCENE_CARD_GAME_LEVEL::fOnMouseMove() {
    float x = tcINPUT ? static_cast<float>(tcINPUT->mouse.position.x) : 0;
    float y = tcINPUT ? static_cast<float>(tcINPUT->mouse.position.y) : 0;
    model.fMouseMove(x, y);
    // Over the open shop the buttons explain themselves.
    if (model.windowState == SHOP_OPEN) model.shopHover(x, y);
}

void SCENE_CARD_GAME_LEVEL::fOnKeyDown(int code) {
    if (model.transition != 0) return;
    if (code == KEY::ESCAPE) {
        fEscape();
        return;
    }
    if (code == KEY::LEFT_BUTTON) {
        // With the options window open its knobs take the press (in the window's update).
        model.onLeftClick();
        return;
    }
    if (code == KEY::RIGHT_BUTTON) {
        rightButtonDown = true;
        return;
    }
    // The options window's volume knobs step by Left and Right, debug keys or not.
    if (debugMode && model.windowState == OPTIONS_OPEN && (code == KEY::LEFT || code == KEY::RIGHT)) return;
    // The debug keys keep Left, Right and Space; Tab, Up, Down and Enter still play.
    const bool debugKey = debugMode && (code == KEY::LEFT || code == KEY::RIGHT || code == KEY::SPACE);
    if (!debugKey && fOnPlayKey(code)) return;
    if (debugMode) {
        if (code == KEY::LEFT && currentLevel > 0) {
            currentLevel -= 2;  // the next-level step adds one back
            fStartLeaving(PENDING_NEXT_LEVEL);
        } else if (code == KEY::RIGHT && currentLevel < LEVEL_COUNT - 1) {
            fStartLeaving(PENDING_NEXT_LEVEL);
        } else if (code == 'T') {
            model.showTrophyWindow(3);
        } else if (code == KEY::SPACE) {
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
            model.player().money = saturatingAdd(model.player().money, 100000);
            model.checkMoneyTrophies();
            fRefreshLabels();
        } else if (code == 'W') {
            if (!(model.windowState >= FINISH_OPEN && model.windowState <= FINISH_SLIDING_OUT)) {
                model.field.specialCardsLeft = 0;
                model.turnoversLeft = model.turnoversAtStart;
                model.finishLevel();
            }
        }
    }
}

void SCENE_CARD_GAME_LEVEL::fOnKeyUp(int code) {
    if (model.transition != 0) return;
    if (code == KEY::RIGHT_BUTTON) {
        rightButtonDown = false;
    }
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
}  // namespace

void SCENE_CARD_GAME_LEVEL::fDrawCard(const CARD& card, int32_t pulseKind, int32_t pulseIndex) {
    PLAYER& player = model.player();
    TC_SPRITE* sheet = cardSprite[std::clamp(player.currentCardType, 0, 2)];
    if (!sheet) return;
    bool back = card.faceDown || card.backShown > 0;
    int32_t frame = back ? backFrames[std::clamp(player.currentBack, 0, 11)] : fFaceFrame(card);
    if (frame < 0) return;
    fSetFrame(sheet, 14, 9, frame);
    uint8_t alpha = card.colour[3];
    bool pulse = pulseKind != HINT_TARGET::NONE && fHintPulses(pulseKind, pulseKind == HINT_TARGET::CARD ? card.slot : pulseIndex) &&
                 card.state == 0;
    if (pulse) alpha = fPulseAlpha();
    fPlace(sheet, card.x, card.y, card.angle, card.flipScale, alpha);
    if (!back && card.isSpecial) fPlace(pinCover, card.x, card.y, card.angle, card.flipScale, alpha);
    if (card.isBonus) fPlace(bonusCover, card.x, card.y, card.angle, card.flipScale, alpha);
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
    // Only the layers -100 to 100 are drawn (and picked).
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = model.field.cards[s];
        if (card.onTable == 1 && card.zLayer >= LAYER_BOTTOM && card.zLayer <= LAYER_TOP) order[count++] = s;
    }
    std::stable_sort(order.begin(), order.begin() + count, [this](int32_t a, int32_t b) {
        return model.field.cards[a].zLayer < model.field.cards[b].zLayer;
    });
    for (int32_t i = 0; i < count; ++i) fDrawCard(model.field.cards[order[i]], HINT_TARGET::CARD);
    for (int32_t slot : {model.field.selectedCard, model.hoveredCard}) {
        if (slot < 0 || slot >= FIELD_SLOTS || model.windowOpen()) continue;
        const CARD& card = model.field.cards[slot];
        if (card.onTable == 1 && !card.faceDown) fPlace(highlight, card.x, card.y, card.angle, card.flipScale);
    }

    // Head-up display, slid by its timer.
    float up = -hudSlide.offset;
    fPlace(panelLeft, 0, up);
    fPlace(panelRight, 604, up);
    fPlace(scoreFrame, 812, 52 + up);
    int32_t meter = 0;
    if (model.actionPoints > 0 && !pauseRequested && !(model.currentHint == HINT_MATCH_PAIR || model.currentHint == HINT_PIN_UNCOVERED ||
                                                       model.currentHint == HINT_MULTIPLIER || model.currentHint == HINT_MATCH_PILE ||
                                                       model.currentHint == HINT_NO_PAIR)) {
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
        for (int32_t i = 0; i < left; ++i) {
            const bool top = i == left - 1 && fHintPulses(HINT_TARGET::STOCK, 0);
            fPlace(sheet, stock.stockX - i / 6.0f, stock.stockY - i / 6.0f, 0, 1, top ? fPulseAlpha() : 255);
        }
    }
    for (int32_t k = 0; k < stock.pileCount; ++k) {
        const CARD& place = stock.pilePlaces[k];
        if (place.flying || place.arrived) {
            // The top is being taken off the pile.
            if (place.id != -1) fDrawCard(place);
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
        fDrawCard(shown, HINT_TARGET::PILE, k);
    }
    for (const CARD& record : stock.stockRecords)
        if (record.flying) fDrawCard(record);
    if (model.selectedPile >= 1 && model.selectedPile <= stock.pileCount) {
        const CARD& place = stock.pilePlaces[model.selectedPile - 1];
        fPlace(highlight, place.x, place.y);
    }

    // The head-up widgets: the bottom buttons sink, the top labels rise.
    if (hud) {
        hud->fSetPosition(0, hudSlide.offset);
        hud->fDraw();
    }
    if (hudTop) {
        hudTop->fSetPosition(0, up);
        hudTop->fDraw();
    }
    fDrawKeyFocus();
    fDrawWindows();

    fDrawHint();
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
