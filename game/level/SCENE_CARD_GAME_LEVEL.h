#pragma once
// The scene in which a frame is played: it shows the model's field, stock and
// piles, the head-up display, the windows (pause, shop with its purchase
// confirmation, options, credits, finish, trophy), hints and messages, and turns
// the player's mouse into the model's moves. The rules live in LEVEL_MODEL.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/level/LEVEL_MODEL.h"
#include "game/shell/BASE_SCENE.h"
#include "game/shell/SLIDE_PANEL.h"
#include "game/shell/VOLUME_SLIDERS.h"

namespace TVK {
class TC_SPRITE;
class TC_FONT;
class TC_GUI_MANAGER;
class TC_GUI_BUTTON5;
class TC_GUI_WLABEL;
struct TC_TEXTURE;
}  // namespace TVK

// What runs when a closing window has slid out (or a leaving scatter has ended).
enum PENDING_ACTION : int32_t {
    PENDING_CONTINUE = 0,
    PENDING_FRAMES = 1,
    PENDING_RESTART = 3,
    PENDING_OPTIONS = 4,
    PENDING_MAIN_MENU = 5,
    PENDING_NEXT_LEVEL = 6,
    PENDING_PAUSE = 7,
    PENDING_CREDITS = 9,
    PENDING_FINISH = 10,
    PENDING_NEXT_BALL = 13,
};

// Where leaving the level leads: the frames scene of the current pack, or the main menu.
using LEVEL_EXIT_ROUTE = void (*)();
extern LEVEL_EXIT_ROUTE levelExitToFrames;
extern LEVEL_EXIT_ROUTE levelExitToMainMenu;

// When set, every level scene reads this file instead of its level's own (the
// play bot's calibration runs and tests lay out their own tables).
extern std::string levelFileOverride;

// The level of the current player's first open frame in the current mode (0 when none).
int32_t firstOpenLevel();

class SCENE_CARD_GAME_LEVEL : public BASE_SCENE, public LEVEL_HOST {
public:
    SCENE_CARD_GAME_LEVEL();
    ~SCENE_CARD_GAME_LEVEL() override;

    void fInit() override;
    void fUpdate() override;
    void fDraw() override;
    void fOnMouseMove() override;
    void fOnKeyDown(int code) override;
    void fOnDisplayModeChanged() override;
    void fOnKeyUp(int code) override;

    // LEVEL_HOST
    void fPlaySound(LEVEL_SOUND sound) override;
    void fShowMessage(const std::string& text, bool bonusMessage) override;
    void fShowHint(int32_t number, const std::string& text) override;
    void fCloseHint(int32_t number) override;
    void fShowTrophyWindow(int32_t number) override;
    void fShowFinishWindow() override;
    void fStartNextBall() override;
    void fFloatingScore(int32_t points, float x, float y) override;
    void fLabelsChanged() override;

    // Slide distances: the head-up display 200 units, every window 700.
    static constexpr float HUD_DISTANCE = 200.0f;
    static constexpr float WINDOW_DISTANCE = 700.0f;

    LEVEL_MODEL model;
    PENDING_ACTION pendingAction = PENDING_CONTINUE;
    // The head-up display, the window that windowState names, and the purchase
    // confirmation over the shop each slide as one panel.
    SLIDE_PANEL hudSlide{HUD_DISTANCE};
    SLIDE_PANEL windowSlide{WINDOW_DISTANCE};
    SLIDE_PANEL confirmSlide{WINDOW_DISTANCE};
    bool dealt = false;              // the deal-in of this transition has started
    bool leaving = false;            // a scatter for a pending action runs
    bool rightButtonDown = false;
    bool playable = true;            // the level has pins to knock down
    // The options window's volume knobs: where they stand (0 sound, 1 music) and
    // the one dragged (-1 none).
    VOLUME_SLIDERS volumes;
    VOLUME_SLIDERS::KNOB_PLACES knobX{&volumes};
    VOLUME_SLIDERS::HELD_KNOB draggedKnob{&volumes};
    int32_t trophyShown = 0;
    std::u16string messageText;
    std::u16string hintText;
    std::u16string confirmText;

    struct FLOATING_SCORE {
        float x = 0, y = -100;
        int32_t points = 0;
    };
    std::array<FLOATING_SCORE, 5> floatingScores;

