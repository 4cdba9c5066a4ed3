#include "engine/storage/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace aula {

FileText ReadFileText(const std::string& path, std::string& text, int* errorNumber) {
    text.clear();
    auto fail = [&](int number) {
        if (errorNumber) *errorNumber = number;
        return number == ENOENT ? FileText::Missing : FileText::Failed;
    };
    if (errorNumber) *errorNumber = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileText::Folder;
    }
    // The size is a hint only: a file that grows or shrinks meanwhile is read to its end.
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int number = errno;
            ::close(fd);
            text.clear();
            return fail(number);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileText::Read;
}

}  // namespace aula
