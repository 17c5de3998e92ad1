/*
 * Keeps one heap string that is never freed, so the getter and setter still reach it during static
 * destruction at exit.
 */
#include "framework/CORE/TC_ENGINE_ERROR.h"

namespace TVK {
namespace {
std::string& lastError() {
    static auto* text = new std::string("Created with Tavrik2 30.07.12");
    return *text;
}
}  // namespace

const std::string& fEngineError() { return lastError(); }
void fSetEngineError(const std::string& text) { lastError() = text; }

}  // namespace TVK
