#include "engine/storage/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace aula {

FileText ReadFileText(const std::string& path, std::string& text, int* errorNumber, std::size_t limit) {
    text.clear();
    auto fail = [&](int number) {
        if (errorNumber) *errorNumber = number;
        return number == ENOENT ? FileText::Missing : FileText::Failed;
    };
    if (errorNumber) *errorNumber = 0;
    // Opened without waiting, so that a FIFO with no writer cannot hold the open; anything but a
    // regular file is then refused before a byte is read (the zero device never ends).
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int number = errno;
        ::close(fd);
        return fail(number);
    }
    FileText kind = S_ISDIR(info.st_mode) ? FileText::Folder : S_ISREG(info.st_mode) ? FileText::Read : FileText::NotRegular;
    if (kind == FileText::Read && static_cast<unsigned long long>(info.st_size) > limit) kind = FileText::TooLarge;
    if (kind != FileText::Read) {
        ::close(fd);
        return kind;
    }
    // The size is a hint only: a file that grows or shrinks meanwhile is read to its end, or to
    // the limit.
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
        if (text.size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            text.clear();
            return FileText::TooLarge;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileText::Read;
}

std::string FileTextProblem(FileText result, int errorNumber, std::size_t limit) {
    switch (result) {
        case FileText::Read: return "";
        case FileText::Missing: return "there is no such file";
        case FileText::Folder: return "it is a folder";
        case FileText::NotRegular: return "it is a device, a FIFO or a socket, not a regular file";
        case FileText::TooLarge:
            return "it is larger than " + (limit % (std::size_t{1} << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                                              : std::to_string(limit) + " bytes");
        case FileText::Failed: break;
    }
    return std::string("it cannot be read: ") + std::strerror(errorNumber);
}

}  // namespace aula
