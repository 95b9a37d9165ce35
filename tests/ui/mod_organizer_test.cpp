#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <deque>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/app_state.h"
#include "present/commands.h"
#include "tests/app/mo2_instance_fixture.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_platform.h"
#include "tests/writers/game_data_writer.h"
#include "ui/inspector_pane.h"
#include "ui/main_frm.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"
#include "ui/qt_dialogs.h"

namespace {

// Compares the whole label and returns the first match. Null means that no top-level node has this
// label, so a caller checks the result before using it.
QTreeWidgetItem* TopNode(const c_programFixture& program, const QString& label)
{
    for (int i = 0; i < program.Tree().topLevelItemCount(); ++i) {
        if (program.Tree().topLevelItem(i)->text(0) == label) {
            return program.Tree().topLevelItem(i);
        }
    }
    return nullptr;
}

// The inspector's source column once the lookup and the thumbnails have come.
QStringList Sources(const c_programFixture& program)
{
    // Reads the table as it stands and waits for nothing, so the caller waits for LookedUp first.
    const QTableWidget& table = program.Frame().inspectorPane->Table();
    QStringList sources;
    for (int row = 0; row < table.rowCount(); ++row) {
        sources << table.item(row, 3)->text();
    }
    return sources;
}

// The title holds an ellipsis while the lookup is under way. Thumbnails may still be pending when
// this turns true, which does not matter to the source column.
bool LookedUp(const c_programFixture& program)
{
    return !program.Frame().inspectorPane->Title().text().contains(QStringLiteral("…"));
}

// An instance of the game in program's folder: a mod with its own cuirass mesh and texture,
// a disabled mod, an unmanaged line, and a texture in overwrite.
struct c_instanceOnDisk {
    explicit c_instanceOnDisk(c_programFixture& program, const std::string& gameFolder)
    {
        // The ini names Default as the profile. Light is made as a bare folder, so that there is a
        // second profile to offer.
        instance.WriteIni(gameFolder, "Default");
        instance.MakeFolders();
        instance.temp.MakeFolder("MO2/profiles/Light");
        const std::string cuirass = instance.AddMod("Better Cuirass");
        // Each of the three textures is meant to come from another place: the cuirass from this
        // mod, the plate from the game's own archive, the bowl from overwrite.
        WriteLooseFile(cuirass + "/meshes/armor/better/cuirass.nif",
                       NifWithTextures({"textures\\armor\\iron\\cuirass.dds", "textures\\clutter\\plate.dds",
                                        "textures\\clutter\\bowl01.dds"}));
        WriteLooseFile(cuirass + "/textures/armor/iron/cuirass.dds", TinyDds("better cuirass"));
        const std::string disabled = instance.AddMod("Ugly Cuirass");
        // The only loose plate lies in the disabled mod. If disabled mods were searched too, the
        // plate's source would no longer be the archive.
        WriteLooseFile(disabled + "/textures/clutter/plate.dds", TinyDds("ugly plate"));
        WriteLooseFile(instance / "overwrite/textures/clutter/bowl01.dds", TinyDds("overwritten bowl"));
        // In the mod list + marks an enabled mod, - a disabled one and * a line that Mod Organizer
        // does not manage. Only the + line may become a node in the tree.
        instance.WriteModList("Default", "+Better Cuirass\n-Ugly Cuirass\n*DLC: ShiveringIsles");
        (void)program;
    }

