// Build lists: every input is a build or is rejected with the usual error. The list is read as
// content/build.json (the fuzzer runs from the repository), so its scene paths can name real files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "player/Build.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    aula::LooksLikeBuildList(text);
    aula::FileError error;
    auto build = aula::ParseBuildList(text, "content/build.json", error);
    if (!build && (error.file != "content/build.json" || error.expected.empty())) __builtin_trap();
    if (build && build->scenes.empty()) __builtin_trap();
    return 0;
}
