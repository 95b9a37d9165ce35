#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/path_separator.h"
#include "support/safe_path.h"

namespace {

using e = e_nameRefusal;

TEST(PathBelow, KeepsOrdinaryNamesAndCleansTheirParts)
{
    struct c_case {
        std::string name;
        std::vector<std::string> parts;
    } cases[] = {
        {"textures\\armor\\cuirass.dds", {"textures", "armor", "cuirass.dds"}},
        {"textures/armor/cuirass.dds", {"textures", "armor", "cuirass.dds"}},
        {" textures \\  armor\\cuirass.dds  ", {"textures", "armor", "cuirass.dds"}},
        {".\\license.txt", {"license.txt"}},
        {"a\\.\\b.dds", {"a", "b.dds"}},
        {"a\\..b\\c..d\\e.", {"a", "..b", "c..d", "e."}},
        {"R\xC3\xBCstung\\x.dds", {"R\xC3\xBCstung", "x.dds"}},
        {"console\\connection.dds", {"console", "connection.dds"}},
    };
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.name);
        const c_pathBelow below = PathBelow("/root", c.name);
        ASSERT_TRUE(below) << NameRefusalText(below.refusal);
        EXPECT_EQ(below.parts, c.parts);
    }
    // The parts are joined with the system's separator; a root that ends with either
    // separator gets no second one.
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(PathBelow("/root", "a\\b.dds").path, "/root" + separator + "a" + separator + "b.dds");
    EXPECT_EQ(PathBelow("/root/", "a\\b.dds").path, "/root/a" + separator + "b.dds");
    EXPECT_EQ(PathBelow("/root" + separator, "a/b.dds").path, "/root" + separator + "a" + separator + "b.dds");
    EXPECT_EQ(PathBelow("", "a\\b.dds").path, "a" + separator + "b.dds") << "an empty root never makes the path absolute";
}

// Every name here reaches outside its folder, or could once trimmed, cut or written on
// Windows; each is refused whole, whatever the rest of the name holds.
TEST(PathBelow, RefusesNamesThatCouldLeaveTheFolder)
{
    struct c_case {
        std::string name;
        e_nameRefusal refusal;
    } cases[] = {
        {"", e::Empty},
        {"\\windows\\x.dds", e::Absolute},
        {"/etc/passwd", e::Absolute},
        {"\\\\server\\share\\x.dds", e::Absolute},
        {"C:\\x.dds", e::Drive},
        {"c:x.dds", e::Drive},
        {"textures\\c:..\\x.dds", e::Drive},
        {"..\\x.dds", e::DotPart},
        {"a\\..\\..\\x.dds", e::DotPart},
        {"a/../x.dds", e::DotPart},
        {"textures\\ ..\\x.dds", e::DotPart},
        {"textures\\.. \\x.dds", e::DotPart},
        {"textures\\ ..\\ ..\\...\\tmp\\x.dds", e::DotPart},
        {"textures\\...\\x.dds", e::DotPart},
        {"textures\\. .\\x.dds", e::DotPart},
        {"textures\\ .\\x.dds", e::DotPart},
        {"a\\.", e::DotPart},
        {"textures\\..\t\\x.dds", e::ControlCharacter},
        {"textures\\..\x01\\x.dds", e::ControlCharacter},
        {"textures\\\x7f..\\x.dds", e::ControlCharacter},
        {"textures\\\t..\\x.dds", e::ControlCharacter},
        {"textures\\x\xC2\x81.dds", e::ControlCharacter},
        {"textures\\\\x.dds", e::EmptyPart},
        {"textures\\   \\x.dds", e::EmptyPart},
        {"textures\\", e::EmptyPart},
        {"textures\\x?.dds", e::ReservedCharacter},
        {"textures\\a<b>.dds", e::ReservedCharacter},
        {"textures\\x.dds:stream", e::ReservedCharacter},
        {"textures\\con.dds", e::ReservedName},
        {"textures\\NUL", e::ReservedName},
        {"lpt1 .dds", e::ReservedName},
        {"Com7\\x.dds", e::ReservedName},
    };
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.name);
        const c_pathBelow below = PathBelow("/root", c.name);
        EXPECT_EQ(below.refusal, c.refusal) << NameRefusalText(below.refusal);
        EXPECT_TRUE(below.path.empty());
        EXPECT_TRUE(below.parts.empty());
    }
}

}  // namespace
