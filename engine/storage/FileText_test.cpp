#include "engine/storage/FileText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

using namespace aula;

namespace fs = std::filesystem;

TEST(FileText, ReadsWholeFilesAndTellsMissingFilesAndFoldersApart) {
    fs::path dir = fs::temp_directory_path() / ("aula-filetext-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Larger than one read, with a NUL inside: the text is the file's bytes, all of them.
    std::string big(200000, 'a');
    big[100] = '\0';
    big.back() = 'z';
    { std::ofstream(dir / "big.json", std::ios::binary) << big; }
    { std::ofstream(dir / "empty.json", std::ios::binary); }

    std::string text = "left over";
    int number = -1;
    EXPECT_EQ(ReadFileText((dir / "big.json").string(), text, &number), FileText::Read);
    EXPECT_EQ(text, big);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(ReadFileText((dir / "empty.json").string(), text), FileText::Read);
    EXPECT_EQ(text, "");
    text = "left over";
    EXPECT_EQ(ReadFileText((dir / "nada.json").string(), text, &number), FileText::Missing);
    EXPECT_EQ(number, ENOENT);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadFileText(dir.string(), text), FileText::Folder);
    fs::remove_all(dir);
}

// Only regular files are read, and only up to the limit: a FIFO with no writer, a device that
// never ends (the zero device), or a file past the limit is told apart without waiting or growing.
TEST(FileText, RefusesWhatIsNotARegularFileAndWhatIsTooLarge) {
    fs::path dir = fs::temp_directory_path() / ("aula-filetext-kinds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string fifo = (dir / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string text;
    EXPECT_EQ(ReadFileText(fifo, text), FileText::NotRegular);
    EXPECT_EQ(ReadFileText("/dev/zero", text), FileText::NotRegular);
    EXPECT_EQ(text, "");
    { std::ofstream(dir / "big.json", std::ios::binary) << std::string(1001, 'x'); }
    EXPECT_EQ(ReadFileText((dir / "big.json").string(), text, nullptr, 1000), FileText::TooLarge);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadFileText((dir / "big.json").string(), text, nullptr, 1001), FileText::Read);
    EXPECT_EQ(FileTextProblem(FileText::TooLarge, 0), "it is larger than 256 MiB");
    EXPECT_EQ(FileTextProblem(FileText::NotRegular, 0), "it is a device, a FIFO or a socket, not a regular file");
    fs::remove_all(dir);
}
