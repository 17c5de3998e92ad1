#pragma once
// The engine log: plain text on standard output. Every entry starts with a line
// feed, so a line is complete only when the next entry begins.
#include <functional>
#include <string>
#include <string_view>

namespace TVK {

// Writes "\n" + text.
void fLog(std::string_view text);
// Writes text with no leading line feed (for lines written piece by piece).
void fLogPart(std::string_view text);

// Everything written to the log also goes to the sink, when one is set (tests
// capture the log this way). Pass an empty function to remove it.
void fSetLogSink(std::function<void(std::string_view)> sink);
// Silences standard output (the sink still receives everything); tests use it
// to keep their output readable.
void fSetLogToStdout(bool enabled);

}  // namespace TVK
