/*
 * Covers the way from a record to a file on disk, and the reading of stored entries beneath it.
 * The ExtractTest cases build an archive, walk to a record and extract it as "out", then check the
 * bytes, the recorded error and the number of entries in the folder, which would reveal leftovers.
 * The StoredRunTest cases work one level lower: they compare entries cut from one joint read with
 * entries read one by one, and test which entries a run accepts. Contents come from a fixed
 * generator, so expected bytes can be made again instead of being kept.
 */
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "bsa/bsa_copy.h"
#include "bsa/bsa_file_record.h"
#include "tests/bsa/archive_fixture.h"

namespace {

// Bytes that zlib cannot shrink much, so that input and output both span many buffers.
std::string NoisyBytes(std::size_t length)
{
    std::string bytes(length, '\0');
    // The fixed seed gives the same bytes for the same length, which lets tests call the function
    // again for the expected value. The unsigned arithmetic wraps at 32 bits by definition.
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat quickly: its
        // lowest byte cycles after at most 256 steps, which zlib would squeeze easily.
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string LengthPrefix(std::uint32_t length)
{
    // A compressed entry starts with these four bytes, the unpacked length, followed by the zlib
    // stream.
    std::string prefix(4, '\0');
    c_bsaWriter::PatchU32(prefix, 0, length);
    return prefix;
}

std::string StreamWithDictionary(const std::string& contents)
{
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    const std::string dictionary = "dictionary";
    // This has to come after deflateInit and before the first deflate call. It marks the stream
    // header as needing a preset dictionary, so inflate stops and asks for one.
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()), static_cast<uInt>(dictionary.size()));
    std::string out(256, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.data()));
    stream.avail_in = static_cast<uInt>(contents.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A single call with Z_FINISH is enough, because 256 bytes easily hold the compressed form of
    // the short input used here.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class ExtractTest : public ArchiveTest {
protected:
    // Opens the archive and extracts its record number index into the folder as "out".
    bool Extract(c_bsaWriter& writer, int index = 0)
    {
        const std::string path = WriteArchive(writer.Build());
        // ASSERT macros return without a value and so cannot be used in a function returning bool;
        // a failed check here goes on to the null test at the end.
        EXPECT_TRUE(archive.Open(path.c_str()));
        ObBsaPosition position;
        CObBsaFileRecord* record = nullptr;
        // Index 0 takes one step and index 1 takes two. The count runs across folders in archive
        // order.
        for (int step = 0; step <= index; ++step) {
            record = archive.FindNextFile(position);
        }
        EXPECT_NE(record, nullptr);
        return record != nullptr && record->ExtractTo(Output().c_str());
    }

    std::string Output() const { return folder.Path("out"); }
    std::string OutputBytes() const { return c_tempFolder::Read(Output()); }

    CObBsaFile archive;
};

}  // namespace

TEST_F(ExtractTest, StoredAndCompressedEntriesComeOutWhole)
{
    // The noise keeps the compressed input long, while the run of 1500000 equal bytes makes a
    // little input produce a lot of output, so neither side fits the other's pace.
    const std::string big = NoisyBytes(300000) + std::string(1500000, 'z');
    struct c_case {
        const char* what;
        std::string contents;
        bool compressed;
        std::uint32_t archiveFlags;
    };
    // With flags 0x3 entries are stored by default, with 0x7 compressed; the last two cases cover
    // both sides of the second default.
    const c_case cases[] = {
        {"stored", "plain bytes", false, 0x3},
        {"compressed", "squeezed bytes", true, 0x3},
        {"stored, 0 bytes", "", false, 0x3},
        {"compressed, 0 bytes", "", true, 0x3},
        {"stored over several buffers", big, false, 0x3},
        {"compressed over several buffers", big, true, 0x3},
        {"compressed by default", "by default", true, 0x7},
        {"stored against the default", "toggled to stored", false, 0x7},
    };
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.what);
        c_bsaWriter writer(test.archiveFlags);
        // The entry under test sits between two others, so a wrong offset or length would bring in
        // a neighbour's bytes.
        writer.AddFile("a", "first", "before", false);
        writer.AddFile("a", "entry", test.contents, test.compressed);
        writer.AddFile("b", "last", "after", true, c_bsaWriter::kToggleBit31);
        ASSERT_TRUE(Extract(writer, 1));
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to 1.8 million bytes.
        EXPECT_TRUE(OutputBytes() == test.contents);
    }
}

