#pragma once
// The embedded default build's files, found from wherever the benchmarks run.
#include <string>

namespace aula::bench {

// content/<relative> found from the working folder or one of its parents (the build folder, usually).
std::string ContentFile(const std::string& relative);

}  // namespace aula::bench
