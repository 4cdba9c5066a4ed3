#include "engine/storage/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <fcntl.h>

#include "engine/core/Log.h"
#include "engine/math/Numbers.h"

namespace aula {

FileOps FileOps::Posix() {
    FileOps ops;
    ops.writeAndFlush = [](const std::string& path, const std::string& data) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n <= 0) {
                ::close(fd);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        bool ok = ::fsync(fd) == 0;
        return ::close(fd) == 0 && ok;
    };
    ops.rename = [](const std::string& from, const std::string& to) {
        return std::rename(from.c_str(), to.c_str()) == 0;
    };
    return ops;
}

std::string Settings::Serialize(const std::map<std::string, Value>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v)) j[k] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", *f}};
        else j[k] = {{"string", std::get<std::string>(v)}};
    }
    return j.dump(2) + "\n";
}

std::optional<std::map<std::string, Settings::Value>> Settings::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, Value> out;
    for (auto& [k, v] : j.items()) {
        if (!v.is_object() || v.size() != 1) return std::nullopt;
        if (v.contains("int") && v["int"].is_number_integer()) out[k] = v["int"].get<int>();
        else if (v.contains("float") && v["float"].is_number()) out[k] = v["float"].get<float>();
        else if (v.contains("string") && v["string"].is_string()) out[k] = v["string"].get<std::string>();
        else return std::nullopt;
    }
    return out;
}

void Settings::OpenFile(const std::string& path, Log& log, FileOps ops) {
    path_ = path;
    ops_ = std::move(ops);
    log_ = &log;
    values_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no file yet: an empty store
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = Parse(ss.str());
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    std::string aside = path + ".bad";
    in.close();
    std::rename(path.c_str(), aside.c_str());
    log.Warning("Settings file " + path + " is unreadable; set aside as " + aside + ", starting empty");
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
    std::string tmp = path_ + ".tmp";
    if (!ops_.writeAndFlush(tmp, Serialize(values_))) {
        std::remove(tmp.c_str());
        return false;
    }
    if (!ops_.rename(tmp, path_)) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace aula