TEST_F(ExtractTest, CompressedEntryAtTheEndOfTheArchiveExtracts)
{
    c_bsaWriter writer;
    // Nothing follows this entry, so a reader that insisted on full buffers would run into the end
    // of the file.
    writer.AddFile("a", "last", NoisyBytes(70000), true);
    ASSERT_TRUE(Extract(writer));
    EXPECT_EQ(OutputBytes(), NoisyBytes(70000));
}

TEST_F(ExtractTest, BytesAfterTheEndOfTheStreamAreIgnored)
{
    const std::string contents = NoisyBytes(5000);
    c_bsaWriter writer;
    // More trailing bytes than one input buffer takes, so the last reads hold only them.
    writer.AddRawFile("a", "x", c_bsaWriter::CompressEntry(contents) + NoisyBytes(200000), c_bsaWriter::kToggleBit30);
    ASSERT_TRUE(Extract(writer));
    EXPECT_EQ(OutputBytes(), contents);
    // Trailing bytes are not merely survived; they leave no error behind either.
    EXPECT_EQ(LastError(), nullptr);
}

TEST_F(ExtractTest, FailuresLeaveTheDestinationAsItWas)
{
    const std::string stream = c_bsaWriter::CompressEntry(NoisyBytes(100000));
    std::string corrupt = stream;
    // Bytes 0 to 3 are the length prefix and 4 to 5 the zlib header, so flipping bytes 40 and 41
    // leaves the start readable and damages the compressed data itself.
    corrupt[40] = static_cast<char>(~corrupt[40]);
    corrupt[41] = static_cast<char>(~corrupt[41]);
    struct c_case {
        const char* what;
        std::string stored;
        std::int32_t errorType;
        std::int32_t errorCode;
    };
    // Type 4 goes with zlib's own codes: -3 is Z_DATA_ERROR and -5 is Z_BUF_ERROR. A stream asking
    // for a dictionary is reported as a data error too. An entry of two bytes fails earlier, while
    // its four-byte prefix is read, and so has type 1.
    const c_case cases[] = {
        {"corrupt stream", corrupt, 4, -3},
        {"stream cut short", stream.substr(0, stream.size() / 2), 4, -5},
        {"not a zlib stream", LengthPrefix(3) + "abcdefgh", 4, -3},
        {"stream needs a dictionary", LengthPrefix(5) + StreamWithDictionary("hello"), 4, -3},
        {"no room for the length prefix", "ab", 1, 5},
    };
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.what);
        // The loop shares one error record, so without this a case could pass on the error of the
        // case before it.
        SystemErrorHandler().ClearErrors();
        // An existing destination makes the check strict: a failure must neither truncate nor
        // remove it.
        folder.Write("out", "previous contents");
        c_bsaWriter writer;
        writer.AddRawFile("a", "x", test.stored, c_bsaWriter::kToggleBit30);
        EXPECT_FALSE(Extract(writer));
        ASSERT_NE(LastError(), nullptr);
        EXPECT_EQ(LastError()->GetType(), test.errorType);
        EXPECT_EQ(LastError()->GetCode(), test.errorCode);
        EXPECT_EQ(OutputBytes(), "previous contents");
        EXPECT_EQ(folder.EntryCount(), 2u);  // the archive and the untouched destination
    }
}

TEST_F(ExtractTest, CorruptStreamRecordsZlibsOwnMessage)
{
    c_bsaWriter writer;
    writer.AddRawFile("a", "x", LengthPrefix(3) + "abcdefgh", c_bsaWriter::kToggleBit30);
    EXPECT_FALSE(Extract(writer));
    // zlib wants the first two bytes, read as a big-endian number, to be a multiple of 31. "ab" is
    // 24930, which leaves 6, so the header is refused before any data is decoded.
    EXPECT_EQ(LastMessage(), "incorrect header check");
    EXPECT_STREQ(LastError()->GetDescription().c_str(), "zLib data error!");
}

