#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"
#include "tests/fakes/links.h"
#include "tests/fakes/native_path.h"
#include "tests/present/presenter_fixture.h"
#include "tests/writers/game_data_writer.h"

namespace {

using Texts = std::vector<std::string>;

// The folders of a path below its root.
Texts FoldersOf(const std::string& path)
{
    Texts folders;
    std::string part;
    for (const char c : path.substr(PathRootLength(path))) {
        if (IsPathSeparator(c)) {
            if (!part.empty()) {
                folders.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        folders.push_back(part);
    }
    return folders;
}

class Tree : public c_presenterTest {
protected:
    void SetUp() override
    {
        data = UseGameData();
        Start();
        dataNode = window.tree.selected;
    }

    // Every node the window shows is the model's node of that id, with its children in the
    // model's order, and no call named a node the window did not show.
    void ExpectInStep()
    {
        EXPECT_EQ(window.tree.faults, Texts{});
        int reached = 0;
        ExpectSame(presenter->Tree().Roots(), window.tree.roots, reached);
        EXPECT_EQ(reached, window.tree.ShownCount());
    }

    // The node of a path below the data folder ('/' between parts, also inside archives),
    // opened on the way as the user opens it.
    c_nodeId NodeOf(const std::string& below)
    {
        c_nodeId node = dataNode;
        for (const std::string& part : FoldersOf(below)) {
            window.tree.UserExpands(node);
            node = window.tree.Child(node, part);
            if (node == kNoNode) {
                ADD_FAILURE() << "no node " << part << " on the way to " << below;
                return kNoNode;
            }
        }
        return node;
    }

    // The labels of a node's children once the user has opened it.
    Texts OpenedLabels(const std::string& below)
    {
        const c_nodeId node = NodeOf(below);
        window.tree.UserExpands(node);
        return window.tree.Labels(node);
    }

    std::string PathOf(c_nodeId node) { return presenter->Tree().GetNodePath(node); }

    std::string data;
    c_nodeId dataNode = kNoNode;

private:
    void ExpectSame(const std::vector<c_nodeId>& model, const std::vector<c_nodeId>& shown, int& reached)
    {
        ASSERT_EQ(shown, model);
        for (const c_nodeId node : shown) {
            ++reached;
            const c_treeNode& expected = presenter->Tree().Node(node);
            const c_fakeTreePort::c_shownNode& seen = window.tree.Shown(node);
            EXPECT_EQ(seen.label, expected.label);
            EXPECT_EQ(seen.icon, expected.icon) << seen.label;
            EXPECT_EQ(seen.expandable, expected.expandable) << seen.label;
            ExpectSame(expected.children, seen.children, reached);
        }
    }
};

TEST_F(Tree, ShowsOnlyTheWayToTheDataFolderWhichIsOpenedAndSelected)
{
    ASSERT_NE(dataNode, kNoNode);
    EXPECT_TRUE(window.tree.Shown(dataNode).expanded);
    EXPECT_EQ(window.tree.scrolledTo, dataNode);
    EXPECT_EQ(presenter->Tree().Current(), dataNode);
    EXPECT_EQ(presenter->Tree().GetSelectedPath(), data.substr(0, data.size() - 1));

    // From the root down, each folder on the way lists only the next one and the NIF files
    // lying there; the root keeps its drive icon.
    ASSERT_EQ(window.tree.roots.size(), 1u);
    c_nodeId node = window.tree.roots[0];
    EXPECT_EQ(window.tree.Shown(node).icon, c_nodeIcon::drive);
    EXPECT_EQ(window.tree.Shown(node).label, NativePath(data.substr(0, PathRootLength(data))));
    const Texts way = FoldersOf(data);
    for (std::size_t level = 0; level + 1 < way.size(); ++level) {
        EXPECT_TRUE(window.tree.Shown(node).expanded);
        const Texts labels = window.tree.Labels(node);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0], way[level]);
        node = window.tree.Child(node, way[level]);
    }
    EXPECT_EQ(window.tree.Labels(window.tree.Shown(dataNode).parent), (Texts{"Data", "old.nif"}));

    // Folders and archives first, then NIF files; each group by name, letter case aside.
    EXPECT_EQ(window.tree.Labels(dataNode),
              (Texts{".hidden", "empty", "meshes", "Oblivion - Meshes:bsa", "Oblivion - Sounds:bsa",
                     "Oblivion - Textures - Compressed:bsa", "textures", "a.nif", "B.NIF", "top.nif"}));
    ExpectInStep();
}

TEST_F(Tree, ArchivesOpenLikeFoldersAndPathsInsideThemUseBackslashes)
{
    const std::string archive = data + "Oblivion - Meshes:bsa";
    struct c_pathCase {
        const char* below;
        std::string path;
    };
    const c_pathCase cases[] = {
        {"meshes", data + "meshes"},
        {"meshes/clutter/bucket01.nif", data + NativePath("meshes/clutter/bucket01.nif")},
        {"Oblivion - Meshes:bsa", archive},
        {"Oblivion - Meshes:bsa/meshes/armor/iron", archive + "\\meshes\\armor\\iron"},
        {"Oblivion - Meshes:bsa/meshes/armor/iron/helmet.nif", archive + "\\meshes\\armor\\iron\\helmet.nif"},
    };
    for (const c_pathCase& where : cases) {
        const c_nodeId node = NodeOf(where.below);
        EXPECT_EQ(PathOf(node), where.path);
        window.tree.UserSelects(node);
        EXPECT_EQ(presenter->Tree().GetSelectedPath(), where.path);
    }
    EXPECT_EQ(OpenedLabels("Oblivion - Meshes:bsa/meshes"), (Texts{"armor", "armorx", "clutter"}));
    EXPECT_EQ(OpenedLabels("Oblivion - Meshes:bsa/meshes/armor/iron"), (Texts{"cuirass.nif", "helmet.nif"}));
    EXPECT_EQ(window.tree.Shown(NodeOf("Oblivion - Meshes:bsa/meshes/armor/iron/helmet.nif")).icon, c_nodeIcon::nif);
    // An archive without NIF files opens to nothing.
    EXPECT_EQ(OpenedLabels("Oblivion - Sounds:bsa"), Texts{});
    // A NIF file in an archive, read from its node, is the entry the archive's reading adds.
    window.tree.UserSelects(NodeOf("Oblivion - Meshes:bsa/meshes/clutter/plate.nif"));
    presenter->TreeNodeActivated();
    ASSERT_EQ(presenter->List().List().RowCount(), 1);
    EXPECT_EQ(presenter->List().List().Text(0, 1), archive + "\\meshes\\clutter\\plate.nif");
    ExpectInStep();
}

TEST_F(Tree, NamesInAnArchiveAreShownAsTheyReadAndPathsKeepTheirBytes)
{
    WriteArchive(data + "Mod.bsa", {{"meshes\\\xC4pfel\\k\xF6rbe.nif", NifWithTextures({"textures\\a.dds"}), true}});
    presenter->Execute(cmdRefresh);
    dataNode = window.tree.selected;
    const c_nodeId nif = NodeOf("Mod:bsa/meshes/\xC3\x84pfel/k\xC3\xB6rbe.nif");
    ASSERT_NE(nif, kNoNode);
    EXPECT_EQ(PathOf(nif), data + "Mod:bsa\\meshes\\\xC4pfel\\k\xF6rbe.nif");
    window.tree.UserSelects(nif);
    presenter->TreeNodeActivated();
    EXPECT_EQ(window.list.Names(), Texts{"k\xC3\xB6rbe"});
    EXPECT_EQ(window.list.rows[0].path, data + "Mod:bsa\\meshes\\\xC3\x84pfel\\k\xC3\xB6rbe.nif");
    ExpectInStep();
}

TEST_F(Tree, PrereadHidesFoldersAndArchivesWithoutNifs)
{
    presenter->Execute(cmdNifPreread);
    dataNode = window.tree.selected;
    EXPECT_EQ(window.tree.Labels(dataNode), (Texts{".hidden", "meshes", "Oblivion - Meshes:bsa", "a.nif", "B.NIF", "top.nif"}));
    EXPECT_EQ(OpenedLabels("Oblivion - Meshes:bsa"), Texts{"meshes"});
    EXPECT_EQ(OpenedLabels("meshes"), (Texts{"clutter", "missing.nif"}));
    ExpectInStep();

    presenter->Execute(cmdNifPreread);
    EXPECT_EQ(window.tree.Labels(window.tree.selected).size(), 10u);
    ExpectInStep();
}

TEST_F(Tree, PrereadLooksIntoFoldersButNotThroughLinks)
{
    if (!CanMakeLinks(root.Path())) {
        GTEST_SKIP() << "links cannot be made here";
    }
    // NIF files reached only through a linked folder do not make a folder show, and a link
    // back up does not loop.
    root.WriteFile("elsewhere/far.nif", "");
    root.MakeFolder("games/Oblivion/Data/linked");
    std::filesystem::create_directory_symlink(PathFromUtf8(root / "elsewhere"), PathFromUtf8(data + "linked/far"));
    std::filesystem::create_directory_symlink(PathFromUtf8(data + "linked"), PathFromUtf8(data + "linked/up"));
    presenter->Execute(cmdRefresh);
    EXPECT_EQ(window.tree.Labels(window.tree.selected).size(), 11u);
    presenter->Execute(cmdNifPreread);
    EXPECT_EQ(window.tree.Labels(window.tree.selected), (Texts{".hidden", "meshes", "Oblivion - Meshes:bsa", "a.nif", "B.NIF", "top.nif"}));
    ExpectInStep();
}

TEST_F(Tree, FolderIconsFollowOpeningAndClosing)
{
    const c_nodeId meshes = NodeOf("meshes");
    const c_nodeId archive = NodeOf("Oblivion - Meshes:bsa");
    for (const c_nodeId node : {meshes, archive}) {
        window.tree.UserCollapses(node);
        EXPECT_EQ(window.tree.Shown(node).icon, c_nodeIcon::folderClosed);
        window.tree.UserExpands(node);
        EXPECT_EQ(window.tree.Shown(node).icon, c_nodeIcon::folderOpen);
        window.tree.UserCollapses(node);
        EXPECT_EQ(window.tree.Shown(node).icon, c_nodeIcon::folderClosed);
    }
    // An empty folder cannot be opened and keeps its icon; the root keeps the drive's.
    EXPECT_FALSE(window.tree.Shown(NodeOf("empty")).expandable);
    const c_nodeId drive = window.tree.roots[0];
    window.tree.UserCollapses(drive);
    EXPECT_EQ(window.tree.Shown(drive).icon, c_nodeIcon::drive);
    window.tree.UserExpands(drive);
    EXPECT_EQ(window.tree.Shown(drive).icon, c_nodeIcon::drive);
    ExpectInStep();
}

TEST_F(Tree, OpeningAgainShowsWhatChangedOnDiskAndReusesIdsSafely)
{
    const c_nodeId clutter = NodeOf("meshes/clutter");
    window.tree.UserExpands(clutter);
    EXPECT_EQ(window.tree.Labels(clutter), (Texts{"bowl01.nif", "bucket01.nif"}));
    root.WriteFile("games/Oblivion/Data/meshes/clutter/added.nif", "");
    root.WriteFile("games/Oblivion/Data/meshes/clutter/deeper/more.nif", "");
    window.tree.UserCollapses(clutter);
    EXPECT_EQ(window.tree.Labels(clutter), (Texts{"bowl01.nif", "bucket01.nif"}));
    window.tree.UserExpands(clutter);
    EXPECT_EQ(window.tree.Labels(clutter), (Texts{"deeper", "added.nif", "bowl01.nif", "bucket01.nif"}));
    ExpectInStep();

    // Opened deep, then the folders above opened again and again: the ids of the nodes that
    // went are given to new ones, and the window never hears of a node it no longer shows.
    for (int round = 0; round < 3; ++round) {
        window.tree.UserExpands(NodeOf("meshes/clutter/deeper"));
        window.tree.UserExpands(NodeOf("Oblivion - Meshes:bsa/meshes/armor/iron"));
        window.tree.UserCollapses(dataNode);
        window.tree.UserExpands(dataNode);
        ExpectInStep();
    }
    presenter->Execute(cmdRefresh);
    ExpectInStep();
    presenter->Execute(cmdClearAssignment);
    ExpectInStep();
}

TEST_F(Tree, ActivatingANodeReadsItWithoutOpeningIt)
{
    const c_nodeId clutter = NodeOf("meshes/clutter");
    window.tree.UserSelects(clutter);
    const int calls = window.log.Size();
    presenter->TreeNodeActivated();
    EXPECT_EQ(presenter->List().List().RowCount(), 2);
    EXPECT_TRUE(window.dialogs.questions.size() == 1u);
    EXPECT_FALSE(window.tree.Shown(clutter).expanded);
    EXPECT_EQ(window.log.Find("tree.", calls), -1);
    ExpectInStep();
}

TEST_F(Tree, WithoutADataFolderEveryRootIsListedInFull)
{
    presenter->Execute(cmdClearAssignment);
    ASSERT_FALSE(window.tree.roots.empty());
    const std::string rootPath = NativePath(root.Path().substr(0, PathRootLength(root.Path())));
    const c_nodeId drive = window.tree.Child(kNoNode, rootPath);
    ASSERT_NE(drive, kNoNode) << rootPath;
    EXPECT_FALSE(window.tree.Shown(drive).expanded);
    EXPECT_TRUE(window.tree.Shown(drive).expandable);
    EXPECT_EQ(window.tree.selected, kNoNode);
    c_nodeId node = drive;
    for (const std::string& folder : FoldersOf(root.Path())) {
        window.tree.UserExpands(node);
        node = window.tree.Child(node, folder);
        ASSERT_NE(node, kNoNode) << folder;
    }
    window.tree.UserExpands(node);
    window.tree.UserExpands(window.tree.Child(node, "games"));
    EXPECT_EQ(window.tree.Labels(window.tree.Child(node, "games")), (Texts{"Oblivion", "Other"}));
    ExpectInStep();
}

TEST_F(Tree, AGameFolderWrittenWithTheOtherSeparatorIsTheSameFolder)
{
#ifdef _WIN32
    // Windows takes either separator: a folder written with '/' (in a settings file edited by
    // hand) shows as the same folder, its paths written with the system's own.
    std::string written = data;
    std::replace(written.begin(), written.end(), '\\', '/');
    c_appState.OblivionData = written;
    presenter->Execute(cmdRefresh);
    ASSERT_NE(window.tree.selected, kNoNode);
    EXPECT_EQ(window.tree.Shown(window.tree.selected).label, "Data");
    EXPECT_EQ(presenter->Tree().GetSelectedPath(), data.substr(0, data.size() - 1));
    EXPECT_EQ(window.tree.Labels(window.tree.selected).size(), 10u);
    ExpectInStep();
#else
    GTEST_SKIP() << "only Windows has a second separator";
#endif
}

TEST_F(Tree, AMissingDataFolderSelectsNothing)
{
    c_appState.OblivionData = NativePath(root / "gone/Data/");
    presenter->Execute(cmdRefresh);
    EXPECT_EQ(window.tree.selected, kNoNode);
    EXPECT_EQ(presenter->Tree().GetSelectedPath(), "");
    EXPECT_TRUE(window.tree.Shown(window.tree.roots[0]).expanded);
    ExpectInStep();
}

}  // namespace
