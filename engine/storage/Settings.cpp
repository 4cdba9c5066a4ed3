#include "engine/storage/Settings.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Numbers.h"
#include "engine/storage/FileText.h"

namespace aula {

FileOps FileOps::Posix() {
    FileOps ops;
    ops.read = [](const std::string& path, std::string& text) {
        switch (ReadFileText(path, text)) {
            case FileText::Read: return Read::Done;
            case FileText::Missing: return Read::Missing;
            default: return Read::Failed;
        }
    };
    ops.create = [](const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); };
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
    ops.remove = [](const std::string& path) { ::unlink(path.c_str()); };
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

void Settings::OpenFile(const std::string& path, Log& log, FileOps ops) {
    path_.clear();
    ops_ = std::move(ops);
    log_ = &log;
    values_.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        log.Error("Settings file " + path + " is a folder; the settings stay in memory");
        return;
    }
    std::string text;
    switch (ops_.read(path, text)) {
        case FileOps::Read::Missing:
            path_ = path;  // no file yet: an empty store, written on the first change
            return;
        case FileOps::Read::Failed:
            SetAside(path, "cannot be read", log);
            return;
        case FileOps::Read::Done:
            break;
    }
    if (auto parsed = Parse(text)) {
        values_ = std::move(*parsed);
        path_ = path;
        return;
    }
    SetAside(path, text.empty() ? "is empty" : "is not a settings file", log);
}

void Settings::SetAside(const std::string& path, const std::string& why, Log& log) {
    const std::string aside = path + ".bad";
    if (ops_.rename(path, aside)) {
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
    // The file is only ever replaced whole: a crash at any step leaves the old contents or the new.
    const std::string tmp = path_ + ".tmp";
    const std::string data = Serialize(values_);
    int file = ops_.create(tmp);
    if (file < 0) return false;
    bool written = ops_.write(file, data) && ops_.flush(file);
    written = ops_.close(file) && written;
    if (written && ops_.rename(tmp, path_)) return true;
    ops_.remove(tmp);
    return false;
}

}  // namespace aula
