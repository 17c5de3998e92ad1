#pragma once
// The per-user folder below the documents folder that holds saves and statistics.
#include <string>

extern std::string userFolder;

// Sets userFolder to the documents folder + "/Quillmoor/Pinvale" and creates it
// with its "Saves" and "Statistics" folders. Without a documents folder the saves
// go below the user's XDG data folder instead (never into the installation, which
// may be read-only and is shared by every user); without that either, into a
// private temporary folder, so the session still plays.
void makeUserFolders();
