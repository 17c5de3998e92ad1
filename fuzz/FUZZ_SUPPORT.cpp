/*
 * Helpers for fuzz harnesses: a registry that static registrations fill, an aborting failure, a
 * per-process temporary folder made on first use and removed at exit, and file helpers that report
 * errors by code rather than by exception.
 */
#include "fuzz/FUZZ_SUPPORT.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "framework/CORE/TC_LOG.h"
#include "fuzz/FUZZ_TARGET.h"

std::vector<FUZZ_ENTRY>& fuzzRegistry() {
    static std::vector<FUZZ_ENTRY> registry;
    return registry;
}

void fuzzFail(const std::string& what) {
    // endl flushes the message before abort, which runs no static destructors, so the temporary
    // folder is left behind.
    std::cerr << "\nfuzz check failed: " << what << std::endl;
    std::abort();
}

namespace {
struct FOLDER {
    std::string path;
    FOLDER() {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern string becomes the
        // folder's path.
        std::string pattern = (std::filesystem::temp_directory_path() / "pinvale-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fuzzFail("cannot create a temporary folder");
        path = pattern;
    }
    ~FOLDER() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
}  // namespace

const std::string& fuzzFolder() {
    static FOLDER folder;
    return folder.path;
}

void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good());
}

long long fuzzFileSize(const std::string& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

void fuzzEmptyFolder(const std::string& folder) {
    // A folder that cannot be listed leaves the iterator at its end, so nothing is removed;
    // subfolders always stay.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path(), error);
}

void fuzzQuietLog() {
    TVK::fSetLogToStdout(false);
    TVK::fSetLogSink({});
}
