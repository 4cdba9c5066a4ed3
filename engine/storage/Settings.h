#pragma once
// The stored settings: a persistent key/value store (int, float, string). Absent keys read as 0 or
// empty. Backed by memory, or by a JSON file written atomically (temporary file, flush, rename).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace aula {

class Log;
class Trace;

// The file operations a write goes through; tests replace them to inject faults.
struct FileOps {
    std::function<bool(const std::string& path, const std::string& data)> writeAndFlush;
    std::function<bool(const std::string& from, const std::string& to)> rename;
    static FileOps Posix();
};

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    // In memory only.
    Settings() = default;
    // Loads path; an unreadable or corrupt file is moved aside (path + ".bad") and reported.
    void OpenFile(const std::string& path, Log& log, FileOps ops = FileOps::Posix());
    void SetObservers(Log* log, Trace* trace) { log_ = log, trace_ = trace; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, Value>& Values() const { return values_; }
    // Writes the file now (every change is written at once; this is for callers that want a result).
    bool Save();

    static std::string Serialize(const std::map<std::string, Value>& values);
    static std::optional<std::map<std::string, Value>> Parse(const std::string& text);

private:
    void Set(const std::string& key, Value v);
    void Changed(const std::string& description);

    std::map<std::string, Value> values_;
    std::string path_;
    FileOps ops_;
    Log* log_ = nullptr;
    Trace* trace_ = nullptr;
};

}  // namespace aula
