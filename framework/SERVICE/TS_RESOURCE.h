#pragma once
// One file of a resource pack and whatever has been loaded from it.
#include <cstdint>
#include <string>

namespace TVK {

struct TS_RESOURCE {
    enum KIND : int32_t { NOTHING = 0, BYTES = 1, IMAGE = 2, XML_DOCUMENT = 4, BYTE_BUFFER = 5 };

    bool ready = false;
    int32_t kind = NOTHING;
    std::string name;  // file name, after the last "/"
    std::string path;  // pack name
    int32_t size = 0;  // bytes of content (raw bytes count their terminating 0)
    void* data = nullptr;
    int32_t subscribers = 0;

    TS_RESOURCE() = default;
    // From "folder/sub/file.png": name "file.png", path "folder/sub/".
    explicit TS_RESOURCE(const std::string& fullName) {
        auto slash = fullName.rfind('/');
        if (slash == std::string::npos) {
            name = fullName;
        } else {
            name = fullName.substr(slash + 1);
            path = fullName.substr(0, slash + 1);
        }
    }
};

}  // namespace TVK
