#pragma once
// The engine's log and trace. Each line (each trace event) goes to a sink as it is written, which
// is how the `aula` command prints them all; what stays in memory is bounded: the last lines
// (kKeptByDefault unless told otherwise) and counts of every line ever written. A reader that
// still has lines to look at holds them (HoldFrom), and tests can keep everything (KeepAll).
// Lines are numbered from 0 in the order written; Clear forgets the kept lines, not the numbers.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace aula {

// The last items of a stream, numbered in the order they were written.
template <class T>
class KeptLines {
public:
    static constexpr size_t kKeptByDefault = 1000;
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // Keeps the item and shows it to `then` before the oldest may be dropped.
    template <class Then>
    void Push(T item, Then&& then) {
        items_.push_back(std::move(item));
        ++written_;
        then(items_.back());
        Trim();
    }
    // The kept items, oldest first.
    const std::deque<T>& Items() const { return items_; }
    size_t Written() const { return written_; }
    // The number of the oldest kept item (Written() when none is kept).
    size_t FirstKept() const { return written_ - items_.size(); }

    // Keeps the last n items (and any held), or every item.
    void KeepLast(size_t n) {
        limit_ = n;
        Trim();
    }
    void KeepAll() { limit_ = kNone; }
    // Items from number n on are kept, past the limit, until the hold moves or is released.
    void HoldFrom(size_t n) {
        holdFrom_ = n;
        Trim();
    }
    void ReleaseHold() { HoldFrom(kNone); }
    void Clear() { items_.clear(); }

private:
    void Trim() {
        while (items_.size() > limit_ && FirstKept() < holdFrom_) items_.pop_front();
    }

    std::deque<T> items_;
    size_t written_ = 0;
    size_t limit_ = kKeptByDefault;
    size_t holdFrom_ = kNone;
};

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

    // The kept lines, oldest first: Lines()[i] is line number FirstKept() + i.
    const std::deque<LogLine>& Lines() const { return lines_.Items(); }
    size_t Written() const { return lines_.Written(); }
    size_t FirstKept() const { return lines_.FirstKept(); }
    // Lines of a level written so far, kept or not.
    size_t Count(LogLevel level) const { return counts_[static_cast<size_t>(level)]; }
    // True when some kept line equals text exactly.
    bool Contains(const std::string& text) const;

    void KeepLast(size_t n) { lines_.KeepLast(n); }
    void KeepAll() { lines_.KeepAll(); }
    void HoldFrom(size_t lineNumber) { lines_.HoldFrom(lineNumber); }
    void ReleaseHold() { lines_.ReleaseHold(); }
    void Clear() { lines_.Clear(); }

private:
    KeptLines<LogLine> lines_;
    std::array<size_t, 3> counts_{};
    Sink sink_;
};

// A warning written the first time it is asked for only: a behaviour that finds something it
// needs missing would otherwise write the same line every frame.
class OnceWarning {
public:
    void Write(Log& log, std::string text) {
        if (!told_) log.Warning(std::move(text));
        told_ = true;
    }

private:
    bool told_ = false;
};

// Engine events for tracing runs ("[scene] 2", "[cue] 1"): kind and text. The last events are
// kept as the log's lines are, and for every kind its count and its last text.
struct TraceEvent {
    std::string kind;
    std::string text;
};

class Trace {
public:
    using Sink = std::function<void(const TraceEvent&)>;
    void Emit(std::string kind, std::string text);
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // The text of the last event of this kind, or null when there was none.
    const std::string* Last(const std::string& kind) const;
    // Events of this kind emitted so far, kept or not.
    size_t Count(const std::string& kind) const;
    // The kept events, oldest first (numbered as the log's lines are).
    const std::deque<TraceEvent>& Events() const { return events_.Items(); }
    size_t Emitted() const { return events_.Written(); }

    void KeepLast(size_t n) { events_.KeepLast(n); }
    void KeepAll() { events_.KeepAll(); }

private:
    struct Kind {
        size_t count = 0;
        std::string last;
    };
    KeptLines<TraceEvent> events_;
    std::map<std::string, Kind, std::less<>> kinds_;
    Sink sink_;
};

}  // namespace aula
