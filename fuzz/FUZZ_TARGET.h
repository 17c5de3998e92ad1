#pragma once
// One harness source serves two builds: with libFuzzer (clang, PINVALE_LIBFUZZER)
// its body is the fuzzer's entry; in the replay program (any compiler) it is
// registered by name, so the committed inputs run in the normal test run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FUZZ_FUNCTION = int (*)(const uint8_t* data, size_t size);

struct FUZZ_ENTRY {
    const char* name;
    FUZZ_FUNCTION function;
};
std::vector<FUZZ_ENTRY>& fuzzRegistry();

struct FUZZ_REGISTRATION {
    FUZZ_REGISTRATION(const char* name, FUZZ_FUNCTION function) { fuzzRegistry().push_back({name, function}); }
};

// A property the harness checks failed: stop the way a sanitizer would, so the
// fuzzer keeps the input and the replay test fails.
[[noreturn]] void fuzzFail(const std::string& what);
#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) fuzzFail(std::string(__FILE__) + ":" + std::to_string(__LINE__) + ": " #condition); \
    } while (0)

#ifdef PINVALE_LIBFUZZER
#define FUZZ_TARGET(name) \
    static int fuzz_##name(const uint8_t* data, size_t size); \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz_##name(data, size); } \
    static int fuzz_##name
#else
#define FUZZ_TARGET(name) \
    static int fuzz_##name(const uint8_t* data, size_t size); \
    static FUZZ_REGISTRATION registration_##name(#name, fuzz_##name); \
    static int fuzz_##name
#endif