TEST_F(ExtractTest, StoredDataPastTheEndFailsWithoutAFile)
{
    c_bsaWriter writer;
    writer.AddFile("a", "x", "0123456789", false);
    std::string bytes = writer.Build();
    // The entry's data ends the file, so 7 of its 10 bytes remain. The directory is untouched, and
    // Open still succeeds.
    bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(archive.Open(WriteArchive(bytes).c_str()));
    ObBsaPosition position;
    EXPECT_FALSE(archive.FindNextFile(position)->ExtractTo(Output().c_str()));
    EXPECT_EQ(LastError()->GetCode(), 5);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST_F(ExtractTest, ExistingDestinationIsReplacedOnSuccess)
{
    // The old file is longer than the new one, so writing over it without truncating would leave a
    // visible tail.
    folder.Write("out", "a much longer previous content");
    c_bsaWriter writer;
    writer.AddFile("a", "x", "new", false);
    ASSERT_TRUE(Extract(writer));
    EXPECT_EQ(OutputBytes(), "new");
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST_F(ExtractTest, MissingDestinationFolderRecordsTheFailedOpen)
{
    c_bsaWriter writer;
    writer.AddFile("a", "x", "data", false);
    ASSERT_TRUE(archive.Open(WriteArchive(writer.Build()).c_str()));
    // ExtractTo does not create folders; that is up to its caller.
    const std::string destination = folder.Path("no/such/folder/out");
    ObBsaPosition position;
    EXPECT_FALSE(archive.FindNextFile(position)->ExtractTo(destination.c_str()));
    EXPECT_EQ(LastError()->GetType(), 2);
    // The message has to name the destination as the caller gave it.
    EXPECT_EQ(LastMessage(), "Failed to open the file '" + destination + "' in mode 'wb'!");
}

TEST_F(ExtractTest, ArchiveRemovedAfterOpenFailsTheExtraction)
{
    c_bsaWriter writer;
    writer.AddFile("a", "x", "data", false);
    const std::string path = WriteArchive(writer.Build());
    ASSERT_TRUE(archive.Open(path.c_str()));
    // Open does not keep the data at hand: ExtractTo opens the archive again by its name, and so
    // fails in mode 'rb'.
    std::remove(path.c_str());
    ObBsaPosition position;
    EXPECT_FALSE(archive.FindNextFile(position)->ExtractTo(Output().c_str()));
    EXPECT_EQ(LastMessage(), "Failed to open the file '" + path + "' in mode 'rb'!");
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST(StoredRunTest, EntriesReadTogetherAreWhatSeparateReadsGiveEvenWhereTheArchiveEndsEarly)
{
    c_bsaWriter writer;
    writer.AddFile("a", "stored", "0123456789", false);
    writer.AddFile("a", "empty", "", true);
    writer.AddFile("a", "noisy", NoisyBytes(3000), true);
    // The stored length covers "tail" as well, so both ways of reading must return these four
    // extra bytes with the entry.
    writer.AddRawFile("b", "trailing", c_bsaWriter::CompressEntry("short") + "tail", c_bsaWriter::kToggleBit30);
    writer.AddFile("b", "last", NoisyBytes(500), true);
    const std::string whole = writer.Build();
    // Whole, then cut inside the last entry's stream, inside its length prefix, and inside the entry before.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{100}, std::size_t{502}, std::size_t{530}}) {
        SCOPED_TRACE(cut);
        c_tempFolder folder;
        const std::string path = folder.Write("cut.bsa", whole.substr(0, whole.size() - cut));
        CObBsaFile archive;
        // Directory and names precede the entry data, so an archive shortened at its end still
        // opens and lists its five records.
        ASSERT_TRUE(archive.Open(path.c_str()));
        std::vector<c_storedPlace> places;
        ObBsaPosition position;
        while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
            places.push_back(record->StoredPlace());
        }
        ASSERT_EQ(places.size(), 5u);
        CObFile input;
        ASSERT_TRUE(input.Open(path.c_str(), "rb"));
        c_storedRun run;
        for (const c_storedPlace& place : places) {
            run.Add(place);
        }
        // A file that ends early does not fail the joint read; the shortage shows up later, in
        // Entry, for the entries it touches.
        ASSERT_TRUE(run.Read(input));
        for (const c_storedPlace& place : places) {
            SCOPED_TRACE(place.position);
            // Cleared before both readings, so that each error code compared below comes from its
            // own call.
            SystemErrorHandler().ClearErrors();
            c_storedEntry alone;
            const bool aloneRead = ReadStoredEntry(input, place, alone);
            const std::int32_t aloneError = aloneRead ? 0 : SystemErrorHandler().GetLastError()->GetCode();
            SystemErrorHandler().ClearErrors();
            c_storedEntry together;
            const bool togetherRead = run.Entry(place, together);
            // Failures must agree as well as successes, so callers can switch between the two ways
            // without seeing other errors.
            ASSERT_EQ(togetherRead, aloneRead);
            if (!aloneRead) {
                EXPECT_EQ(SystemErrorHandler().GetLastError()->GetCode(), aloneError);
                continue;
            }
            EXPECT_EQ(together.compressed, alone.compressed);
            EXPECT_EQ(together.declaredLength, alone.declaredLength);
            EXPECT_TRUE(together.bytes == alone.bytes);
        }
    }
}

TEST(StoredRunTest, TakesOnlyEntriesCloseAfterItsStartWhileItStaysSmall)
{
    struct c_case {
        const char* what;
        c_storedPlace next;
        bool taken;
    };
    // The run holds 1,000 bytes at 100,000.
    const c_case cases[] = {
        {"right after", {101000, 500, true}, true},
        {"overlapping", {100500, 1000, false}, true},
        {"after a small gap", {101000 + 65536, 10, false}, true},
        {"after a large gap", {101000 + 65537, 10, false}, false},
        {"before the start", {99999, 10, false}, false},
        {"making the run too large", {101000, 4 << 20, false}, false},
    };
    for (const c_case& test : cases) {
        SCOPED_TRACE(test.what);
        c_storedRun run;
        // An empty run accepts even the 4 MiB entry, so an entry too large to join others can
        // still have a run to itself.
        EXPECT_TRUE(run.Takes(test.next));
        run.Add({100000, 1000, false});
        // The run ends at 101000. A gap of 65536 bytes is still read across, one byte more is not,
        // and an entry that starts before the run is refused even by a single byte.
        EXPECT_EQ(run.Takes(test.next), test.taken);
    }
}

// Sizes a hostile archive claims, in its directory and in a record's length prefix: what is
// there is read and inflated as it would be with honest sizes.
TEST(StoredRunTest, SizesBeyondWhatTheFileHoldsReadWhatIsThere)
{
    // This is 943718400 bytes, far more than the file holds. Reserving memory by that claim alone
    // would be wasteful or fail.
    constexpr std::uint32_t kClaimed = 900u << 20;
    c_tempFolder folder;
    // Dropping the first four bytes removes the honest length prefix, so the false one takes its
    // place before an intact stream.
    const std::string path = folder.Write("small.bsa", LengthPrefix(kClaimed) + c_bsaWriter::CompressEntry("hello").substr(4));
    CObFile input;
    ASSERT_TRUE(input.Open(path.c_str(), "rb"));

    c_storedEntry compressed;
    // A compressed entry may come back shorter than claimed, because its zlib stream marks its own
    // end.
    ASSERT_TRUE(ReadStoredEntry(input, {0, kClaimed, true}, compressed));
    std::string contents;
    // The entry is moved in and must not be used afterwards. The declared length does not limit or
    // pad the result: five bytes come out.
    ASSERT_TRUE(DecodeEntry(std::move(compressed), contents));
    EXPECT_EQ(contents, "hello");

    SystemErrorHandler().ClearErrors();
    c_storedEntry stored;
    // Stored bytes have no end mark of their own, so here a short read has to be an error.
    EXPECT_FALSE(ReadStoredEntry(input, {0, kClaimed, false}, stored));
    ASSERT_NE(SystemErrorHandler().GetLastError(), nullptr);
    EXPECT_EQ(SystemErrorHandler().GetLastError()->GetCode(), 5);
}
