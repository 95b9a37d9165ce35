/*
 * Checks the NIF reader on files built in memory: which ones it reads, and the exact reason it
 * gives for those it refuses. A test composes blocks with c_nifWriter, takes the bytes, often
 * damages them at a computed offset, and passes them to ReadError or ScanNames. Blocks are
 * numbered in the order the writer calls run, and the expected messages depend on those numbers.
 * The last test reads a tree and checks casts and references on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nif/nif_read.h"
#include "tests/fakes/non_regular_files.h"
#include "tests/fakes/temp_folder.h"
#include "tests/nif/scan_helpers.h"

namespace {

using nif::c_nifError;

// Returns the reason for a refusal, or an empty string when the read succeeds. Each refusal is
// also checked for its full message, which is the file name, a colon and the reason.
std::string ReadError(const std::vector<std::uint8_t>& bytes)
{
    try {
        nif::ReadNifTreeFromMemory(bytes, "hostile.nif");
    } catch (const c_nifError& error) {
        EXPECT_EQ(std::string(error.what()), "hostile.nif: " + error.Reason());
        return error.Reason();
    }
    return "";
}

std::vector<std::uint8_t> SimpleScene(c_nifWriter::c_version version = c_nifWriter::kOblivion)
{
    c_nifWriter nif(version);
    // The inner calls run first and braced lists run from left to right, so the blocks are 0
    // material, 1 source texture, 2 texturing, 3 shape and 4 node. The messages expected further
    // down name blocks 1 and 4.
    nif.Node({nif.Shape({nif.Material(), nif.Texturing(nif.Source("textures\\a.dds"))})});
    return nif.Bytes();
}

// Offset of the first occurrence of `text` in `bytes`.
std::size_t Find(const std::vector<std::uint8_t>& bytes, const std::string& text)
{
    // Without a match this gives bytes.size(), which is no offset to write to, so callers look for
    // text they know is there.
    const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return static_cast<std::size_t>(found - bytes.begin());
}

// Writes the lowest byte first: 0x04000002 is stored as 02 00 00 04. The four bytes must already
// exist, as the vector is not made longer.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

TEST(NifRead, RefusesWhatItCannotRead)
{
    const std::string notNif = "PK\x03\x04 some archive";
    EXPECT_EQ(ReadError(std::vector<std::uint8_t>(notNif.begin(), notNif.end())), "not a NIF file");
    EXPECT_EQ(ReadError({}), "not a NIF file");

    std::vector<std::uint8_t> morrowind = SimpleScene();
    Put32(morrowind, Find(morrowind, "\n") + 1, 0x04000002);
    EXPECT_EQ(ReadError(morrowind), "unsupported NIF version 4.0.0.2");

    std::vector<std::uint8_t> between = SimpleScene();
    Put32(between, Find(between, "\n") + 1, 0x14010003);
    EXPECT_EQ(ReadError(between), "unsupported NIF version 20.1.0.3");
}

TEST(NifRead, RefusesWhatIsNotARegularFile)
{
    const c_tempFolder folder;
    std::vector<std::string> paths = {folder.MakeFolder("meshes.nif"), kNullDevice};
    if (kHasFifos) {
        // Opening a pipe that nobody writes to normally waits for a writer, so the kind of file
        // has to be checked before such an open or the test would hang.
        paths.push_back(folder / "pipe.nif");
        ASSERT_TRUE(MakeFifo(paths.back()));
    }
    for (const std::string& path : paths) {
        try {
            nif::ReadNifTree(path);
            ADD_FAILURE() << path << " was read";
        } catch (const c_nifError& error) {
            EXPECT_EQ(error.Reason(), "not a regular file") << path;
            EXPECT_EQ(std::string(error.what()), path + ": not a regular file");
        }
    }
}

TEST(NifRead, UnknownBlockTypeNamesTypeAndIndex)
{
    c_nifWriter nif;
    // The node is written first, without children, to make it block 0. The made up block becomes
    // number 1 and is linked afterwards.
    const int root = nif.Node({});
    nif.Raw("NiMadeUpThing", {1, 2, 3, 4});
    nif.SetChildren(root, {1});
    EXPECT_EQ(ReadError(nif.Bytes()), "block 1 (NiMadeUpThing): unknown block type");
}

TEST(NifRead, UnknownBlocksAreSkippedBySizeWhenSizesAreStored)
{
    c_nifWriter nif(c_nifWriter::kFallout3);
    const int root = nif.Node({});
    // The block is 37 bytes long, and the blocks after it can be read just when exactly that many
    // are skipped. The shape also links to it, so a link to a skipped block must not be an error.
    const int unknown = nif.Raw("BSMadeUpShaderProperty", std::vector<std::uint8_t>(37, 0xEE));
    const int shape = nif.Shape({unknown, nif.Texturing(nif.Source("fo3.dds"))});
    nif.SetChildren(root, {unknown, shape});
    std::string error;
    EXPECT_EQ(ScanNames(nif.Bytes(), &error), std::vector<std::string>{"fo3.dds"});
    EXPECT_EQ(error, "");
}

// An image embedded in the file (NiPixelData behind an internal source) is read past, and
// the external textures around it are still found; the pixel format grew fields in 10.4.0.2.
TEST(NifRead, EmbeddedImagesAreReadPastInEveryVersion)
{
    for (const c_nifWriter::c_version version : {c_nifWriter::kOblivion, c_nifWriter::kOblivion2004, c_nifWriter::kGamebryo10_2,
                                                  c_nifWriter::kGamebryo10_1, c_nifWriter::kNetImmerse10_0, c_nifWriter::kFallout3}) {
        c_nifWriter nif(version);
        const int root = nif.Node({});
        // The source is marked as internal and points to pixel data, so original.tga must not be
        // given as a texture name.
        const int embedded = nif.Shape({nif.Texturing(nif.Source("original.tga", false, nif.PixelData(4, 2)))});
        const int external = nif.Shape({nif.Texturing(nif.Source("textures\\a.dds"))});
        nif.SetChildren(root, {embedded, external});
        std::string error;
        EXPECT_EQ(ScanNames(nif.Bytes(), &error), std::vector<std::string>{"textures\\a.dds"}) << version.version;
        EXPECT_EQ(error, "") << version.version;
    }
}

TEST(NifRead, LinkOutOfRangeNamesTheBlock)
{
    c_nifWriter nif;
    // The shape is block 0 and the node block 1, which makes two blocks, and link 57 points past
    // both.
    nif.Node({nif.Shape({57})});
    EXPECT_EQ(ReadError(nif.Bytes()), "block 0 (NiTriShape): link 57 out of range (2 blocks)");

    c_nifWriter footer;
    footer.Node({});
    footer.SetRoots({3});
    EXPECT_EQ(ReadError(footer.Bytes()), "footer: root link 3 out of range");
}

TEST(NifRead, EveryTruncationFailsCleanly)
{
    for (const c_nifWriter::c_version version : {c_nifWriter::kOblivion, c_nifWriter::kNetImmerse10_0, c_nifWriter::kFallout3}) {
        const std::vector<std::uint8_t> whole = SimpleScene(version);
        // The loop stops one byte short of the whole file, so losing even the last byte must be
        // noticed. The uncut file is read afterwards to show that the scene itself is valid.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_NE(ReadError(part), "") << "cut at " << size;
        }
        EXPECT_EQ(ReadError(whole), "");
    }
}

TEST(NifRead, HostileCountsFailWithoutAllocating)
{
    // The node's child count, then the block count and a string length in the header.
    std::vector<std::uint8_t> children = SimpleScene();
    const std::string object = "object";
    // The node is the last block written.
    const auto last = std::find_end(children.begin(), children.end(), object.begin(), object.end());
    const auto nodeName = static_cast<std::size_t>(last - children.begin());
    // name, extra data count, controller, flags, transform (13 floats), property count
    const std::size_t childCount = nodeName + 6 + 4 + 4 + 2 + 13 * 4 + 4 + 4;
    Put32(children, childCount, 0xFFFFFFFF);
    EXPECT_EQ(ReadError(children), "block 4 (NiNode): truncated");

    std::vector<std::uint8_t> blocks = SimpleScene();
    // The block count lies 10 bytes after the line break: 1 for the break itself, 4 for the
    // version and 5 for the fields in between.
    Put32(blocks, Find(blocks, "\n") + 1 + 4 + 1 + 4, 0x7FFFFFFF);
    EXPECT_NE(ReadError(blocks).find("exceeds the file size"), std::string::npos);

    std::vector<std::uint8_t> name = SimpleScene();
    // The length of a string is stored in the four bytes before its text.
    Put32(name, Find(name, "textures\\a.dds") - 4, 0xFFFFFFF0);
    EXPECT_EQ(ReadError(name), "block 1 (NiSourceTexture): truncated");
}

TEST(NifRead, ClassRelationsAndCasts)
{
    c_nifWriter nif;
    const int shape = nif.Shape({nif.Texturing(nif.Source("a.dds"))}, "NiTriStrips");
    nif.Node({shape}, {}, "NiBillboardNode");
    const nif::NiObjectRef root = nif::ReadNifTreeFromMemory(nif.Bytes(), "casts.nif");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetType().GetTypeName(), "NiBillboardNode");
    EXPECT_TRUE(nif::DynamicCast<nif::NiNode>(root));
    EXPECT_TRUE(nif::DynamicCast<nif::NiAVObject>(root));
    EXPECT_FALSE(nif::DynamicCast<nif::NiTriBasedGeom>(root));
    // A cast also accepts base classes, while IsSameType wants the exact class, so a
    // NiBillboardNode casts to NiNode but is not the same type.
    EXPECT_FALSE(root->IsSameType(nif::NiNode::TYPE));
    // Casting an empty reference gives an empty one, so callers can test the result alone.
    EXPECT_FALSE(nif::DynamicCast<nif::NiNode>(nif::NiObjectRef()));

    nif::NiAVObjectRef child = nif::DynamicCast<nif::NiNode>(root)->GetChildren().at(0);
    EXPECT_TRUE(nif::DynamicCast<nif::NiTriStrips>(child));
    EXPECT_TRUE(nif::DynamicCast<nif::NiTriBasedGeom>(child));
    EXPECT_FALSE(nif::DynamicCast<nif::NiTriShape>(child));
    EXPECT_FALSE(child->GetPropertyByType(nif::NiProperty::TYPE));  // exact type only

    // A reference keeps the objects of its file alive after the root is gone.
    nif::NiTexturingPropertyRef texturing =
        nif::DynamicCast<nif::NiTexturingProperty>(child->GetPropertyByType(nif::NiTexturingProperty::TYPE));
    child.reset();
    ASSERT_TRUE(texturing);
    EXPECT_EQ(texturing->GetTexture(nif::BASE_MAP).source->GetTextureFileName(), "a.dds");
    // A slot that was not filled can still be asked for; its source is then empty.
    EXPECT_FALSE(texturing->GetTexture(nif::GLOW_MAP).source);
}

}  // namespace
