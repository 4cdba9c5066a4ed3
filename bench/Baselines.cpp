/*
 * Supplies the callees of the baseline loops, an object's virtual method and a plain function,
 * both empty so that the call itself dominates.
 */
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

}  // namespace aula::bench
