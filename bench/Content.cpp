/*
 * Tries each folder upwards, nearest first, and falls back to an unchecked relative path.
 */
#include "bench/Content.h"

#include <filesystem>

namespace aula::bench {

std::string ContentFile(const std::string& relative) {
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        auto candidate = dir / "content" / relative;
        if (std::filesystem::exists(candidate)) return candidate.string();
        // The root is its own parent; without this the loop would not end.
        if (dir == dir.parent_path()) break;
    }
    return "content/" + relative;
}

}  // namespace aula::bench
