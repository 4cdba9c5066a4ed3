#pragma once
// Reading a whole file into memory: the one way every loader reads its file.
#include <string>

namespace aula {

enum class FileText {
    Read,     // text holds the whole file
    Missing,  // there is no such file
    Folder,   // the path names a folder
    Failed,   // it exists but could not be opened or read (errorNumber says why)
};

// Reads the file at path into text (emptied first). errorNumber, when given, receives the
// system's error number of a failure (0 otherwise).
[[nodiscard]] FileText ReadFileText(const std::string& path, std::string& text, int* errorNumber = nullptr);

}  // namespace aula
