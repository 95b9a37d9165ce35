/*
 * Checks what CObLogFile writes to its file and what it passes to a listener. Listen formats each
 * line it is handed into heardLines, and the written file is read back and matched against a
 * pattern, since time stamps vary. One test uses the shared SystemLog(), because that is where
 * error reports are written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/ob_error_handler.h"
#include "support/ob_log_file.h"
#include "support/utf8_path.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::string> heardLines;

void Listen(const char* format, std::va_list args, std::int32_t userValue)
{
    char text[256];
    // Formatted during the call, as the va_list is not valid after it. Texts beyond 255 characters
    // would be cut.
    std::vsnprintf(text, sizeof text, format, args);
    heardLines.push_back(std::string(text) + "|" + std::to_string(userValue));
}

// The log is opened as a text file: its lines end as text lines end on the system, and
// reading it as text gives them back with '\n'.
std::string ReadText(const std::string& path)
{
    std::ifstream file(PathFromUtf8(path));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ObLogFile, ClosedLogWritesNothingAndCallsNoListener)
{
    CObLogFile log;
    heardLines.clear();
    log.SetListener(Listen, 1);
    log.Printf("hello %d", 1);
    // Closing a log that was never opened produces no closing line either.
    log.Close();
    EXPECT_TRUE(heardLines.empty());
}

TEST(ObLogFile, OpenLogStampsFlushesAndPassesOrdinaryLinesToTheListener)
{
    c_tempFolder folder;
    const std::string path = folder.Path("log.txt");
    CObLogFile log;
    ASSERT_TRUE(log.Open(path.c_str(), "wt"));
    heardLines.clear();
    log.SetListener(Listen, 42);

    log.Printf("value %d of %s", 5, "five");
    EXPECT_EQ(c_tempFolder::Read(path).back(), '\n');  // flushed at once
    log.PrintfNoListener("report %s", "line");
    log.Close();
    // The second Close does nothing: the closing line is expected once, in the file and at the
    // listener.
    log.Close();

    EXPECT_EQ(heardLines, (std::vector<std::string>{"value 5 of five|42", "Log file closed.|42"}));
    const std::regex layout(
        R"(\d\d:\d\d:\d\d \(\d+\) - value 5 of five\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) - report line\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) - Log file closed\.\n)");
    // regex_match must cover the whole text, so an additional line fails as well as a missing one.
    EXPECT_TRUE(std::regex_match(ReadText(path), layout)) << ReadText(path);
}

TEST(ObLogFile, ErrorReportsWriteFiveAlignedLinesThatSkipTheListener)
{
    c_tempFolder folder;
    const std::string path = folder.Path("log.txt");
    CObLogFile& log = SystemLog();
    ASSERT_TRUE(log.Open(path.c_str(), "wt"));
    heardLines.clear();
    log.SetListener(Listen, 0);

    AddUserError(5, "at %d", 12);
    // Checked before the log is shut down, because the closing line of a log can reach the
    // listener too.
    EXPECT_TRUE(heardLines.empty());
    // Ends the file with its closing line, so it must come before the file is read.
    log.Destroy();

    // The labels are padded to 20 characters, which puts the "=" signs in one column. The number
    // in brackets after the code is the subcode, here 0.
    const std::regex layout(
        R"(\d\d:\d\d:\d\d \(\d+\) - \*\*\* User Defined Error \(1\) \*\*\*\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) -                Code = 5 \(0\)\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) -               Level = Error \(8\)\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) -        User Message = at 12\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) -         Description = End of File reached!\n)"
        R"(\d\d:\d\d:\d\d \(\d+\) - Log file closed\.\n)");
    EXPECT_TRUE(std::regex_match(ReadText(path), layout)) << ReadText(path);
}
