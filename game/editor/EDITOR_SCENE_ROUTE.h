#pragma once
// The way into the level editor for the level scene, which must not depend on the
// editor's headers.
class BASE_SCENE;

// A new, not yet initialised editor for currentLevel.
BASE_SCENE* newEditorScene();
