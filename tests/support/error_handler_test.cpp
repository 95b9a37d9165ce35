/*
 * Checks how errors are recorded, described, kept and passed on. The report functions, such as
 * AddSystemError, write to the one handler that SystemErrorHandler() returns, so the fixture
 * empties it before and after each test and Last() reads the newest record back. SetRecord and
 * AddRecord go below those functions, to fill a single record or a handler of the test's own.
 * Listeners write what they hear to heardMessages, which a test must clear before it counts.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/ob_error_handler.h"

namespace {

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { SystemErrorHandler().ClearErrors(); }
    void TearDown() override { SystemErrorHandler().ClearErrors(); }

    // Dereferences without a check, so call it only after something has been reported.
    static const CObError& Last() { return *SystemErrorHandler().GetLastError(); }
};

// Global because Listen is a plain function and can carry no state of its own.
std::vector<std::string> heardMessages;

// Hands an argument list to the va_list operations, as the report functions do.
void SetRecord(CObError& error, std::int32_t type, std::int32_t code, std::int32_t subcode, std::int32_t level, ...)
{
    std::va_list args;
    // The variable arguments are there only to obtain a va_list; the test passes none.
    va_start(args, level);
    const char* noMessage = nullptr;
    error.Set(type, code, subcode, level, noMessage, args);
    va_end(args);
}

void AddRecord(CObErrorHandler& handler, ...)
{
    std::va_list args;
    va_start(args, handler);
    const char* noMessage = nullptr;
    // The null format leaves the message empty, which is why the listener test expects "|0" with
    // nothing before the bar.
    handler.AddError(3, -1, 0, 8, noMessage, args);
    va_end(args);
}

void Listen(const CObError& error, std::int32_t userValue)
{
    // The user value is what tells one registration of this same function from another.
    heardMessages.push_back(error.GetMessage().str() + "|" + std::to_string(userValue));
}

}  // namespace

TEST_F(ErrorHandlerTest, ReportFunctionsRecordTheirTypeCodeAndLevelAndReturnFalse)
{
    // AddSystemError takes its code from errno, so errno must be set directly before the call.
    errno = ENOENT;
    EXPECT_FALSE(AddSystemError("open %s", "a"));
    EXPECT_EQ(Last().GetType(), 2);
    EXPECT_EQ(Last().GetCode(), ENOENT);
    EXPECT_STREQ(Last().GetMessage().c_str(), "open a");
    EXPECT_STREQ(Last().GetDescription().c_str(), std::strerror(ENOENT));

    // A null format is allowed: the message stays empty, while the description still comes from
    // the code.
    EXPECT_FALSE(AddUserError(3, nullptr));
    EXPECT_EQ(Last().GetType(), 1);
    EXPECT_TRUE(Last().GetMessage().IsEmpty());
    EXPECT_STREQ(Last().GetDescription().c_str(), "File not open!");

    EXPECT_FALSE(AddGeneralError("Bad %s!", "thing"));
    EXPECT_EQ(Last().GetType(), 3);
    EXPECT_EQ(Last().GetCode(), -1);
    EXPECT_TRUE(Last().GetDescription().IsEmpty());

    // In zlib, -1 is Z_ERRNO, the code that refers to errno. The record therefore keeps errno as
    // its subcode and describes that instead of the zlib code.
    errno = EACCES;
    EXPECT_FALSE(AddZlibError(-1, "%s", ""));
    EXPECT_EQ(Last().GetType(), 4);
    EXPECT_EQ(Last().GetSubCode(), EACCES);
    EXPECT_STREQ(Last().GetDescription().c_str(), std::strerror(EACCES));
    EXPECT_STREQ(Last().GetLevelText().c_str(), "Error (8)");
}

TEST_F(ErrorHandlerTest, TextsFallBackForUnknownTypesLevelsAndCodes)
{
    struct c_case {
        std::int32_t type, code, subcode, level;
        const char* typeText;
        const char* levelText;
        const char* description;
    };
    // The rows mix known and unknown values. Level 3 lies between the named levels 2 and 5 and is
    // "Unknown", not rounded to a neighbour; unknown types and codes put their number into the
    // text.
    const c_case cases[] = {
        {0, 4, 2, 0, "No Error Type Defined (0)", "No Level (0)", "Unknown error type 0. Error code 4 (2)."},
        {1, 77, 0, 2, "User Defined Error (1)", "Note (2)", "No user error matching code 77 was found!"},
        {1, 1002, 0, 5, "User Defined Error (1)", "Warning (5)", "The given effect was not found in the enchantment!"},
        {4, -3, 0, 10, "zLib Error (4)", "Critical (10)", "zLib data error!"},
        {4, -9, 0, 3, "zLib Error (4)", "Unknown (3)", "Unknown zLib error code -9!"},
        {5, 87, 0, 8, "Windows Error (5)", "Error (8)", "Error message string for Windows error 87!"},
        {9, 1, 1, 8, "Undefined Error (9)", "Error (8)", "Unknown error type 9. Error code 1 (1)."},
        {2, 999999, 0, 8, "System Error (2)", "Error (8)", "Unknown system error code 999999!"},
    };
    for (const c_case& test : cases) {
        CObError error;
        SetRecord(error, test.type, test.code, test.subcode, test.level);
        EXPECT_STREQ(error.GetTypeText().c_str(), test.typeText);
        EXPECT_STREQ(error.GetLevelText().c_str(), test.levelText);
        EXPECT_STREQ(error.GetDescription().c_str(), test.description);
    }
}

TEST_F(ErrorHandlerTest, ThirtyThirdReportKeepsTheNewestSixteenAndAddsItself)
{
    for (int index = 1; index <= 32; ++index) {
        AddGeneralError("%d", index);
    }
    EXPECT_EQ(SystemErrorHandler().GetNumErrors(), 32u);
    // With 32 records held, report 33 first drops 1 to 16, then adds itself. That leaves 17 to 33,
    // which is 17 records, with "17" at index 0 and "33" at index 16.
    AddGeneralError("%d", 33);
    ASSERT_EQ(SystemErrorHandler().GetNumErrors(), 17u);
    for (std::uint32_t index = 0; index < 17; ++index) {
        EXPECT_EQ(SystemErrorHandler().GetError(index)->GetMessage().str(), std::to_string(17 + index));
    }
    EXPECT_EQ(SystemErrorHandler().GetError(17), nullptr);
}

TEST_F(ErrorHandlerTest, ListenersHearEveryRecordInOrderUpToTen)
{
    // A handler of its own keeps these listeners away from the system handler that other tests
    // share.
    CObErrorHandler handler;
    heardMessages.clear();
    for (int index = 0; index < 10; ++index) {
        EXPECT_TRUE(handler.AddListener(Listen, index));
    }
    EXPECT_FALSE(handler.AddListener(Listen, 10));
    AddRecord(handler);
    ASSERT_EQ(heardMessages.size(), 10u);
    EXPECT_EQ(heardMessages.front(), "|0");
    EXPECT_EQ(heardMessages.back(), "|9");

    // Destroy removes both listeners and records, yet the handler can be used again: the next
    // record is heard by nobody and is the only one counted.
    handler.Destroy();
    heardMessages.clear();
    AddRecord(handler);
    EXPECT_TRUE(heardMessages.empty());
    EXPECT_EQ(handler.GetNumErrors(), 1u);
}

TEST_F(ErrorHandlerTest, UserErrorTableTakesNewTextsUntilFull)
{
    AddUserErrorText(5000, "first");
    AddUserErrorText(5000, "second");
    // The first text given for a code stays; a second one under the same code does not replace it.
    EXPECT_STREQ(GetUserErrorText(5000).c_str(), "first");
    for (int index = 0; index < 200; ++index) {
        AddUserErrorText(6000 + index, "more");
    }
    // Codes 6000 to 6089 still found room and 6090 did not. This border depends on how many texts
    // the table held before, so it moves when entries are added to it.
    EXPECT_STREQ(GetUserErrorText(6089).c_str(), "more");
    EXPECT_STREQ(GetUserErrorText(6090).c_str(), "No user error matching code 6090 was found!");
}
