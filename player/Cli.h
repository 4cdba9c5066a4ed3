#pragma once
// The `aula` command:
//   aula run BUILD [--scene N] [--script TIMELINE] [--fps 60] [--for SECONDS] [--seed N]
//                  [--settings FILE] [--trace]
//   aula test FILES...     aula check FILES...     aula schema     aula play BUILD
// Exit codes: 0 success, 1 an expectation failed, 2 bad usage or a bad file.
#include <iosfwd>
#include <string>
#include <vector>

namespace aula {

struct LogLine;

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitBad = 2 };

// Runs the command given by args (the words after the program name), writing to out and err.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// A log line as the command prints it: info as it is, others after "warning: " or "error: ".
void PrintLogLine(std::ostream& out, const LogLine& line);
// The same from main's arguments (argv[0] is the program).
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace aula
