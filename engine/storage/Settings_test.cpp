#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

using namespace aula;

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A folder of its own for each test.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("aula-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
    Log log;
};

// ---- the store ---------------------------------------------------------------------------------

TEST(Settings, AbsentKeysReadAsZeroOrEmptyOrTheFallback) {
    Settings s;
    EXPECT_EQ(s.GetInt("nada"), 0);
    EXPECT_EQ(s.GetFloat("nada"), 0.0f);
    EXPECT_EQ(s.GetString("nada"), "");
    EXPECT_EQ(s.GetInt("nada", 7), 7);
    EXPECT_EQ(s.GetFloat("nada", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("nada", "x"), "x");
    EXPECT_FALSE(s.HasKey("nada"));
}

TEST(Settings, EachKeyHoldsOneValueOfOneType) {
    Settings s;
    s.SetInt("Recurso", 3);
    s.SetFloat("Volumen", 0.5f);
    s.SetString("Nombre", "Ana");
    EXPECT_EQ(s.GetInt("Recurso"), 3);
    EXPECT_EQ(s.GetFloat("Volumen"), 0.5f);
    EXPECT_EQ(s.GetString("Nombre"), "Ana");
    // Read as another type, a key gives the fallback; set as another type, it changes type.
    EXPECT_EQ(s.GetFloat("Recurso"), 0.0f);
    EXPECT_EQ(s.GetString("Recurso", "-"), "-");
    EXPECT_EQ(s.GetInt("Nombre"), 0);
    s.SetString("Recurso", "tres");
    EXPECT_EQ(s.GetInt("Recurso"), 0);
    EXPECT_EQ(s.GetString("Recurso"), "tres");
}

TEST(Settings, DeleteKeyAndDeleteAll) {
    Log log;
    Trace trace;
    Settings s;
    s.SetObservers(&log, &trace);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    s.DeleteKey("missing");  // nothing to delete: no event
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b"), 2);
    s.DeleteAll();
    EXPECT_TRUE(s.Values().empty());
    EXPECT_EQ(s.GetInt("b"), 0);
    std::vector<std::string> events;
    for (auto& e : trace.Events()) events.push_back(e.text);
    EXPECT_EQ(events, (std::vector<std::string>{"a=1", "b=2", "a deleted", "all deleted"}));
}

TEST(Settings, ValuesComeBackFromTheirText) {
    const float inf = std::numeric_limits<float>::infinity();
    std::map<std::string, Settings::Value> values{
        {"entero", -2147483647 - 1},
        {"grande", 2147483647},
        {"décimo", 0.1f},
        {"pequeño", 1e-38f},
        {"infinito", inf},
        {"menos", -inf},
        {"texto", std::string("Otoño \"entre\" comillas\n\\ y más")},
        {"", std::string()},
    };
    auto back = Settings::Parse(Settings::Serialize(values));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, values);
    auto nan = Settings::Parse(Settings::Serialize({{"n", std::numeric_limits<float>::quiet_NaN()}}));
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(std::get<float>(nan->at("n"))));
}

TEST(Settings, TextThatIsNotUtf8IsStillWritten) {
    auto back = Settings::Parse(Settings::Serialize({{"k", std::string("a\xff" "b")}, {"n", 1}}));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<std::string>(back->at("k")), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(std::get<int>(back->at("n")), 1);
}

TEST(Settings, TextsThatAreNotSettings) {
    for (const char* text : {"", "[]", "3", "{", "{\"a\": 1}", "{\"a\": {}}", "{\"a\": {\"int\": 1, \"float\": 2}}",
                             "{\"a\": {\"int\": 1.5}}", "{\"a\": {\"int\": 2147483648}}", "{\"a\": {\"int\": \"1\"}}",
                             "{\"a\": {\"float\": 1e39}}", "{\"a\": {\"float\": \"x\"}}", "{\"a\": {\"string\": 1}}",
                             "{\"a\": {\"bool\": true}}"})
        EXPECT_FALSE(Settings::Parse(text)) << text;
}

// ---- the file ----------------------------------------------------------------------------------

TEST_F(SettingsFile, ChangesAreWrittenAtOnceAndReadBack) {
    {
        Settings s;
        s.OpenFile(path, log);
        EXPECT_FALSE(fs::exists(path));  // no file until the first change
        s.SetInt("Recurso", 3);
        s.SetString("Nombre", "Ana");
        s.DeleteKey("Nombre");
    }
    Settings again;
    again.OpenFile(path, log);
    EXPECT_EQ(again.Values(), (std::map<std::string, Settings::Value>{{"Recurso", 3}}));
    again.DeleteAll();
    EXPECT_EQ(ReadText(path), "{}\n");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(SettingsFile, AFolderIsNotTouched) {
    fs::create_directories(path);
    Settings s;
    s.OpenFile(path, log);
    s.SetInt("a", 1);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".bad"));
    EXPECT_EQ(s.GetInt("a"), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Settings file " + path + " is a folder; the settings stay in memory");
}

