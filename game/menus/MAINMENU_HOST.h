#pragma once
// What a main-menu window may ask of the menu that hosts it. The windows see
// this and not the menu scene itself.
#include <cstdint>

class MAINMENU_WINDOW;

enum DIALOG_KIND : int32_t { DIALOG_ADD_PLAYER = 1, DIALOG_DELETE_PLAYER = 2, DIALOG_QUIT = 3, DIALOG_INFORMATION = 4 };

class MAINMENU_HOST {
public:
    // The name field's rules: twelve characters (the refused ones are the menu's).
    static constexpr int32_t NAME_LENGTH = 12;

    // The window that is shown (opening, open or closing), or null.
    virtual MAINMENU_WINDOW* fActiveWindow() const = 0;
    // Starts the active window's slide out; routing by the next view follows.
    virtual void fCloseWindow(int32_t view) = 0;
    // Opens a dialog of that kind (DIALOG_KIND) over the window.
    virtual void fOpenDialog(int32_t kind, int32_t argument = 0) = 0;
    // Every sound the menu and its windows ask for goes through here.
    virtual void fPlay(int32_t effectSlot) = 0;
    // The current player changed: the menu's name label and the windows that
    // show him follow.
    virtual void fPlayerChanged() = 0;
    // Whether the player came through the menu's Play button.
    virtual bool fPlayPressed() const = 0;

protected:
    ~MAINMENU_HOST() = default;
};
