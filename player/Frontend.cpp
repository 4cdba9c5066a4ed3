/*
 * Holds one Frontend in a function-local static, built on first use, so another file's static
 * initialiser can install it.
 */
#include "player/Frontend.h"

namespace aula {

namespace {
std::optional<Frontend>& Slot() {
    static std::optional<Frontend> frontend;
    return frontend;
}
}  // namespace

const Frontend* InstalledFrontend() { return Slot() ? &*Slot() : nullptr; }

bool InstallFrontend(Frontend frontend) {
    Slot() = std::move(frontend);
    return true;
}

}  // namespace aula
