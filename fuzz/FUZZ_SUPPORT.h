#pragma once
// What every harness needs: a private folder that lives as long as the process,
// files written whole, and a log that goes nowhere (the readers log every fault
// they mend, which would drown the fuzzer's own output).
#include <cstddef>
#include <cstdint>
#include <string>

// The process's own temporary folder (created on first use, removed at exit).
const std::string& fuzzFolder();
void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
// Size of a file in bytes, -1 when it does not exist.
long long fuzzFileSize(const std::string& path);
// Removes every plain file in folder.
void fuzzEmptyFolder(const std::string& folder);
// Silences the log; call at the start of every input.
void fuzzQuietLog();
