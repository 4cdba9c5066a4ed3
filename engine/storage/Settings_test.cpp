#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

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

// Everything in the test's folder, by name (what a refused path must leave as it was).
std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Only a regular file holds settings: a folder, a device, a FIFO, or a link to one is refused
// before anything is read or renamed (given a device, the store once put a file in its place).
TEST_F(SettingsFile, WhatIsNotARegularFileIsRefusedAndNotTouched) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string kind;
    };
    std::vector<Case> cases{
        {"folder", [](const std::string& p) { fs::create_directories(p); }, "is a folder, not a regular file"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO, not a regular file"},
        {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         "is a symbolic link to a device, not a regular file"},
        {"link to a folder", [this](const std::string& p) { fs::create_directories(dir / "sub"); fs::create_symlink(dir / "sub", p); },
         "is a symbolic link to a folder, not a regular file"},
        {"link to nothing", [this](const std::string& p) { fs::create_symlink(dir / "nada", p); }, "is a symbolic link to nothing"},
    };
    if (::geteuid() == 0)  // a null device of the test's own
        cases.push_back({"device", [](const std::string& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
                         "is a device, not a regular file"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        const auto before = NamesIn(dir);
        struct stat was {};
        ASSERT_EQ(::lstat(path.c_str(), &was), 0);
        Log lines;
        Settings s;
        auto refused = s.OpenFile(path, lines);
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, "Settings file " + path + " " + c.kind + "; nothing was changed");
        s.SetInt("a", 1);
        EXPECT_EQ(s.GetInt("a"), 1);  // the store itself works, in memory
        EXPECT_EQ(NamesIn(dir), before);
        struct stat is {};
        ASSERT_EQ(::lstat(path.c_str(), &is), 0);
        EXPECT_EQ(is.st_mode, was.st_mode);
        EXPECT_EQ(is.st_ino, was.st_ino);
        EXPECT_TRUE(lines.Lines().empty());
    }
}

// A link to a regular file is followed: the file is written in place and the link stays a link.
TEST_F(SettingsFile, ALinkToAFileIsFollowed) {
    const std::string target = (dir / "real.json").string();
    WriteText(target, Settings::Serialize({{"a", 1}}));
    fs::create_symlink(target, path);
    Settings s;
    EXPECT_FALSE(s.OpenFile(path, log));
    EXPECT_EQ(s.GetInt("a"), 1);
    s.SetInt("a", 2);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadText(target), Settings::Serialize({{"a", 2}}));
    EXPECT_TRUE(log.Lines().empty());
}

// A file that cannot be read for want of permission, or for an I/O error, may be a good one: it
// is reported, and neither set aside nor written over.
TEST_F(SettingsFile, AFileThatCannotBeReadIsReportedNotSetAside) {
    const std::string text = Settings::Serialize({{"a", 1}});
    WriteText(path, text);
    for (int number : {EACCES, EIO}) {
        FileOps ops = FileOps::Posix();
        ops.read = [number](const std::string&, std::string&, int& error) {
            error = number;
            return FileOps::Read::Failed;
        };
        Settings s;
        auto refused = s.OpenFile(path, log, ops);
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, "Settings file " + path + " cannot be read (" + std::strerror(number) + "); nothing was changed");
        s.SetInt("b", 2);
        EXPECT_EQ(ReadText(path), text);
        EXPECT_FALSE(fs::exists(path + ".bad"));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFile, ASetAsideFileNeverReplacesAnEarlierOne) {
    for (const char* text : {"uno", "dos", "tres"}) {
        WriteText(path, text);
        Settings s;
        s.OpenFile(path, log);
    }
    EXPECT_EQ(ReadText(path + ".bad"), "uno");
    EXPECT_EQ(ReadText(path + ".bad.1"), "dos");
    EXPECT_EQ(ReadText(path + ".bad.2"), "tres");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[2].text,
              "Settings file " + path + " is not a settings file; set aside as " + path + ".bad.2, starting empty");
}

