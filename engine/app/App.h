#pragma once
// Leaving the app and opening the publisher's web page. Headless runs record both and do nothing.
#include <string>
#include <vector>

namespace aula {

class Trace;
class Log;

struct BuildSettings {
    std::string webPage;  // the publisher's web page address
};

class App {
public:
    App(Log& log, Trace& trace) : log_(log), trace_(trace) {}
    void Quit();
    bool QuitRequested() const { return quit_; }
    // Opens an address in the system browser (a headless run records it only).
    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedURLs() const { return opened_; }
    BuildSettings& settings() { return settings_; }

private:
    Log& log_;
    Trace& trace_;
    bool quit_ = false;
    std::vector<std::string> opened_;
    BuildSettings settings_;
};

}  // namespace aula
