/*
 * Runs a timeline file as a test on an engine of its own and gives the outcome as lines of text
 * with two flags. It can do so in the calling process or in a forked child, where a crash ends
 * only the child. The child's result comes back through a pipe as length-prefixed text; the parent
 * reads it to the end, collects the exit status, and reports a crash when either is not as it
 * should be.
 */
#include "player/SceneTest.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"
#include "player/Frontend.h"
#include "player/Runner.h"
#include "player/Timeline.h"

namespace aula {

namespace fs = std::filesystem;

// Looks in the timeline's folder and then in each folder above it; the first match wins. For
// /p/tests/a.timeline and "out/b.json" it tries /p/tests/out/b.json, /p/out/b.json, then
// /out/b.json. An absolute path, or one found nowhere, comes back as given.
std::string ResolveTimelineBuild(const std::string& timelineFile, const std::string& build) {
    fs::path given(build);
    if (given.is_absolute()) return build;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    fs::path dir = fs::absolute(fs::path(timelineFile), ec).parent_path();
    while (!ec && !dir.empty()) {
        fs::path candidate = (dir / given).lexically_normal();
        if (fs::exists(candidate, ec)) {
            // Shown relative to the current folder when it lies below it.
            fs::path relative = candidate.lexically_relative(cwd);
            bool below = !relative.empty() && *relative.begin() != "..";
            return (below ? relative : candidate).string();
        }
        // The root is its own parent, so without this the loop would not end.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return build;
}

// Problems found before the run set badFile and return at once, before an engine is made.
SceneTestResult RunSceneTest(const std::string& timelinePath, double maxGameTime, FrameView* view,
                             const std::string& screenshotDir) {
    SceneTestResult result;
    auto fail = [&](std::string line) {
        result.badFile = true;
        result.lines.push_back(std::move(line));
        return result;
    };
    TimelineError parseError;
    std::optional<Timeline> timeline = LoadTimelineFile(timelinePath, parseError);
    if (!timeline) return fail(parseError.Text());
    const cmd::Build* buildLine = timeline->BuildLine();
    if (!buildLine)
        return fail(TimelineError{timelinePath, 1, "expected a build command first (build BUILD [SCENE]): a scene "
                                                   "test names its build"}.Text());
    FileError buildError;
    std::optional<Build> build = LoadBuild(ResolveTimelineBuild(timelinePath, buildLine->path), buildError);
    if (!build) return fail(buildError.Message());
    const Registry& registry = Registry::Builtin();
    // Checked here as well as by the runner, because an error from the runner sets badFile only
    // when the scene could not load.
    if (auto error = CheckTimeline(*timeline, registry)) return fail(error->Text());

    Engine engine(registry);
    InstallBuild(engine, *build);
    if (view) view->UseBuild(*build);
    RunOptions options;
    // A negative scene means that the build line named none.
    options.scene = buildLine->scene >= 0 ? buildLine->scene : 0;
    options.maxGameTime = maxGameTime;
    options.view = view;
    options.screenshotDir = screenshotDir;
    RunReport report = TimelineRunner(engine, options).Run(*timeline);
    result.lines = report.failures;
    if (report.error) result.lines.push_back(report.error->Text());
    result.badFile = report.sceneFailed;
    result.passed = report.Passed();
    return result;
}

namespace {

// The result crosses from the child as: passed, badFile, then each line, each as its length and
// its bytes.
void Put(std::string& out, const std::string& text) {
    // The length comes first so that the text may hold colons or line breaks: "a:b" becomes
    // "3:a:b".
    out += std::to_string(text.size()) + ":" + text;
}

// Moves `at` past the entry only on success. It fails on a missing colon, a non-digit in the
// length, or fewer bytes than the length promises.
bool Take(const std::string& in, size_t& at, std::string& text) {
    size_t colon = in.find(':', at);
    if (colon == std::string::npos) return false;
    size_t n = 0;
    for (size_t i = at; i < colon; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        n = n * 10 + static_cast<size_t>(in[i] - '0');
    }
    if (colon + 1 + n > in.size()) return false;
    text = in.substr(colon + 1, n);
    at = colon + 1 + n;
    return true;
}

std::string Encode(const SceneTestResult& r) {
    std::string out;
    Put(out, r.passed ? "1" : "0");
    Put(out, r.badFile ? "1" : "0");
    for (const std::string& line : r.lines) Put(out, line);
    return out;
}

// The number of lines is not sent; entries are read until the data ends.
std::optional<SceneTestResult> Decode(const std::string& in) {
    SceneTestResult r;
    size_t at = 0;
    std::string passed, badFile, line;
    if (!Take(in, at, passed) || !Take(in, at, badFile)) return std::nullopt;
    r.passed = passed == "1";
    r.badFile = badFile == "1";
    while (at < in.size()) {
        if (!Take(in, at, line)) return std::nullopt;
        r.lines.push_back(line);
    }
    return r;
}

}  // namespace

// Without a pipe or a child the test runs in this process.
SceneTestResult RunSceneTestApart(const std::string& timelinePath, double maxGameTime) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return RunSceneTest(timelinePath, maxGameTime);
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return RunSceneTest(timelinePath, maxGameTime);
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string data = Encode(RunSceneTest(timelinePath, maxGameTime));
        // A write may take only part of the data, so it goes on from where the last one stopped.
        for (size_t done = 0; done < data.size();) {
            ssize_t n = ::write(pipeEnds[1], data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(3);
            done += static_cast<size_t>(n);
        }
        ::_exit(0);  // nothing else of the parent's runs in the child
    }
    ::close(pipeEnds[1]);
    std::string data;
    char buffer[65536];
    // Must come before waitpid: a result larger than the pipe holds would block the child's write
    // while the parent waited for its exit. The read ends because the parent has closed its own
    // write end.
    for (;;) {
        ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that exits with 0 but whose data cannot be decoded also falls through, and is
    // reported as "exit 0".
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        if (auto r = Decode(data)) return *r;
    SceneTestResult crashed;
    crashed.lines.push_back(timelinePath + ": the test brought its process down (" +
                            (WIFSIGNALED(status) ? std::string("signal ") + std::to_string(WTERMSIG(status)) + ", " +
                                                       ::strsignal(WTERMSIG(status))
                                                 : "exit " + std::to_string(WEXITSTATUS(status))) +
                            ")");
    return crashed;
}

}  // namespace aula
