#include "framework/SERVICE/TC_RESOURCE_LOADER.h"

namespace TVK {

int32_t TC_RESOURCE_LOADER::fLoadPack(const std::string&) { return -1; }

}  // namespace TVK
