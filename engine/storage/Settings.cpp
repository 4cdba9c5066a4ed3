#include "engine/storage/Settings.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Numbers.h"
#include "engine/storage/FileText.h"

namespace aula {

FileOps FileOps::Posix() {
    FileOps ops;
    ops.read = [](const std::string& path, std::string& text, int& error) {
        switch (ReadFileText(path, text, &error)) {
            case FileText::Read: return Read::Done;
            case FileText::Missing: return Read::Missing;
            case FileText::Folder:
            case FileText::NotRegular: return Read::NotRegular;
            case FileText::TooLarge: error = EFBIG; return Read::Failed;
            default: return Read::Failed;
        }
    };
    ops.create = [](std::string& path, unsigned mode) {
        std::string name = path + "-XXXXXX";
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
            ::close(fd);
            ::unlink(name.c_str());
            return -1;
        }
        path = name;
        return fd;
    };
    ops.write = [](int fd, const std::string& data) {
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
    ops.flush = [](int fd) { return ::fsync(fd) == 0; };
    ops.close = [](int fd) { return ::close(fd) == 0; };
    ops.rename = [](const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; };
    ops.syncFolder = [](const std::string& folder) {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    };
    ops.moveAside = [](const std::string& from, const std::string& to) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // A file system without a no-replace rename: a second name (which fails when taken), then
        // the first one goes.
        if (::link(from.c_str(), to.c_str()) != 0) return errno;
        return ::unlink(from.c_str()) == 0 ? 0 : errno;
    };
    ops.remove = [](const std::string& path) { ::unlink(path.c_str()); };
    ops.lock = [](const std::string& path) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return -1;
        while (::flock(fd, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(fd);
                return -1;
            }
        return fd;
    };
    ops.unlock = [](int fd) {
        if (fd >= 0) ::close(fd);  // closing lets the lock go
    };
    return ops;
}

namespace {

using json = nlohmann::json;

json FloatJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return f;
}

std::optional<float> FloatOf(const json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j == "inf") return std::numeric_limits<float>::infinity();
    if (j == "-inf") return -std::numeric_limits<float>::infinity();
    if (j == "nan") return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

std::optional<int> IntOf(const json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    auto i = j.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

}  // namespace

std::string Settings::Serialize(const std::map<std::string, Value>& values) {
    json j = json::object();
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v)) j[k] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", FloatJson(*f)}};
        else j[k] = {{"string", std::get<std::string>(v)}};
    }
    // Text that is not UTF-8 is written with U+FFFD in place of the bad bytes: the file stays readable.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<std::map<std::string, Settings::Value>> Settings::Parse(const std::string& text) {
    auto j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, Value> out;
    for (auto& [k, v] : j.items()) {
        if (!v.is_object() || v.size() != 1) return std::nullopt;
        const std::string& kind = v.begin().key();
        const json& value = v.begin().value();
        if (kind == "int") {
            auto i = IntOf(value);
            if (!i) return std::nullopt;
            out[k] = *i;
        } else if (kind == "float") {
            auto f = FloatOf(value);
            if (!f) return std::nullopt;
            out[k] = *f;
        } else if (kind == "string" && value.is_string()) {
            out[k] = value.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return out;
}

namespace {

// Holds the settings file's advisory lock for a scope: one process at a time reads, writes or
// sets the file aside, so a starting reader never meets another's half-done step.
class FileLock {
public:
    FileLock(const FileOps& ops, const std::string& path) : ops_(ops), fd_(ops.lock ? ops.lock(path + ".lock") : -1) {}
    ~FileLock() {
        if (ops_.unlock) ops_.unlock(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    const FileOps& ops_;
    int fd_;
};

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// What a path that is not a regular file names, for the refusal.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::optional<std::string> Settings::OpenFile(const std::string& path, Log& log, FileOps ops) {
    path_.clear();
    ops_ = std::move(ops);
    log_ = &log;
    values_.clear();
    // Only a regular file (or none) holds settings. Anything else is refused before a byte is
    // read or a name is changed: given a device, the store would otherwise set the device aside
    // and put a file in its place. A link is followed to its file, which is written in place.
    std::string file = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0)
            return "Settings file " + path + " is a symbolic link to nothing; nothing was changed";
        if (!S_ISREG(target.st_mode))
            return "Settings file " + path + " is a symbolic link to " + KindOf(target.st_mode) +
                   ", not a regular file; nothing was changed";
        std::error_code ec;
        file = std::filesystem::canonical(path, ec).string();
        if (ec) return "Settings file " + path + " is a symbolic link that cannot be followed; nothing was changed";
    } else if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) {
        return "Settings file " + path + " is " + KindOf(link.st_mode) + ", not a regular file; nothing was changed";
    }

    FileLock lock(ops_, file);
    RemoveStaleTemporaries(file);
    std::string text;
    int error = 0;
    switch (ops_.read(file, text, error)) {
        case FileOps::Read::Missing:
            path_ = file;  // no file yet: an empty store, written on the first change
            return std::nullopt;
        case FileOps::Read::NotRegular:
            return "Settings file " + path + " is not a regular file; nothing was changed";
        case FileOps::Read::Failed:
            // Permission or I/O: the file may be perfectly good; it is not set aside as damaged.
            return "Settings file " + path + " cannot be read (" + std::strerror(error) + "); nothing was changed";
        case FileOps::Read::Done:
            break;
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        mode_ = info.st_mode & 07777;
        owner_ = static_cast<int>(info.st_uid), group_ = static_cast<int>(info.st_gid);
    }
    // A file its owner may not write is kept as it is, even by a process that could replace it.
    const bool readOnly = (mode_ & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
    auto parsed = Parse(text);
    if (readOnly) {
        if (parsed) values_ = std::move(*parsed);
        log.Error("Settings file " + path + " is read-only" + (parsed ? "" : " and is not a settings file") +
                  "; changes stay in memory");
        return std::nullopt;
    }
    if (parsed) {
        values_ = std::move(*parsed);
        path_ = file;
        return std::nullopt;
    }
    SetAside(file, text.empty() ? "is empty" : "is not a settings file", log);
    return std::nullopt;
}

// A temporary file left by a run that was killed mid-write. Under the lock no write is under way,
// so every temporary of this file is stale.
void Settings::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + ".tmp";
    std::error_code ec;
    for (auto it = fs::directory_iterator(FolderOf(path), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !(name.size() == prefix.size() || name[prefix.size()] == '-')) continue;
        std::error_code kindError;
        if (it->is_regular_file(kindError) && !it->is_symlink(kindError)) ops_.remove(it->path().string());
    }
}

