#include "player/SceneTest.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"
#include "player/Runner.h"
#include "player/Timeline.h"

namespace aula {

namespace fs = std::filesystem;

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
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return build;
}

SceneTestResult RunSceneTest(const std::string& timelinePath) {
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
    if (auto error = CheckTimeline(*timeline, registry)) return fail(error->Text());

    Engine engine(registry);
    InstallBuild(engine, *build);
    RunOptions options;
    options.scene = buildLine->scene >= 0 ? buildLine->scene : 0;
    RunReport report = TimelineRunner(engine, options).Run(*timeline);
    result.lines = report.failures;
    if (report.error) result.lines.push_back(report.error->Text());
    result.badFile = report.sceneFailed;
    result.passed = report.Passed();
    return result;
}

}  // namespace aula