TEST_F(SettingsFile, ARewriteKeepsTheFilesMode) {
    WriteText(path, Settings::Serialize({{"a", 1}}));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Settings s;
    s.OpenFile(path, log);
    s.SetInt("a", 2);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Settings fresh;
    fresh.OpenFile((dir / "nueva.json").string(), log);
    fresh.SetInt("a", 1);
    EXPECT_EQ(fs::status(dir / "nueva.json").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(log.Lines().empty());
}

// Read-only means kept as it is, even by a process that could replace it.
TEST_F(SettingsFile, AReadOnlyFileIsReadAndReportedNotReplaced) {
    const std::string text = Settings::Serialize({{"Recurso", 3}});
    WriteText(path, text);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    struct stat was {};
    ASSERT_EQ(::stat(path.c_str(), &was), 0);
    Settings s;
    EXPECT_FALSE(s.OpenFile(path, log));
    EXPECT_EQ(s.GetInt("Recurso"), 3);
    s.SetInt("Recurso", 4);
    EXPECT_EQ(s.GetInt("Recurso"), 4);
    EXPECT_EQ(ReadText(path), text);
    struct stat is {};
    ASSERT_EQ(::stat(path.c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(is.st_mode, was.st_mode);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Settings file " + path + " is read-only; changes stay in memory");
}

TEST_F(SettingsFile, TemporariesOfAKilledRunAreRemovedAtStart) {
    WriteText(path, Settings::Serialize({{"a", 1}}));
    for (const char* stale : {".tmp", ".tmp-Xy12Qz", ".tmp-000000"}) WriteText(path + stale, "{\"a\": {\"in");
    WriteText(path + ".tmpx", "not ours");
    WriteText(dir / "otro.json.tmp-abcdef", "not ours");
    Settings s;
    s.OpenFile(path, log);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"settings.json", "settings.json.lock", "settings.json.tmpx",
                                                   "otro.json.tmp-abcdef"}));
}

// Two processes write one file in a loop while a third keeps opening it: every write succeeds,
// the file on disk is always whole, and nothing is ever set aside.
TEST_F(SettingsFile, ProcessesSharingAFileNeverTearIt) {
    constexpr int kRounds = 80;
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log lines;
            Settings s;
            bool ok = !s.OpenFile(path, lines);
            for (int i = 0; i < kRounds && ok; ++i) {
                s.SetInt("escritor" + std::to_string(w), i);
                s.SetString("relleno", std::string(static_cast<size_t>(200 + (i * 37) % 900), static_cast<char>('a' + w)));
            }
            ::_exit(ok && lines.Lines().empty() ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int opened = 0, torn = 0, reports = 0;
    for (bool running = true; running;) {
        std::string text = ReadText(path);
        if (!text.empty() && !Settings::Parse(text)) ++torn;
        Log lines;
        Settings third;
        third.OpenFile(path, lines);
        reports += static_cast<int>(lines.Lines().size());
        ++opened;
        running = false;
        for (pid_t pid : writers) running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(reports, 0) << "a start set the file aside";
    EXPECT_GT(opened, 0);
    // The last writer wins whole: the file is its store (what it read at its start, then its own
    // changes), and its last change is in it.
    Settings last;
    last.OpenFile(path, log);
    const int winner = last.GetString("relleno").starts_with("b") ? 1 : 0;
    const int rounds = kRounds - 1;
    EXPECT_EQ(last.GetInt("escritor" + std::to_string(winner)), rounds);
    EXPECT_EQ(last.GetString("relleno"),
              std::string(static_cast<size_t>(200 + (rounds * 37) % 900), static_cast<char>('a' + winner)));
    EXPECT_FALSE(fs::exists(path + ".bad"));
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

TEST_F(SettingsFile, WhatCannotBeSetAsideIsNeverOverwritten) {
    WriteText(path, "not json");
    FileOps ops = FileOps::Posix();
    ops.moveAside = [](const std::string&, const std::string&) { return EACCES; };
    Settings s;
    s.OpenFile(path, log, ops);
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(ReadText(path), "not json");
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"settings.json", "settings.json.lock"}));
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
        ops.create = [this, real](std::string& p, unsigned mode) { return Step() ? real.create(p, mode) : -1; };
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
        ops.syncFolder = [this, real](const std::string& f) { return Step() && real.syncFolder(f); };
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
    ASSERT_EQ(steps, 6);  // create, write, flush, close, rename, sync of the folder
    auto temporaries = [&] {
        int n = 0;
        for (auto& name : NamesIn(dir)) n += name.find(".tmp") != std::string::npos;
        return n;
    };
    EXPECT_EQ(ReadText(path), newText);

    for (Faults::Kind kind : {Faults::Kind::Fails, Faults::Kind::Dies}) {
        for (int at = 0; at < steps; ++at) {
            SCOPED_TRACE((kind == Faults::Kind::Fails ? "fails at step " : "dies at step ") + std::to_string(at));
            WriteText(path, oldText);
            Faults faults;
            Log lines;
            Settings s;
            s.OpenFile(path, lines, faults.Ops());
            faults.steps = 0;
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

            EXPECT_EQ(temporaries(), 0);  // a start removes what a killed write left
            if (at == steps - 1) {
                // Past the rename the new contents are in place; only their reaching the disk
                // with the folder is in doubt.
                EXPECT_EQ(text, newText);
                EXPECT_TRUE(lines.Lines().empty());
            } else if (kind == Faults::Kind::Fails) {
                // The store saw the failure: the file is as it was, no temporary file is left,
                // one line says so, and the next change writes everything.
                EXPECT_EQ(text, oldText);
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
