/*
 * Turns quit and web page requests into a flag, a list and trace events, refusing empty addresses
 * with a warning.
 */
#include "engine/app/App.h"

#include "engine/core/Log.h"

namespace aula {

void App::Quit() {
    quit_ = true;
    trace_.Emit("quit", "");
}

void App::OpenURL(const std::string& url) {
    if (url.empty()) {
        log_.Warning("OpenURL: no web page address is set in the build settings");
        return;
    }
    opened_.push_back(url);
    trace_.Emit("url", url);
}

}  // namespace aula
