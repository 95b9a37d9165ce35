/*
 * Checks CObFile and GetFileInfo on real files in a temporary folder that each test gets anew. The
 * calls answer with true or false, and for CObFile the reason for a failure is read from the
 * system error handler, which is emptied before each test so that Last() and the counts concern
 * that test alone. Files are opened in binary mode, so the bytes compared are the same on each
 * system.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ob_error_handler.h"
#include "support/ob_file.h"
#include "tests/support/temp_folder.h"

namespace {

class ObFileTest : public ::testing::Test {
protected:
    void SetUp() override { SystemErrorHandler().ClearErrors(); }

    static const CObError* Last() { return SystemErrorHandler().GetLastError(); }

    c_tempFolder folder;
};

}  // namespace

TEST_F(ObFileTest, OperationsOnAClosedFileRecordFileNotOpen)
{
    CObFile file;
    char byte = 0;
    // The check for an open file comes before the shortcut for empty reads: the same call succeeds
    // on an open file in the next test.
    EXPECT_FALSE(file.Read(nullptr, 0));
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetType(), 1);
    EXPECT_EQ(Last()->GetCode(), 3);
    EXPECT_FALSE(file.Write(&byte, 1));
    EXPECT_FALSE(file.Seek(0));
    // One record for each of the three refused calls.
    EXPECT_EQ(SystemErrorHandler().GetNumErrors(), 3u);
}

TEST_F(ObFileTest, ReadsOfNothingSucceedAndBadArgumentsAreRefused)
{
    CObFile file;
    ASSERT_TRUE(file.Open(folder.Write("a", "0123456789").c_str(), "rb"));
    // Starts at -1 to show that an empty read does set the count to 0.
    std::int32_t count = -1;
    EXPECT_TRUE(file.Read(nullptr, 0));
    EXPECT_TRUE(file.Read(nullptr, 0, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(SystemErrorHandler().GetNumErrors(), 0u);

    // A null buffer is refused only when bytes are asked for; with size 0 it was accepted above.
    EXPECT_FALSE(file.Read(nullptr, 4));
    EXPECT_STREQ(Last()->GetMessage().c_str(), "File input buffer cannot be NULL!");
    char buffer[4];
    EXPECT_FALSE(file.Read(buffer, -1));
    EXPECT_EQ(Last()->GetCode(), 2);
    EXPECT_STREQ(Last()->GetMessage().c_str(), "File input buffer size must be positive!");
}

TEST_F(ObFileTest, ShortReadsRecordEndOfFileOrTheCountRead)
{
    CObFile file;
    ASSERT_TRUE(file.Open(folder.Write("a", "0123456789").c_str(), "rb"));
    char buffer[16];
    ASSERT_TRUE(file.Seek(7));
    // From position 7 of 10 bytes only 3 are left. Without a count to fill, the short read is
    // recorded as the user error for the end of the file.
    EXPECT_FALSE(file.Read(buffer, 10));
    EXPECT_EQ(Last()->GetType(), 1);
    EXPECT_EQ(Last()->GetCode(), 5);
    EXPECT_STREQ(Last()->GetDescription().c_str(), "End of File reached!");

    ASSERT_TRUE(file.Seek(7));
    std::int32_t count = 0;
    // The same short read through the overload with a count gives 3 and is recorded as a system
    // error that names both numbers.
    EXPECT_FALSE(file.Read(buffer, 10, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Last()->GetType(), 2);
    EXPECT_STREQ(Last()->GetMessage().c_str(), "Failed to read data from file! Only 3 of 10 bytes input.");
}

TEST_F(ObFileTest, ReadLineKeepsCarriageReturnsAndEndsAtTheEndOfTheFile)
{
    CObFile file;
    ASSERT_TRUE(file.Open(folder.Write("lines", "first\r\nsecond").c_str(), "rb"));
    CObString line;
    ASSERT_TRUE(file.ReadLine(line));
    // Only the '\n' is taken off; the '\r' stays, because the file is read in binary mode.
    EXPECT_EQ(line.str(), "first\r");
    ASSERT_TRUE(file.ReadLine(line));
    // The last line has no '\n', and reading it still succeeds.
    EXPECT_EQ(line.str(), "second");

    ASSERT_TRUE(file.Open(folder.Write("empty", "").c_str(), "rb"));
    // Filled beforehand, so that the empty result proves ReadLine clears the line.
    line.Assign("x");
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(ObFileTest, OpenClosesTheFileBeforeEvenWhenTheNewOpenFails)
{
    CObFile file;
    const std::string path = folder.Write("a", "abc");
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    EXPECT_STREQ(file.GetFilename(), path.c_str());
    const std::string missing = folder.Path("missing");
    EXPECT_FALSE(file.Open(missing.c_str(), "rb"));
    EXPECT_FALSE(file.IsOpen());
    // The failed open leaves neither the old file open nor its name behind.
    EXPECT_STREQ(file.GetFilename(), "");
    EXPECT_EQ(Last()->GetMessage().str(), "Failed to open the file '" + missing + "' in mode 'rb'!");
    EXPECT_FALSE(file.Open(nullptr, "rb"));
    EXPECT_STREQ(Last()->GetMessage().c_str(), "Input filename cannot be NULL!");
    EXPECT_FALSE(file.Open(path.c_str(), nullptr));
    EXPECT_STREQ(Last()->GetMessage().c_str(), "Input file mode cannot be NULL!");
}

TEST_F(ObFileTest, SizesLeaveThePositionWhereItWas)
{
    CObFile file;
    ASSERT_TRUE(file.Open(folder.Write("a", std::string(1000, 'x')).c_str(), "rb"));
    // A position away from both ends shows whether a size query moved it.
    ASSERT_TRUE(file.Seek(123));
    EXPECT_EQ(file.GetSize(), 1000);
    EXPECT_EQ(file.GetSize64(), 1000);
    EXPECT_EQ(file.Tell(), 123);
    EXPECT_EQ(file.Tell64(), 123);
    ASSERT_TRUE(file.SeekRelative(-23));
    EXPECT_EQ(file.Tell(), 100);
}

TEST_F(ObFileTest, WritesValuesInLittleEndianAndReadsThemBack)
{
    const std::string path = folder.Path("values");
    {
        // The block destroys the writer before the file is read, so that nothing it holds back is
        // missing from the comparison.
        CObFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteChar('Q'));
        EXPECT_TRUE(file.WriteShort(0x0102));
        EXPECT_TRUE(file.WriteLong(0x03040506));
        EXPECT_TRUE(file.WriteQWord(0x0708090A0B0C0D0EULL));
        EXPECT_TRUE(file.Printf("%s", "!"));
        EXPECT_TRUE(file.Write(nullptr, 0));
    }
    // 1 + 2 + 4 + 8 + 1 = 16 bytes, lowest byte first: 0x0102 becomes 02 01. The 0A among them
    // would turn into two bytes on Windows if the file were written in text mode.
    EXPECT_EQ(c_tempFolder::Read(path), std::string("Q\x02\x01\x06\x05\x04\x03\x0E\x0D\x0C\x0B\x0A\x09\x08\x07!", 16));

    CObFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    char c = 0;
    std::int16_t s = 0;
    std::uint32_t d = 0;
    std::int64_t q = 0;
    // The types differ from those written but have the same widths. The chain stops at the first
    // failure, since later reads would start at the wrong place.
    ASSERT_TRUE(file.ReadChar(c) && file.ReadShort(s) && file.ReadDWord(d) && file.ReadInt64(q));
    EXPECT_EQ(c, 'Q');
    EXPECT_EQ(s, 0x0102);
    EXPECT_EQ(d, 0x03040506u);
    EXPECT_EQ(q, 0x0708090A0B0C0D0ELL);
}

TEST_F(ObFileTest, FileInfoGivesSizeAndAFileTimeAfter1601)
{
    std::int64_t size = -1;
    std::int64_t time = -1;
    EXPECT_TRUE(GetFileInfo(folder.Write("a", "12345").c_str(), size, time));
    EXPECT_EQ(size, 5);
    // 2020-01-01 in 100-nanosecond ticks since 1601.
    EXPECT_GT(time, 132223104000000000LL);

    // On failure both outputs are set to 0, replacing the values from the call before.
    EXPECT_FALSE(GetFileInfo(folder.Path("missing").c_str(), size, time));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(time, 0);
    EXPECT_FALSE(GetFileInfo(nullptr, size, time));
    // Unlike the operations of CObFile, a failed query records no error.
    EXPECT_EQ(SystemErrorHandler().GetNumErrors(), 0u);
}
