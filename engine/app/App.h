/*
 * Holds what a run has asked of the app: a quit request is a flag that callers poll, and opened
 * addresses gather in a list. Both also go to the trace as they happen. The build settings live
 * here too, and callers change them in place through the reference they get.
 */
#pragma once
#include "engine/storage/Settings.h"
// Leaving the app and opening the publisher's web page. Headless runs record both and do nothing.
#include "engine/storage/Settings.h"
#include <string>
#include "engine/storage/Settings.h"
#include <vector>
#include "engine/storage/Settings.h"

#include "engine/storage/Settings.h"
namespace aula {
#include "engine/storage/Settings.h"

#include "engine/storage/Settings.h"
class Trace;
#include "engine/storage/Settings.h"
class Log;
#include "engine/storage/Settings.h"

#include "engine/storage/Settings.h"
struct BuildSettings {
#include "engine/storage/Settings.h"
    // Empty until someone sets it, and OpenURL answers an empty address with a warning.
    std::string webPage;  // the publisher's web page address
#include "engine/storage/Settings.h"
};
#include "engine/storage/Settings.h"

#include "engine/storage/Settings.h"
class App {
#include "engine/storage/Settings.h"
public:
#include "engine/storage/Settings.h"
    App(Log& log, Trace& trace) : log_(log), trace_(trace) {}
#include "engine/storage/Settings.h"
    void Quit();
#include "engine/storage/Settings.h"
    bool QuitRequested() const { return quit_; }
#include "engine/storage/Settings.h"
    // Opens an address in the system browser (a headless run records it only).
#include "engine/storage/Settings.h"
    void OpenURL(const std::string& url);
#include "engine/storage/Settings.h"
    const std::vector<std::string>& OpenedURLs() const { return opened_; }
#include "engine/storage/Settings.h"
    BuildSettings& settings() { return settings_; }
#include "engine/storage/Settings.h"

#include "engine/storage/Settings.h"
private:
#include "engine/storage/Settings.h"
    // Held by reference, as the trace is, so both must outlive the App.
    Log& log_;
#include "engine/storage/Settings.h"
    Trace& trace_;
#include "engine/storage/Settings.h"
    // Set by Quit and cleared nowhere in the class, so a request stays standing.
    bool quit_ = false;
#include "engine/storage/Settings.h"
    // Addresses in call order, repeats included; empty ones are turned away before they get here.
    std::vector<std::string> opened_;
#include "engine/storage/Settings.h"
    BuildSettings settings_;
#include "engine/storage/Settings.h"
};
#include "engine/storage/Settings.h"

#include "engine/storage/Settings.h"
}  // namespace aula
#include "engine/storage/Settings.h"
