#pragma once
// Switches that live outside the game's data: the marker files "../cheat.txt" and
// "../debug_test.txt" beside Resources, the sandbox mode, and the exit link.
#include <cstdint>

// Sets cheatMode and debugMode from the marker files (a file or a folder counts).
void readMarkers();
// Flips sandboxMode. On: every level of every player opens in memory. Off: the
// players and the progress come back from disk, both modes or only gameMode.
void toggleSandbox(bool bothModes);
// Opens "play.url" and "fscommand/runvo.exe" of the installation folder when
// they exist, through the desktop's opener; never waits for them.
void exitLink();