    // What the hint on screen names, and so points at and pulses.
    struct HINT_TARGET {
        enum KIND : int32_t { NONE = 0, CARD = 1, PILE = 2, STOCK = 3, BUTTON = 4 };
        int32_t kind = NONE;
        int32_t index = -1;  // the card's slot or the pile
        float x = 0, y = 0, halfW = 0, halfH = 0;
    };
    HINT_TARGET fHintTarget() const;
    bool fHintPulses(int32_t kind, int32_t index) const;
    // Where the last draw put the hint arrow (centre, turn) and the hint panel.
    struct HINT_POINTER {
        bool shown = false;
        float x = 0, y = 0, angle = 0;
    };
    struct HINT_PANEL {
        float x = 0, y = 0, halfW = 0, halfH = 0;
    };
    HINT_POINTER hintPointer;
    HINT_PANEL hintPanel;

    // Counts of sounds asked for by name, for tests and the log.
    std::vector<LEVEL_SOUND> soundsPlayed;

    // ---- the keyboard focus over the table ---------------------------------------
    // What a click can reach now, with a point inside each that a click there reaches.
    struct KEY_TARGET {
        enum KIND : int32_t { CARD = 1, PILE = 2, STOCK = 3, BUTTON = 4 };
        int32_t kind = CARD;
        int32_t index = -1;  // the card's slot, the pile (1-5), or the button's id
        float x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<KEY_TARGET> fKeyTargets() const;
    // Tab, the arrows, Enter and Space in play; false when the key is not for the focus.
    bool fOnPlayKey(int code);
    // The focus stays on something that can be clicked: a card that has gone hands
    // it to the nearest target left.
    void fKeepKeyFocus();
    void fDrawKeyFocus();
    // The keyboard's focus coming to rest on a shop button explains it, by the same
    // rule as the mouse over it (and leaving the three closes their hint).
    void fShopFocusHint();
    bool keyFocusSet = false;
    KEY_TARGET keyFocus;
    bool keyRingShown = false;  // as of the last update
    TVK::TC_GUI_BUTTON5* shopHintFocus = nullptr;  // the shop's shown focus the hints last followed

    // The track of a volume knob.
    static constexpr float TRACK_START = 390.0f, TRACK_END = 730.0f;
    static constexpr float SOUND_TRACK_Y = 300.0f, MUSIC_TRACK_Y = 370.0f;

private:
    void fDrawHintBackdrop();
    void fDrawHint();
    void fBuildHud();
    void fBuildWindows();
    void fRefreshLabels();
    void fAdvanceWindows(float step);
    void fWindowSlidOut(int32_t closedState);
    void fRunPending();
    void fHandleHudButtons();
    void fHandleWindowButtons();
    // What a click on that button of the window on screen does.
    void fWindowButton(int32_t id);
    void fPauseButton();
    void fEscape();

    // One subscriber less for an image the loader handed out (none for a stand-in).
    static void fLetGoOfImage(TVK::TC_TEXTURE* texture);
    void fOpenWindow(int32_t slidingInState);
    void fCloseWindow(int32_t slidingOutState);
    void fOpenConfirmation();
    void fCloseConfirmation();
    void fScatter();
    void fStartLeaving(PENDING_ACTION action);
    void fReloadLevel();
    void fLogTable();
    std::string lastTableLine;
    void fCheckPlayable();
    // Hands over to the next ball's fresh scene or the exit route, then deletes this
    // scene (unless it is still current): nothing of it may be touched afterwards.
    void fSwitchAway();
    void fDrawCard(const CARD& card, int32_t pulseKind = HINT_TARGET::NONE, int32_t pulseIndex = -1);
    uint8_t fPulseAlpha() const;
    void fPlaceHintLabel(const HINT_TARGET& target);
    static float fTextCentreOffset(TVK::TC_FONT* font, int32_t lines);
    void fDrawWindows();
    float fWindowOffset(int32_t openState) const;
    void fRefreshOptionButtons();
    void fRefreshShopButtons();
    int32_t fFaceFrame(const CARD& card) const;

    // The successor chosen by this update, started after the update has finished
    // with this scene.
    LEVEL_EXIT_ROUTE exitRoute = nullptr;
    bool freshSceneForNextBall = false;

