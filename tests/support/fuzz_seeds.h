#pragma once
// A fuzzer's seed files, for the tests that run them through its check without a fuzz build.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velnok::testing {

// The files in `folder` whose names end in `extension`, in name order.
inline std::vector<std::filesystem::path> SeedFiles(const std::filesystem::path& folder,
                                                    const std::string& extension) {
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension)
            seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

// The bytes of a file, in a string or a vector of bytes.
template <class Bytes> Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace velnok::testing
