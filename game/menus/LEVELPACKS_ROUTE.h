#pragma once
// The ways into the level packs and the frames of a pack for code that should not
// see those scenes' headers (the main menu, the level scene).
class BASE_SCENE;

// A new, not yet initialised level packs scene for gameMode.
BASE_SCENE* newLevelPacksScene();
// A new, not yet initialised frames scene for currentPack.
BASE_SCENE* newFramesScene();
