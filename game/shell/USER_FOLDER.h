#pragma once
// The per-user folder below the documents folder that holds saves and statistics.
#include <string>

extern std::string userFolder;

// Sets userFolder to the documents folder + "/Quillmoor/Pinvale" and creates it
// with its "Saves" and "Statistics" folders. Without a documents folder the user
// folder goes below the installation folder, so the game still keeps its saves.
void makeUserFolders();
