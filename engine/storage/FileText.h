#pragma once
// Reading a whole file into memory: the one way every loader reads its file.
#include <cstddef>
#include <string>

namespace aula {

enum class FileText {
    Read,        // text holds the whole file
    Missing,     // there is no such file
    Folder,      // the path names a folder
    NotRegular,  // a device, a FIFO, a socket: never read (it may never end, or never answer)
    TooLarge,    // a regular file larger than the limit given
    Failed,      // it exists but could not be opened or read (errorNumber says why)
};

// The largest file a loader reads (a scene file, a build list, a timeline, the stored settings).
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// Reads the regular file at path into text (emptied first), up to limit bytes. errorNumber, when
// given, receives the system's error number of a failure (0 otherwise).
[[nodiscard]] FileText ReadFileText(const std::string& path, std::string& text, int* errorNumber = nullptr,
                                    std::size_t limit = kMaxFileBytes);

// What a result other than Read means, for an error message ("it is a device or a FIFO, not a
// regular file"); errorNumber is the one ReadFileText gave.
std::string FileTextProblem(FileText result, int errorNumber, std::size_t limit = kMaxFileBytes);

}  // namespace aula
