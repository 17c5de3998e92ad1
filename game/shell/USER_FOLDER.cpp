#include "game/shell/USER_FOLDER.h"

#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_STRINGS.h"

std::string userFolder;

void makeUserFolders() {
    auto documents = TVK::fGetFileSystem()->fDocumentsFolder();
    if (documents) {
        userFolder = TVK::fNormalizePath(*documents);
    } else {
        userFolder = TVK::fGetFileSystem()->fInstallFolder() + "UserData";
        TVK::fLog("No documents folder; keeping saves in " + userFolder);
    }
    while (userFolder.size() > 1 && userFolder.back() == '/') userFolder.pop_back();
    userFolder += "/Quillmoor";
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder);
    userFolder += "/Pinvale";
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder);
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder + "/Saves");
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder + "/Statistics");
}
