#pragma once
// The per-user folder that holds saves and statistics, and the guard that lets one
// running copy of the game use it at a time.
#include <string>

extern std::string userFolder;

// Sets userFolder and creates it with its "Saves" and "Statistics" folders, the
// first that can be made of:
//   an existing documents folder + "/Quillmoor/Pinvale" (or an existing
//   ~/Documents/Quillmoor/Pinvale, so saves made before are never left behind);
//   the existing documents folder itself (a missing one is not created);
//   the XDG data folder + "/Quillmoor/Pinvale" (never the installation, which may
//   be read-only and is shared by every user);
//   a private temporary folder, so the session still plays.
// Then locks the folder for this process. False when another running copy holds
// it: nothing in it was touched and none of it may be.
bool makeUserFolders();

// The lock file in the user folder.
std::string userFolderLockPath();
