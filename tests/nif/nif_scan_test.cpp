#include <gtest/gtest.h>

#include <functional>

#include "tests/nif/scan_helpers.h"

namespace {

using t_names = std::vector<std::string>;

// A node with one textured shape per name, in order.
void TexturedShapes(c_nifWriter& nif, const t_names& names, const std::string& shapeType = "NiTriShape")
{
    const int root = nif.Node({});
    std::vector<std::int32_t> children;
    for (const std::string& name : names) {
        const int source = nif.Source(name);
        const int texturing = nif.Texturing(source);
        children.push_back(nif.Shape({texturing}, shapeType));
    }
    nif.SetChildren(root, children);
}

struct c_scanCase {
    const char* what;
    std::function<void(c_nifWriter&)> build;
    t_names expected;
};

class NifScanCases : public testing::TestWithParam<c_scanCase> {};

TEST_P(NifScanCases, YieldsTheBaseTexturesInSceneOrder)
{
    c_nifWriter nif;
    GetParam().build(nif);
    std::string error;
    EXPECT_EQ(ScanNames(nif.Bytes(), &error), GetParam().expected);
    EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Scanner, NifScanCases,
    testing::Values(
        c_scanCase{"order and repeats kept",
                   [](c_nifWriter& nif) { TexturedShapes(nif, {"textures\\a.dds", "textures\\b.dds", "textures\\a.dds"}); },
                   {"textures\\a.dds", "textures\\b.dds", "textures\\a.dds"}},
        c_scanCase{"names handed out as stored bytes",
                   [](c_nifWriter& nif) { TexturedShapes(nif, {"\\Textures\\Caf\xE9\\Wall.DDS", "a/b.tga"}); },
                   {"\\Textures\\Caf\xE9\\Wall.DDS", "a/b.tga"}},
        c_scanCase{"depth-first pre-order through nested and derived nodes",
                   [](c_nifWriter& nif) {
                       const int root = nif.Node({});
                       const int inner = nif.Node({}, {}, "NiBillboardNode");
                       const int deeper = nif.Node({}, {}, "NiSwitchNode");
                       auto shape = [&nif](const std::string& name, const char* type) {
                           return nif.Shape({nif.Texturing(nif.Source(name))}, type);
                       };
                       const int first = shape("1.dds", "NiTriShape");
                       const int second = shape("2.dds", "NiTriStrips");
                       const int third = shape("3.dds", "NiTriShape");
                       const int fourth = shape("4.dds", "NiTriStrips");
                       nif.SetChildren(deeper, {third});
                       nif.SetChildren(inner, {second, deeper});
                       nif.SetChildren(root, {first, inner, -1, fourth});
                   },
                   {"1.dds", "2.dds", "3.dds", "4.dds"}},
        c_scanCase{"empty base slot with a glow texture yields nothing",
                   [](c_nifWriter& nif) { nif.Node({nif.Shape({nif.Texturing({}, 5, nif.Source("glow.dds"))})}); },
                   {}},
        c_scanCase{"texture count zero yields nothing",
                   [](c_nifWriter& nif) { nif.Node({nif.Shape({nif.Texturing(nif.Source("a.dds"), 0)})}); },
                   {}},
        c_scanCase{"internal texture yields nothing even with a stored name",
                   [](c_nifWriter& nif) { nif.Node({nif.Shape({nif.Texturing(nif.Source("inside.dds", false))})}); },
                   {}},
        c_scanCase{"derived texturing property is not matched",
                   [](c_nifWriter& nif) {
                       const int derived = nif.Texturing(nif.Source("derived.dds"), 1, {}, "NiMultiTextureProperty");
                       nif.Node({nif.Shape({derived})});
                   },
                   {}},
        c_scanCase{"the first exactly typed texturing property counts",
                   [](c_nifWriter& nif) {
                       const int derived = nif.Texturing(nif.Source("derived.dds"), 1, {}, "NiMultiTextureProperty");
                       const int first = nif.Texturing(nif.Source("first.dds"));
                       const int second = nif.Texturing(nif.Source("second.dds"));
                       nif.Node({nif.Shape({nif.Material(), derived, first, second})});
                   },
                   {"first.dds"}},
        c_scanCase{"geometry without texturing and a node's own properties are passed over",
                   [](c_nifWriter& nif) {
                       const int nodeTexturing = nif.Texturing(nif.Source("node.dds"));
                       nif.Node({nif.Shape({nif.Material()}), nif.Shape({})}, {nodeTexturing});
                   },
                   {}},
        c_scanCase{"a second root is not part of the tree",
                   [](c_nifWriter& nif) {
                       TexturedShapes(nif, {"cape.dds"});
                       const int other = nif.Node({nif.Shape({nif.Texturing(nif.Source("other.dds"))})});
                       nif.SetRoots({0, other});
                   },
                   {"cape.dds"}},
        c_scanCase{"the root is found upwards from the first scene object",
                   [](c_nifWriter& nif) {
                       const int shape = nif.Shape({nif.Texturing(nif.Source("low.dds"))});
                       const int middle = nif.Node({shape});
                       const int sibling = nif.Shape({nif.Texturing(nif.Source("sibling.dds"))});
                       const int top = nif.Node({middle, sibling});
                       nif.SetRoots({top});
                   },
                   {"low.dds", "sibling.dds"}},
        c_scanCase{"the last node listing an object is its parent",
                   [](c_nifWriter& nif) {
                       const int shape = nif.Shape({nif.Texturing(nif.Source("shared.dds"))});
                       nif.Node({shape});
                       const int later = nif.Node({shape, nif.Shape({nif.Texturing(nif.Source("later.dds"))})});
                       nif.SetRoots({later});
                   },
                   {"shared.dds", "later.dds"}},
        c_scanCase{"no scene object at all",
                   [](c_nifWriter& nif) { nif.Texturing(nif.Source("loose.dds")); },
                   {}},
        c_scanCase{"a cycle of nodes is walked once per object",
                   [](c_nifWriter& nif) {
                       const int top = nif.Node({});
                       const int inner = nif.Node({top, nif.Shape({nif.Texturing(nif.Source("loop.dds"))}), top});
                       nif.SetChildren(top, {inner, inner});
                   },
                   {"loop.dds"}}),
    [](const testing::TestParamInfo<c_scanCase>& param) { return "case" + std::to_string(param.index); });

struct c_versionCase {
    c_nifWriter::c_version version;
    const char* nodeType;
    const char* shapeType;
};

class NifScanVersions : public testing::TestWithParam<c_versionCase> {};

TEST_P(NifScanVersions, ReadTheSameSceneInEveryVersion)
{
    c_nifWriter nif(GetParam().version);
    const int root = nif.Node({}, {}, GetParam().nodeType);
    const int strips = nif.Shape({nif.Material(), nif.Texturing(nif.Source("textures\\b.dds"))}, "NiTriStrips");
    const int shape = nif.Shape({nif.Texturing(nif.Source("textures\\a.dds"), 7)}, GetParam().shapeType);
    const int internal = nif.Shape({nif.Texturing(nif.Source("internal.dds", false))});
    nif.SetChildren(root, {shape, internal, strips});
    std::string error;
    EXPECT_EQ(ScanNames(nif.Bytes(), &error), (t_names{"textures\\a.dds", "textures\\b.dds"}));
    EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(Scanner, NifScanVersions,
                         testing::Values(c_versionCase{c_nifWriter::kOblivion, "NiNode", "NiTriShape"},
                                         c_versionCase{c_nifWriter::kOblivion2004, "NiBillboardNode", "NiTriShape"},
                                         c_versionCase{c_nifWriter::kGamebryo10_2, "NiNode", "NiTriShape"},
                                         c_versionCase{c_nifWriter::kGamebryo10_1, "NiSwitchNode", "NiTriShape"},
                                         c_versionCase{c_nifWriter::kNetImmerse10_0, "NiNode", "NiTriShape"},
                                         c_versionCase{c_nifWriter::kFallout3, "BSFadeNode", "BSSegmentedTriShape"}),
                         [](const testing::TestParamInfo<c_versionCase>& param) {
                             return "version" + std::to_string(param.param.version.version) + "_" + param.param.nodeType;
                         });

TEST(NifScan, NextAfterTheEndStaysEmpty)
{
    c_nifWriter nif;
    TexturedShapes(nif, {"only.dds"});
    const std::vector<std::uint8_t> bytes = nif.Bytes();
    c_nifScan scanner;
    ASSERT_TRUE(scanner.StartFromMemory(bytes, "one.nif"));
    EXPECT_EQ(scanner.Current(), "only.dds");
    EXPECT_FALSE(scanner.Next());
    EXPECT_EQ(scanner.Current(), "");
    EXPECT_FALSE(scanner.Next());
    EXPECT_EQ(scanner.Current(), "");
}

TEST(NifScan, UnreadableNifGivesNoNamesAndItsReason)
{
    c_nifScan scanner;
    c_nifWriter nif;
    TexturedShapes(nif, {"a.dds"});
    ASSERT_TRUE(scanner.StartFromMemory(nif.Bytes(), "good.nif"));

    const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'n', 'i', 'f'};
    EXPECT_FALSE(scanner.StartFromMemory(garbage, "bad.nif"));
    EXPECT_EQ(scanner.LastError(), "not a NIF file");
    EXPECT_EQ(scanner.Current(), "");
    EXPECT_FALSE(scanner.Next());

    EXPECT_FALSE(scanner.Start("/nonexistent/dir/missing.nif"));
    EXPECT_NE(scanner.LastError().find("cannot open file"), std::string::npos);
}

TEST(NifScan, StartReadsFromDisk)
{
    c_nifWriter nif;
    TexturedShapes(nif, {"disk.dds"});
    const std::string path = testing::TempDir() + "scan_disk.nif";
    ASSERT_TRUE(nif.Save(path));
    c_nifScan& scanner = NifScanner();
    ASSERT_TRUE(scanner.Start(path));
    EXPECT_EQ(scanner.Current(), "disk.dds");
    EXPECT_EQ(scanner.LastError(), "");
}

}  // namespace
