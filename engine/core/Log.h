#pragma once
// The engine's log: every line is kept (tests and the command read them) and passed to a sink.
#include <functional>
#include <string>
#include <vector>

namespace aula {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    void Write(LogLevel level, std::string text);
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when some line written so far equals text exactly.
    bool Contains(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Sink sink_;
};

// Engine events for tracing runs ("[scene] 2", "[cue] 1"): kind and text, the last of each kind kept.
struct TraceEvent {
    std::string kind;
    std::string text;
};

class Trace {
public:
    using Sink = std::function<void(const TraceEvent&)>;
    void Emit(std::string kind, std::string text);
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // The text of the last event of this kind, or empty.
    const std::string* Last(const std::string& kind) const;
    const std::vector<TraceEvent>& Events() const { return events_; }

private:
    std::vector<TraceEvent> events_;
    Sink sink_;
};

}  // namespace aula