void Settings::SetAside(const std::string& path, const std::string& why, Log& log) {
    // Never over an earlier set-aside file: path.bad, then path.bad.1, path.bad.2, ...
    std::string aside = path + ".bad";
    int error = 0;
    for (int n = 1; n <= 1000; ++n) {
        error = ops_.moveAside(path, aside);
        if (error != EEXIST) break;
        aside = path + ".bad." + std::to_string(n);
    }
    if (error == 0) {
        path_ = path;
        log.Warning("Settings file " + path + " " + why + "; set aside as " + aside + ", starting empty");
    } else {
        log.Error("Settings file " + path + " " + why + " and cannot be set aside; the settings stay in memory");
    }
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::Set(const std::string& key, Value v) {
    std::string text = std::holds_alternative<int>(v)     ? std::to_string(std::get<int>(v))
                       : std::holds_alternative<float>(v) ? FormatFloat(std::get<float>(v))
                                                          : std::get<std::string>(v);
    values_[key] = std::move(v);
    Changed(key + "=" + text);
}

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Changed(key + " deleted");
}

void Settings::DeleteAll() {
    values_.clear();
    Changed("all deleted");
}

void Settings::Changed(const std::string& description) {
    if (trace_) trace_->Emit("setting", description);
    if (!path_.empty() && !Save() && log_) log_->Error("Settings could not be written to " + path_);
}

bool Settings::Save() {
    if (path_.empty()) return true;
    FileLock lock(ops_, path_);
    // The file is only ever replaced whole, from a temporary of this process's own (another
    // process writing the same file has its own): a crash at any step leaves the old contents or
    // the new. The file keeps its permission bits and, where the process may, its owner.
    std::string tmp = path_ + ".tmp";
    const std::string data = Serialize(values_);
    int file = ops_.create(tmp, mode_);
    if (file < 0) return false;
    if (owner_ >= 0) (void)::fchown(file, static_cast<uid_t>(owner_), static_cast<gid_t>(group_));
    bool written = ops_.write(file, data) && ops_.flush(file);
    written = ops_.close(file) && written;
    if (written && ops_.rename(tmp, path_)) {
        // The rename itself reaches the disk with the folder; if that fails the new contents
        // are in place all the same.
        ops_.syncFolder(FolderOf(path_));
        return true;
    }
    ops_.remove(tmp);
    return false;
}

}  // namespace aula
