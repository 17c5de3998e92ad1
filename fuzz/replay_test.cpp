// Replays every committed input of every fuzz target: the seed corpora and the
// inputs that once made a target fail (crashes/). Runs in the normal test run with
// any compiler, so a regression on a once-failing file fails the test command
// even where no fuzzer is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FUZZ_TARGET.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> inputsOf(const std::string& target, const char* kind) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(PINVALE_FUZZ_DIR) / kind / target;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

FUZZ_FUNCTION functionOf(const std::string& name) {
    for (const FUZZ_ENTRY& entry : fuzzRegistry())
        if (name == entry.name) return entry.function;
    return nullptr;
}
}  // namespace

// Each target runs over its seeds and its once-failing inputs; a target whose
// corpus is missing fails, so a renamed folder cannot silently replay nothing.
TEST_P(FuzzReplay, CommittedInputsRunClean) {
    FUZZ_FUNCTION function = functionOf(GetParam());
    ASSERT_NE(function, nullptr) << GetParam() << " is not linked into the replay program";
    const std::vector<fs::path> seeds = inputsOf(GetParam(), "corpus");
    ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << GetParam();
    std::vector<fs::path> all = seeds;
    const std::vector<fs::path> crashes = inputsOf(GetParam(), "crashes");
    all.insert(all.end(), crashes.begin(), crashes.end());
    for (const fs::path& file : all) {
        SCOPED_TRACE(file.string());
        const std::string bytes = readBytes(file);
        EXPECT_EQ(function(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values("levelReader", "players", "progress", "statistics", "font", "texts", "history"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
