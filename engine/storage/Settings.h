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

// The file operations the store goes through, one call a step; tests replace them to fail or
// interrupt any step. A step that fails returns false (create: -1).
struct FileOps {
    enum class Read { Missing, Done, Failed, NotRegular };
    // Reads the whole file; on Failed, error is the system's error number.
    std::function<Read(const std::string& path, std::string& text, int& error)> read;
    // A new file of its own, named path followed by a unique suffix (the name is written back into
    // path), with the given permission bits, to write.
    std::function<int(std::string& path, unsigned mode)> create;
    std::function<bool(int file, const std::string& data)> write;
    std::function<bool(int file)> flush;  // the written data reaches the disk
    std::function<bool(int file)> close;
    std::function<bool(const std::string& from, const std::string& to)> rename;  // replaces `to` at once
    std::function<bool(const std::string& folder)> syncFolder;  // the folder's entries reach the disk
    // Moves `from` to `to` unless `to` exists: 0, or the system's error number (EEXIST: taken).
    std::function<int(const std::string& from, const std::string& to)> moveAside;
    std::function<void(const std::string& path)> remove;
    // An advisory lock held on the file at path (made when missing) until unlock; -1: no lock.
    std::function<int(const std::string& path)> lock;
    std::function<void(int lock)> unlock;
    static FileOps Posix();
};

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    // In memory only.
    Settings() = default;
    // Loads path (a missing file is an empty store) and writes every change to it. Returns why
    // the path is refused, with nothing on disk touched and the store left in memory: it is not a
    // regular file (a folder, a device, a FIFO, a link to one), or it cannot be read (permission,
    // I/O). A file whose content is not settings is moved aside (path + ".bad", or ".bad.N" when
    // taken), reported, and the store starts empty; if it cannot be moved the store stays in
    // memory. A read-only file is read and reported; changes then stay in memory.
    std::optional<std::string> OpenFile(const std::string& path, Log& log, FileOps ops = FileOps::Posix());
    void SetObservers(Log* log, Trace* trace) { log_ = log, trace_ = trace; }
    // The file the store is written to (empty: memory only).
    const std::string& path() const { return path_; }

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
    // Writes the file now (every change is written at once; this is for callers that want a
    // result). On failure the file keeps its previous contents.
    [[nodiscard]] bool Save();

    // The file's text: {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "Ana"}}.
    // Floats without a JSON number (infinities, NaN) are written as "inf", "-inf" and "nan".
    static std::string Serialize(const std::map<std::string, Value>& values);
    [[nodiscard]] static std::optional<std::map<std::string, Value>> Parse(const std::string& text);

private:
    void Set(const std::string& key, Value v);
    void Changed(const std::string& description);
    void SetAside(const std::string& path, const std::string& why, Log& log);
    void RemoveStaleTemporaries(const std::string& path);

    std::map<std::string, Value> values_;
    std::string path_;
    unsigned mode_ = 0644;     // the permission bits the file is written with (kept from the file)
    int owner_ = -1, group_ = -1;  // the file's owner, kept when the process may
    FileOps ops_;
    Log* log_ = nullptr;
    Trace* trace_ = nullptr;
};

}  // namespace aula
