#pragma once
// The ways into and out of the main menu for code that should not see the menu's
// own headers (the level scene, the start-up).
class BASE_SCENE;

// A new, not yet initialised main menu scene.
BASE_SCENE* newMainMenuScene();

// Where the mode selection leads once the menu has slid away (next view 3): the
// level packs of the chosen mode.
using MAINMENU_EXIT_ROUTE = BASE_SCENE* (*)();
extern MAINMENU_EXIT_ROUTE mainMenuToLevelPacks;
