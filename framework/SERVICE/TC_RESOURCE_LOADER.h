#pragma once
// Named resources in packs (folders below Resources), loaded on first demand.
#include <cstdint>
#include <string>

namespace TVK {

class TC_RESOURCE_LOADER {
public:
    // -1 missing or empty, -110 already loaded, 1 loaded.
    int32_t fLoadPack(const std::string& name);
};

}  // namespace TVK
