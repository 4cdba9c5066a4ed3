#pragma once
// The baselines the engine's figures are measured against. Their bodies live in Baselines.cpp so
// that the compiler cannot see through the calls (no devirtualising, no inlining).
#include <memory>
#include <string>
#include <vector>

namespace aula::bench {

struct Virtual {
    virtual ~Virtual() = default;
    virtual void Update() = 0;
};

// n separately allocated objects whose Update is empty, as a frame loop would hold them.
std::vector<std::unique_ptr<Virtual>> MakeVirtuals(int n);

// An empty function, reached through a pointer.
using Function = void (*)(int);
Function EmptyFunction();

}  // namespace aula::bench