    c_fakeInstance instance;
};

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds a new fixture, so no instance
// chosen in one test reaches the next.
class ModOrganizerTest : public QObject {
    Q_OBJECT
private slots:
    // An instance chosen in its folder: its overwrite folder and enabled mods show in the tree,
    // F6 on a mod lists its NIFs, and the inspector names the place of each file, as the game
    // sees the merged Data folder. The choice outlives a restart, and "none" undoes it.
    void AChosenInstanceShowsItsPlacesInTheTreeAndTheInspector()
    {
        c_programFixture program;
        const std::string data = program.UseGameData();
        c_instanceOnDisk onDisk(program, program.root / "games/Oblivion");
        program.Start();

        std::vector<c_choice> offered;
        // One pick for each question: -1 stands for the last item, "Other folder …", and 0 for the
        // first profile, Default. The deque must hold as many picks as there are questions,
        // because front() needs an element.
        std::deque<int> picks = {-1, 0};
        c_qtDialogs::standIns.choice = [&](const c_choice& choice) -> std::optional<int> {
            offered.push_back(choice);
            const int pick = picks.front();
            picks.pop_front();
            // A list of two items turns -1 into index 1, so the test need not know how many
            // instances are offered.
            return pick < 0 ? static_cast<int>(choice.items.size()) - 1 : pick;
        };
        // UseGameData left the Data folder here for the first start. From now on the folder dialog
        // returns the instance's folder.
        program.folderChoice = onDisk.instance.Folder();
        program.Frame().RunCommand(cmdModOrganizer);
        QCOMPARE(offered.size(), std::size_t{2});
        QCOMPARE(offered[0].items.front(), std::string("None: the game's 'Data' folder alone"));
        QCOMPARE(offered[0].items.back(), std::string("Other folder …"));
        QCOMPARE(offered[1].items, (std::vector<std::string>{"Default", "Light"}));
        QCOMPARE(offered[1].selected, 0);
        QCOMPARE(c_appState.Mo2Instance, onDisk.instance.Folder());
        QCOMPARE(program.StatusText(), std::string("Mod Organizer: MO2, profile Default, 3 places"));

        QTreeWidgetItem* node = TopNode(program, QStringLiteral("Mod Organizer: MO2 (Default)"));
        QVERIFY(node != nullptr);
        QCOMPARE(ChildLabels(node), (QStringList{"overwrite", "Better Cuirass"}));
        // The game's own folders are as before.
        QCOMPARE(program.Tree().GetSelectedPath(), data.substr(0, data.size() - 1));

        QTreeWidgetItem* mod = node->child(1);
        program.Tree().setCurrentItem(mod);
        // PressKey sends the key to the widget with the focus, so the tree needs the focus as well
        // as the current node.
        program.Tree().setFocus();
        program.PressKey(Qt::Key_F6);
        QCOMPARE(program.View().List().RowCount(), 1);
        QCOMPARE(program.View().List().Text(0, 1), onDisk.instance / "mods/Better Cuirass/meshes/armor/better/cuirass.nif");

        QTableView& list = program.View().ListControl();
        list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTRY_VERIFY(LookedUp(program));
        QCOMPARE(Sources(program), (QStringList{"Better Cuirass: textures\\armor\\iron\\cuirass.dds",
                                                "Data: Oblivion - Textures - Compressed.bsa",
                                                "overwrite: textures\\clutter\\bowl01.dds"}));

        program.Stop();
        c_qtDialogs::standIns.choice = nullptr;
        // Start puts c_appState back to its construction values, so the node can only return from
        // what the first run saved.
        program.Start();
        QVERIFY(TopNode(program, QStringLiteral("Mod Organizer: MO2 (Default)")) != nullptr);

        // The instance chosen is offered and selected, though no search finds it.
        offered.clear();
        // Index 0 is now the "None" entry. It leads to no question about a profile, so a single
        // pick is enough and is not removed.
        picks = {0};
        c_qtDialogs::standIns.choice = [&](const c_choice& choice) -> std::optional<int> {
            offered.push_back(choice);
            return picks.front();
        };
        program.Frame().RunCommand(cmdModOrganizer);
        QCOMPARE(offered.size(), std::size_t{1});
        QCOMPARE(offered[0].items.at(1), onDisk.instance.Folder());
        QCOMPARE(offered[0].selected, 1);
        QVERIFY(c_appState.Mo2Instance.empty());
        QCOMPARE(program.Tree().topLevelItemCount(), 1);
    }

    // Global instances of a Wine prefix in the home folder are offered by their folders.
    void AGlobalInstanceInAWinePrefixIsOffered()
    {
        c_programFixture program;
        const std::string local = "home/.wine/drive_c/users/steamuser/AppData/Local/ModOrganizer/";
        // .wine in the home folder is Wine's default prefix, and HOME points to the fixture's home
        // folder.
        program.root.WriteFile("home/.wine/system.reg", "WINE REGISTRY Version 2\n#arch=win64\n");
        program.root.WriteFile(local + "Oblivion/ModOrganizer.ini", "[General]\ngameName=Oblivion\n");
        // No game data was built, so folderChoice is empty and a folder dialog during the start
        // counts as cancelled.
        program.Start();
        std::vector<std::string> items;
        c_qtDialogs::standIns.choice = [&](const c_choice& choice) -> std::optional<int> {
            items = choice.items;
            return std::nullopt;
        };
        program.Frame().RunCommand(cmdModOrganizer);
        // The "None" entry, the instance found and "Other folder …" make three.
        QCOMPARE(items.size(), std::size_t{3});
        QCOMPARE(items[1], program.root / (local + "Oblivion"));
        QVERIFY(c_appState.Mo2Instance.empty());
    }

    // An instance that cannot be read is refused in an error box that names its file.
    void AFolderWithoutAnInstanceIsRefused()
    {
        c_programFixture program;
        program.Start();
        c_qtDialogs::standIns.choice = [](const c_choice& choice) -> std::optional<int> {
            // The last item is "Other folder …", which leads on to the folder dialog and so to
            // folderChoice.
            return static_cast<int>(choice.items.size()) - 1;
        };
        program.folderChoice = program.root.MakeFolder("not an instance");
        program.Frame().RunCommand(cmdModOrganizer);
        QCOMPARE(program.errorBoxes.size(), std::size_t{1});
        QVERIFY2(program.errorBoxes[0].text.find("ModOrganizer.ini") != std::string::npos, program.errorBoxes[0].text.c_str());
        QVERIFY(c_appState.Mo2Instance.empty());
    }
};

// The Q_OBJECT class is declared in a source file, so its moc output has to be included here,
// after the class.
QM_UI_TEST_MAIN(ModOrganizerTest)
#include "mod_organizer_test.moc"