    std::vector<std::unique_ptr<TVK::TC_SPRITE>> ownedSprites;
    TVK::TC_SPRITE* fSprite(const std::string& image);
    TVK::TC_SPRITE* cardSprite[3] = {};
    TVK::TC_SPRITE* highlight = nullptr;
    TVK::TC_SPRITE* pinCover = nullptr;
    TVK::TC_SPRITE* bonusCover = nullptr;
    TVK::TC_SPRITE* placeBacking = nullptr;
    TVK::TC_SPRITE* deckBacking = nullptr;
    TVK::TC_SPRITE* background = nullptr;
    TVK::TC_SPRITE* panelLeft = nullptr;
    TVK::TC_SPRITE* panelRight = nullptr;
    TVK::TC_SPRITE* scoreFrame = nullptr;
    std::array<TVK::TC_SPRITE*, 11> pinsImages{};
    std::array<TVK::TC_SPRITE*, 18> multiplierImages{};
    TVK::TC_SPRITE* pauseBackground = nullptr;
    TVK::TC_SPRITE* shopBackground = nullptr;
    TVK::TC_SPRITE* finishBackground = nullptr;
    TVK::TC_SPRITE* resultPanel = nullptr;
    TVK::TC_SPRITE* optionsBackground = nullptr;
    TVK::TC_SPRITE* creditsBackground = nullptr;
    TVK::TC_SPRITE* trophyBackground = nullptr;
    std::array<TVK::TC_SPRITE*, 24> trophyPictures{};
    TVK::TC_SPRITE* confirmBackground = nullptr;
    TVK::TC_SPRITE* hintArrow = nullptr;
    TVK::TC_SPRITE* shopHighlight = nullptr;
    TVK::TC_SPRITE* jokerHighlight = nullptr;
    TVK::TC_SPRITE* shopButtonHighlight = nullptr;
    TVK::TC_SPRITE* dollarBig = nullptr;
    TVK::TC_SPRITE* dollar = nullptr;
    TVK::TC_SPRITE* trackLine[2] = {};

public:
    std::unique_ptr<TVK::TC_GUI_MANAGER> hud, hudTop, pauseWindow, shopWindow, finishWindow, optionsWindow, creditsWindow,
        trophyWindow, confirmWindow, overlay;
    // Labels whose texts the tests read.
    TVK::TC_GUI_WLABEL* finishTitle = nullptr;
    TVK::TC_GUI_WLABEL* finishPins = nullptr;
    TVK::TC_GUI_WLABEL* trophyName = nullptr;
    TVK::TC_GUI_WLABEL* trophyText = nullptr;
    TVK::TC_GUI_WLABEL* trophyPrize = nullptr;
    TVK::TC_GUI_WLABEL* stockLabel = nullptr;
    // On the pause window of a frame that cannot be played: why.
    TVK::TC_GUI_WLABEL* pauseNotice = nullptr;
    // The options window's boxes, ids 47, 48, 49, 50: the unticked full-screen and
    // cursor boxes, then the ticked ones; the one matching the option is shown.
    std::array<TVK::TC_GUI_BUTTON5*, 4> switchButtons{};

private:
    TVK::TC_GUI_WLABEL* reshuffleCount = nullptr;
    TVK::TC_GUI_WLABEL* jokerCount = nullptr;
    TVK::TC_GUI_WLABEL* moneyLabel = nullptr;
    TVK::TC_GUI_WLABEL* multiplierLabel = nullptr;
    TVK::TC_GUI_WLABEL* packLabel = nullptr;
    TVK::TC_GUI_WLABEL* frameLabel = nullptr;
    std::array<TVK::TC_GUI_WLABEL*, 3> boxLabels{};
    TVK::TC_GUI_WLABEL* turnoverLabel = nullptr;
    TVK::TC_GUI_WLABEL* messageLabel = nullptr;
    TVK::TC_GUI_WLABEL* hintLabel = nullptr;
    TVK::TC_GUI_WLABEL* floatingLabel = nullptr;
    TVK::TC_GUI_WLABEL* finishResult = nullptr;
    TVK::TC_GUI_WLABEL* finishBest = nullptr;
    TVK::TC_GUI_WLABEL* finishMoney = nullptr;
    TVK::TC_GUI_WLABEL* confirmLabel = nullptr;
    std::array<TVK::TC_GUI_WLABEL*, 3> priceLabels{};
    TVK::TC_GUI_BUTTON5* reshuffleButton = nullptr;
    TVK::TC_GUI_BUTTON5* jokerButton = nullptr;
    std::array<TVK::TC_GUI_BUTTON5*, 3> shopButtons{};
};
