#pragma once
// The engine's one process-wide last-error string, written right before the
// engine-error event is fired.
#include <string>

namespace TVK {

const std::string& fEngineError();
void fSetEngineError(const std::string& text);

}  // namespace TVK
