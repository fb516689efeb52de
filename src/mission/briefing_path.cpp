#include "mission/briefing_path.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace velnok {

namespace {

// "BRF" in the case of each letter of `like` ("xwi" gives "brf", "Xwi" gives "Brf").
std::string InCaseOf(const std::string& like) {
    std::string out = "BRF";
    for (std::size_t i = 0; i < out.size() && i < like.size(); ++i)
        if (std::islower(static_cast<unsigned char>(like[i])))
            out[i] = char(std::tolower(static_cast<unsigned char>(out[i])));
    return out;
}

// The eight cases of "BRF", the one that follows `like` first.
std::vector<std::string> Extensions(const std::string& like) {
    std::vector<std::string> out{InCaseOf(like)};
    for (int bits = 0; bits < 8; ++bits) {
        std::string ext = "BRF";
        for (int i = 0; i < 3; ++i)
            if (bits & (1 << i))
                ext[std::size_t(i)] = char(std::tolower(static_cast<unsigned char>(ext[i])));
        if (ext != out.front())
            out.push_back(ext);
    }
    return out;
}

bool NamedBrf(const std::string& extension) {
    return extension.size() == 3 && std::toupper(static_cast<unsigned char>(extension[0])) == 'B' &&
           std::toupper(static_cast<unsigned char>(extension[1])) == 'R' &&
           std::toupper(static_cast<unsigned char>(extension[2])) == 'F';
}

} // namespace

std::string BriefingBesideMission(const std::string& mission_path) {
    namespace fs = std::filesystem;
    const fs::path mission(mission_path);
    if (mission.filename().empty())
        return {};
    const std::string extension = mission.extension().string();
    const std::string like = extension.empty() ? "" : extension.substr(1);
    for (const std::string& ext : Extensions(like)) {
        // A mission that is itself named .BRF keeps its briefing under a longer name.
        const fs::path briefing = NamedBrf(like) ? fs::path(mission_path + "." + ext)
                                                 : fs::path(mission).replace_extension(ext);
        std::error_code error;
        if (fs::is_regular_file(briefing, error))
            return briefing.string();
    }
    return {};
}

} // namespace velnok
