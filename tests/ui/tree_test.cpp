/*
 * Checks the file tree of the main window against a small game folder on disk: which rows it
 * shows, the paths they stand for, their icons, and when they are read again. Each test builds its
 * own program fixture, chooses the data folder if it needs one, starts the program, and then works
 * on the live tree items. The choice has to come before the start, since the start opens the tree
 * down to that folder. Helpers expand nodes on the way, because expanding is what makes the tree
 * read a folder.
 */
#include <QTest>
#include <QTreeWidget>

#include "app/app_state.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "present/commands.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"
#include "ui/tree_icons.h"

namespace {

// The child with the label, after expanding the node; none when it has no such child.
QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& label)
{
    // Expanding a node that is already open changes nothing in Qt, so repeated lookups under one
    // parent do not trigger another read.
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == label) {
            return node->child(i);
        }
    }
    // The node itself is dereferenced, so in nested calls every inner lookup must succeed; only
    // the outermost result can be tested for null.
    return nullptr;
}

// Returns the node it was given, so that opening can be nested inside ChildLabels, which lists the
// rows present without expanding. The node must not be null.
QTreeWidgetItem* Opened(QTreeWidgetItem* node)
{
    node->setExpanded(true);
    return node;
}

// Relies on the start having made the data folder the current item. Once a test selects something
// else, this returns that other item.
QTreeWidgetItem* DataNode(const c_programFixture& program)
{
    return program.Tree().currentItem();
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test, so a new one
// needs no registration.
class TreeTest : public QObject {
    Q_OBJECT
private slots:
    void DataFolderShowsOnlyTheWayToItAndIsOpened()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        CmainTree& tree = program.Tree();
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("/"));
        // Field 0 is the empty text before the leading slash, so field 1 is the topmost folder:
        // "tmp" for /tmp/abc.
        QCOMPARE(ChildLabels(tree.topLevelItem(0)), QStringList{QString::fromStdString(program.root.Path()).section('/', 1, 1)});

        QTreeWidgetItem* dataNode = DataNode(program);
        // A failed QVERIFY returns from the slot, which keeps the lines below from using a null
        // item.
        QVERIFY(dataNode != nullptr);
        QVERIFY(dataNode->isSelected());
        QVERIFY(dataNode->isExpanded());
        // The fixture's path ends in a slash and the tree's does not, so the last character is cut
        // off.
        QCOMPARE(tree.GetSelectedPath(), data.substr(0, data.size() - 1));
        QCOMPARE(dataNode->text(0), QStringLiteral("Data"));
        // Folders and archives first, then NIF files; each group alphabetical, letter case aside.
        QCOMPARE(ChildLabels(dataNode), (QStringList{".hidden", "empty", "meshes", "Oblivion - Meshes:bsa", "Oblivion - Sounds:bsa",
                                                "Oblivion - Textures - Compressed:bsa", "textures", "a.nif", "B.NIF", "top.nif"}));
        // On the way: only the next folder, and NIF files lying there.
        QTreeWidgetItem* oblivion = dataNode->parent();
        // The folder "Sibling" lies here on disk too, but is left out because it does not lead to
        // the data folder.
        QCOMPARE(ChildLabels(oblivion), (QStringList{"Data", "old.nif"}));
        QCOMPARE(ChildLabels(oblivion->parent()), QStringList{"Oblivion"});
        QCOMPARE(program.StatusText(), std::string("Reading directory"));
    }

    void NodePathsNameFoldersArchivesAndTheirEntries()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        // Kept in a variable because the loop below changes the current item, after which DataNode
        // would give another node.
        QTreeWidgetItem* dataNode = DataNode(program);
        QTreeWidgetItem* archive = Child(dataNode, "Oblivion - Meshes:bsa");
        QVERIFY(archive != nullptr);
        // "armor" is a prefix of "armorx"; the two must still come out as separate folders.
        QCOMPARE(ChildLabels(Opened(Child(archive, "meshes"))), (QStringList{"armor", "armorx", "clutter"}));
        QTreeWidgetItem* iron = Child(Child(Child(archive, "meshes"), "armor"), "iron");
        QCOMPARE(ChildLabels(Opened(iron)), (QStringList{"cuirass.nif", "helmet.nif"}));

        // Folders on disk are joined with a slash, entries inside an archive with a backslash, the
        // first one directly after the archive's label.
        const std::vector<std::pair<QTreeWidgetItem*, std::string>> cases = {
            {program.Tree().topLevelItem(0), "/"},
            {Child(dataNode, "meshes"), data + "meshes"},
            {Child(Child(dataNode, "meshes"), "clutter"), data + "meshes/clutter"},
            {Child(Child(Child(dataNode, "meshes"), "clutter"), "bucket01.nif"), data + "meshes/clutter/bucket01.nif"},
            {archive, data + "Oblivion - Meshes:bsa"},
            {iron, data + "Oblivion - Meshes:bsa\\meshes\\armor\\iron"},
            {Child(iron, "helmet.nif"), data + "Oblivion - Meshes:bsa\\meshes\\armor\\iron\\helmet.nif"},
        };
        for (const auto& [node, path] : cases) {
            QVERIFY(node != nullptr);
            program.Tree().setCurrentItem(node);
            QCOMPARE(program.Tree().GetSelectedPath(), path);
        }
        // The sound archive holds no NIF: it opens to nothing.
        QCOMPARE(Opened(Child(dataNode, "Oblivion - Sounds:bsa"))->childCount(), 0);
    }

    void PrereadHidesFoldersAndArchivesWithoutNifs()
    {
        c_programFixture program;
        program.UseGameData();
        program.Start();
        program.Action(cmdNifPreread).trigger();
        QCOMPARE(c_appState.DateiFlag, 1);
        // Four of the ten rows go: "empty", "textures", and the sound and texture archives. The
        // node is fetched anew after each switch rather than kept across it.
        QCOMPARE(ChildLabels(DataNode(program)),
                 (QStringList{".hidden", "meshes", "Oblivion - Meshes:bsa", "a.nif", "B.NIF", "top.nif"}));
        QCOMPARE(ChildLabels(Opened(Child(DataNode(program), "Oblivion - Meshes:bsa"))), QStringList{"meshes"});

        // Off again: everything comes back.
        program.Action(cmdNifPreread).trigger();
        // Ten is the length of the full list in the first test.
        QCOMPARE(DataNode(program)->childCount(), 10);
    }

    void WithoutDataFolderTheRootListsEverything()
    {
        c_programFixture program;
        program.Start();
        CmainTree& tree = program.Tree();
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("/"));
        QVERIFY(!root->isExpanded());
        // Qt by default draws no expander on a childless item; this policy lets the root be opened
        // before its folders have been read.
        QCOMPARE(root->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        root->setExpanded(true);
        const QString top = QString::fromStdString(program.root.Path()).section('/', 1, 1);
        // Only this one folder is certain to exist, as the rest of the root differs between
        // machines.
        QVERIFY(ChildLabels(root).contains(top));
        QVERIFY(tree.currentItem() == nullptr || tree.GetSelectedPath().empty() || tree.GetSelectedPath() == "/");
    }

    void MissingDataFolderSelectsNothing()
    {
        c_programFixture program;
        // Nothing named "gone" exists under the fixture's root, so the path breaks off partway.
        program.folderChoice = program.root / "gone/Data";
        program.Start();
        CmainTree& tree = program.Tree();
        QCOMPARE(tree.topLevelItemCount(), 1);
        QVERIFY(tree.selectedItems().isEmpty());
        QCOMPARE(tree.GetSelectedPath(), std::string());
        // The walk opened the existing folders on the way and stopped where the path ends.
        QVERIFY(tree.topLevelItem(0)->isExpanded());
    }

    void ClearingTheAssignmentShowsTheWholeFileSystem()
    {
        c_programFixture program;
        program.UseGameData();
        program.Start();
        program.Action(cmdClearAssignment).trigger();
        // Descends one level per lookup, which fits a fixture root exactly two folders deep: for
        // /tmp/abc the labels are "tmp", "abc" and "games".
        QTreeWidgetItem* games = Child(Child(Child(program.Tree().topLevelItem(0),
                                                   QString::fromStdString(program.root.Path()).section('/', 1, 1)),
                                             QString::fromStdString(program.root.Path()).section('/', 2, 2)),
                                       "games");
        QVERIFY(games != nullptr);
        // "Other", and "Sibling" below, are the folders hidden while a data folder is assigned.
        QCOMPARE(ChildLabels(Opened(games)), (QStringList{"Oblivion", "Other"}));
        QCOMPARE(ChildLabels(Opened(Child(games, "Oblivion"))), (QStringList{"Data", "Sibling", "old.nif"}));
    }

    void FolderIconsFollowExpansion()
    {
        c_programFixture program;
        program.UseGameData();
        program.Start();
        // Child expands the parent but not the item it returns, so "meshes" starts out closed.
        QTreeWidgetItem* meshes = Child(DataNode(program), "meshes");
        // QIcon has no equality operator; copies of one icon share a cache key, so equal keys mean
        // the same icon.
        const qint64 open = program.Tree().OpenIcon().cacheKey();
        const qint64 closed = program.Tree().ClosedIcon().cacheKey();
        QCOMPARE(meshes->icon(0).cacheKey(), closed);
        meshes->setExpanded(true);
        QCOMPARE(meshes->icon(0).cacheKey(), open);
        meshes->setExpanded(false);
        QCOMPARE(meshes->icon(0).cacheKey(), closed);
        // The root keeps its drive icon.
        const qint64 drive = program.Tree().topLevelItem(0)->icon(0).cacheKey();
        // The root is open at this point because the data folder lies beneath it, so this is a
        // real collapse.
        program.Tree().topLevelItem(0)->setExpanded(false);
        QCOMPARE(program.Tree().topLevelItem(0)->icon(0).cacheKey(), drive);
    }

    void ExpandingAgainShowsWhatChangedOnDisk()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        program.Start();
        QTreeWidgetItem* clutter = Opened(Child(Child(DataNode(program), "meshes"), "clutter"));
        QCOMPARE(ChildLabels(clutter), (QStringList{"bowl01.nif", "bucket01.nif"}));
        // Written while the folder is open. An empty file will do, since the row depends on the
        // name here and not on the content.
        program.root.WriteFile("games/Oblivion/Data/meshes/clutter/added.nif", "");
        clutter->setExpanded(false);
        // Collapsing keeps the old rows; only the next expansion reads the disk and puts the new
        // file in its sorted place.
        QCOMPARE(ChildLabels(clutter), (QStringList{"bowl01.nif", "bucket01.nif"}));
        clutter->setExpanded(true);
        QCOMPARE(ChildLabels(clutter), (QStringList{"added.nif", "bowl01.nif", "bucket01.nif"}));
    }
};

QM_UI_TEST_MAIN(TreeTest)
#include "tree_test.moc"