// What a damaged file holds is moved aside whole, with one line saying so, and the store starts
// empty and writes a good file again.
TEST_F(SettingsFile, DamagedFilesAreSetAside) {
    const std::string good = Settings::Serialize({{"Recurso", 3}, {"Nombre", std::string("Ana")}});
    std::vector<std::pair<std::string, std::string>> damaged{
        {"", "is empty"},
        {std::string("\0\xff\xfe garbage", 11), "is not a settings file"},
        {"[1, 2]", "is not a settings file"},
        {"{\"Recurso\": {\"int\": \"3\"}}", "is not a settings file"},
    };
    for (size_t n = 1; n + 1 < good.size(); ++n) damaged.push_back({good.substr(0, n), "is not a settings file"});
    for (auto& [text, why] : damaged) {
        SCOPED_TRACE(::testing::PrintToString(text));
        fs::remove(path + ".bad");
        WriteText(path, text);
        Log lines;
        Settings s;
        s.OpenFile(path, lines);
        EXPECT_TRUE(s.Values().empty());
        ASSERT_EQ(lines.Lines().size(), 1u);
        EXPECT_EQ(lines.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(lines.Lines()[0].text,
                  "Settings file " + path + " " + why + "; set aside as " + path + ".bad, starting empty");
        EXPECT_EQ(ReadText(path + ".bad"), text);
        EXPECT_FALSE(fs::exists(path));
        s.SetInt("Recurso", 1);
        Settings again;
        again.OpenFile(path, lines);
        EXPECT_EQ(again.GetInt("Recurso"), 1);
    }
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsSetAside) {
    WriteText(path, Settings::Serialize({{"a", 1}}));
    FileOps ops = FileOps::Posix();
    ops.read = [](const std::string&, std::string&) { return FileOps::Read::Failed; };
    Settings s;
    s.OpenFile(path, log, ops);
    EXPECT_TRUE(s.Values().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Settings file " + path + " cannot be read; set aside as " + path + ".bad, starting empty");
    EXPECT_TRUE(fs::exists(path + ".bad"));
}

TEST_F(SettingsFile, WhatCannotBeSetAsideIsNeverOverwritten) {
    WriteText(path, "not json");
    FileOps ops = FileOps::Posix();
    ops.rename = [](const std::string&, const std::string&) { return false; };
    Settings s;
    s.OpenFile(path, log, ops);
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(ReadText(path), "not json");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "Settings file " + path + " is not a settings file and cannot be set aside; the settings stay in memory");
}

// ---- interrupted writes ------------------------------------------------------------------------

// The steps of one write, through the real file system, with a fault at one of them: either that
// step alone fails (an error the store sees and recovers from), or the process dies there (that
// step and everything after it never happen; a write that dies leaves half its data behind).
struct Faults {
    enum class Kind { None, Fails, Dies };
    Kind kind = Kind::None;
    int at = -1;  // the step that fails or dies
    int steps = 0;
    bool dead = false;

    bool Step() {
        int n = steps++;
        if (dead) return false;
        if (n != at) return true;
        if (kind == Kind::Dies) dead = true;
        return kind == Kind::None;
    }
    FileOps Ops() {
        FileOps real = FileOps::Posix();
        FileOps ops = real;
        ops.create = [this, real](const std::string& p) { return Step() ? real.create(p) : -1; };
        ops.write = [this, real](int f, const std::string& data) {
            bool dies = !dead && steps == at && kind == Kind::Dies;
            if (Step()) return real.write(f, data);
            if (dies) real.write(f, data.substr(0, data.size() / 2));
            return false;
        };
        ops.flush = [this, real](int f) { return Step() && real.flush(f); };
        ops.close = [this, real](int f) {
            // A process that dies has its files closed for it; only the result is lost.
            bool ok = Step();
            return real.close(f) && ok;
        };
        ops.rename = [this, real](const std::string& a, const std::string& b) { return Step() && real.rename(a, b); };
        ops.remove = [this, real](const std::string& p) {
            if (Step()) real.remove(p);
        };
        return ops;
    }
};

TEST_F(SettingsFile, AnInterruptedWriteLeavesTheOldContentsOrTheNew) {
    const std::map<std::string, Settings::Value> before{{"Recurso", 3}, {"aciertos", 5}};
    const std::map<std::string, Settings::Value> after{{"Recurso", 3}, {"aciertos", 6}};
    const std::string oldText = Settings::Serialize(before), newText = Settings::Serialize(after);

    Faults count;
    {
        WriteText(path, oldText);
        Settings s;
        s.OpenFile(path, log, count.Ops());
        s.SetInt("aciertos", 6);
    }
    const int steps = count.steps;
    ASSERT_EQ(steps, 5);  // create, write, flush, close, rename
    EXPECT_EQ(ReadText(path), newText);

    for (Faults::Kind kind : {Faults::Kind::Fails, Faults::Kind::Dies}) {
        for (int at = 0; at < steps; ++at) {
            SCOPED_TRACE((kind == Faults::Kind::Fails ? "fails at step " : "dies at step ") + std::to_string(at));
            fs::remove(path + ".tmp");
            WriteText(path, oldText);
            Faults faults;
            Log lines;
            Settings s;
            s.OpenFile(path, lines, faults.Ops());
            faults.kind = kind;
            faults.at = at;
            s.SetInt("aciertos", 6);
            EXPECT_EQ(s.GetInt("aciertos"), 6);  // the store itself holds the change either way

            std::string text = ReadText(path);
            EXPECT_TRUE(text == oldText || text == newText) << text;
            Log reopened;
            Settings again;
            again.OpenFile(path, reopened);
            EXPECT_TRUE(again.Values() == before || again.Values() == after);
            EXPECT_TRUE(reopened.Lines().empty());

            if (kind == Faults::Kind::Fails) {
                // The store saw the failure: the file is as it was, no temporary file is left,
                // one line says so, and the next change writes everything.
                EXPECT_EQ(text, oldText);
                EXPECT_FALSE(fs::exists(path + ".tmp"));
                ASSERT_EQ(lines.Lines().size(), 1u);
                EXPECT_EQ(lines.Lines()[0].text, "Settings could not be written to " + path);
                s.SetInt("Recurso", 4);
                Settings last;
                last.OpenFile(path, reopened);
                EXPECT_EQ(last.Values(), (std::map<std::string, Settings::Value>{{"Recurso", 4}, {"aciertos", 6}}));
            }
        }
    }
}

}  // namespace
