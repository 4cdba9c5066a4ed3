#include "bench/Baselines.h"

#include <filesystem>

namespace aula::bench {

namespace {

struct Empty final : Virtual {
    void Update() override {}
};

void Nothing(int) {}

}  // namespace

std::vector<std::unique_ptr<Virtual>> MakeVirtuals(int n) {
    std::vector<std::unique_ptr<Virtual>> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(std::make_unique<Empty>());
    return out;
}

Function EmptyFunction() { return &Nothing; }

std::string ContentFile(const std::string& relative) {
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        auto candidate = dir / "content" / relative;
        if (std::filesystem::exists(candidate)) return candidate.string();
        if (dir == dir.parent_path()) break;
    }
    return "content/" + relative;
}

}  // namespace aula::bench
