/*
 * Follows a selected list row into the inspector pane, which names each texture's source and shows
 * its thumbnail. Lookups and thumbnails arrive as work posted to the fake window thread, so a test
 * can look at the pane before they arrive, let them all in with Settle, or hold one back with
 * WaitForPost. The check boxes and the language in c_appState decide which rows appear and how
 * they read. The last test runs an inspector of its own, apart from the main presenter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "present/sources_pane.h"
#include "tests/fakes/fake_sources_port.h"
#include "tests/fakes/fake_window_thread.h"
#include "tests/fakes/native_path.h"
#include "tests/present/presenter_fixture.h"
#include "tests/writers/game_data_writer.h"

namespace {

using Texts = std::vector<std::string>;

// Starts each test with the sample game assigned and the inspector shown, as at a first start.
class Inspector : public c_presenterTest {
protected:
    void SetUp() override
    {
        // Comes before Start, so that start-up finds the game and opens no folder dialog.
        data = UseGameData();
        Start();
    }

    // The row of the entry, alone selected.
    void Inspect(const std::string& entry)
    {
        // An entry already listed is not added twice, so inspecting it again skips AddRows and the
        // RunPending inside it.
        if (!presenter->List().List().Contains(entry)) {
            AddRows({{"row", entry}});
        }
        const c_nifList& rows = presenter->List().List();
        // The row is searched by its path in column 1, because each added row pushes the others
        // down: once cuirass.nif is added, bucket01.nif moves from row 0 to row 1.
        for (int row = 0; row < rows.RowCount(); ++row) {
            if (rows.Text(row, 1) == entry) {
                window.list.SelectOnly({row});
            }
        }
    }

    // Waits until the lookup and every thumbnail have come.
    void Settle() { ASSERT_TRUE(window.thread.RunUntil([this] { return window.inspector.Settled(); })); }

    // Takes a pointer to a member of the shown row, so one function serves file, kind and source
    // alike; the values keep the order of the rows.
    Texts Column(std::string c_fakeInspectorPort::c_shownRow::*text) const
    {
        Texts column;
        for (const auto& row : window.inspector.rows) {
            column.push_back(row.*text);
        }
        return column;
    }

    std::string data;
};

TEST_F(Inspector, ShowsEachFileWhereExtractTakesItFromWithItsThumbnail)
{
    Inspect(data + NativePath("meshes/clutter/bucket01.nif"));
    Settle();
    EXPECT_EQ(window.inspector.title, "bucket01.nif");
    EXPECT_EQ(window.inspector.titleTip, data + NativePath("meshes/clutter/bucket01.nif"));
    // There is one row because a first start ticks the base texture alone.
    EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::source), Texts{"loose: textures/clutter/bucket01.dds"});

    // Ticking the maps looks the entry up afresh, as the boxes now say.
    presenter->List().CheckBoxClicked(1, true);
    EXPECT_EQ(c_appState.FlagNMap, 1);
    // Read before any posted work has run, so the pane still shows its interim title.
    EXPECT_EQ(window.inspector.title, "bucket01.nif – looking up …");
    // Clicked while the lookup for the first box is still outstanding; after Settle the rows must
    // answer to both boxes.
    presenter->List().CheckBoxClicked(2, true);
    Settle();
    EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::file),
              (Texts{"textures\\clutter\\bucket01.dds", "textures\\clutter\\bucket01_n.dds", "textures\\clutter\\bucket01_g.dds"}));
    EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::kind), (Texts{"Texture", "Normal Map", "Glow Map"}));
    EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::source),
              (Texts{"loose: textures/clutter/bucket01.dds", "loose: textures/clutter/bucket01_n.dds", "missing"}));
    // A 4 by 4 texture is blown up by whole steps to fill the square; a missing file has none.
    const auto& rows = window.inspector.rows;
    EXPECT_EQ(rows[0].previewWidth, c_inspectorPresenter::kPreviewSide);
    EXPECT_EQ(rows[0].previewHeight, c_inspectorPresenter::kPreviewSide);
    EXPECT_EQ(rows[0].previewText, "");
    EXPECT_EQ(rows[2].previewWidth, 0);
    // A missing file leaves the preview text empty; a file that is there but cannot be read as a
    // texture gets a text instead.
    EXPECT_EQ(rows[2].previewText, "");
    EXPECT_EQ(rows[2].sourceTip, "");

    // From an archive: its name, and in the tip the archive and the record.
    Inspect(data + "Oblivion - Meshes:bsa\\meshes\\armor\\iron\\cuirass.nif");
    Settle();
    EXPECT_EQ(window.inspector.title, "cuirass.nif");
    EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::source),
              (Texts{"Oblivion - Textures - Compressed.bsa", "Oblivion - Textures - Compressed.bsa",
                     "Oblivion - Textures - Compressed.bsa"}));
    // rows refers to the port's own vector, so it now holds the rows of cuirass.nif. The tip is
    // the archive's path, a line break and the path inside the archive.
    EXPECT_EQ(rows[1].sourceTip, data + "Oblivion - Textures - Compressed.bsa\ntextures\\armor\\iron\\cuirass_n.dds");
    for (const auto& row : rows) {
        EXPECT_EQ(row.previewWidth, c_inspectorPresenter::kPreviewSide) << row.file;
    }
    EXPECT_EQ(window.inspector.faults, Texts{});

    // Back to the first: shown at once from what was kept.
    const int changes = window.inspector.changes;
    Inspect(data + NativePath("meshes/clutter/bucket01.nif"));
    // Exactly one change, with no Settle before the checks: the pane goes straight to the finished
    // rows without the interim title.
    EXPECT_EQ(window.inspector.changes, changes + 1);
    EXPECT_TRUE(window.inspector.Settled());
    EXPECT_EQ(window.inspector.rows.size(), 3u);
}

// However the game's folder was written (a settings file edited by hand), a loose file is
// named by its path below it.
TEST_F(Inspector, LooseFilesAreNamedBelowTheGamesFolderHoweverItIsWritten)
{
    // The first spelling lacks only the trailing separator; Windows adds one with forward slashes
    // and one in lower case.
    std::vector<std::string> spellings = {data.substr(0, data.size() - 1)};
#ifdef _WIN32
    std::string slashes = data;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    std::string lower = data;
    // Changes only the ASCII letters A to Z, so the bytes of other UTF-8 characters stay intact.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    spellings.push_back(slashes);
    spellings.push_back(lower);
#endif
    for (const std::string& spelling : spellings) {
        c_appState.OblivionData = spelling;
        presenter->Execute(cmdRefresh);
        // The entry keeps the spelling of data while the game's folder has another, so the two no
        // longer match character by character.
        Inspect(data + NativePath("meshes/clutter/bucket01.nif"));
        Settle();
        EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::source), Texts{"loose: textures/clutter/bucket01.dds"}) << spelling;
    }
}

TEST_F(Inspector, SaysWhenANifCannotBeReadOrHasNoTextures)
{
    const std::string broken = root.WriteFile("games/Oblivion/Data/broken.nif", "Gamebryo? no");
    const std::string bare = root / "games/Oblivion/Data/bare.nif";
    WriteLooseFile(bare, NifWithTextures({}));
    Inspect(broken);
    Settle();
    // Only the start is compared, since the reason for the failure follows the colon.
    EXPECT_TRUE(window.inspector.title.starts_with("broken.nif – NIF cannot be read: ")) << window.inspector.title;
    EXPECT_TRUE(window.inspector.rows.empty());
    Inspect(bare);
    Settle();
    EXPECT_EQ(window.inspector.title, "bare.nif – no textures");
    EXPECT_TRUE(window.inspector.rows.empty());
}

TEST_F(Inspector, AThumbnailMadeBeforeTheFilesChangedIsDropped)
{
    const std::string texture = root / "games/Oblivion/Data/textures/clutter/bucket01.dds";
    Inspect(data + NativePath("meshes/clutter/bucket01.nif"));
    ASSERT_TRUE(window.thread.RunUntil([this] { return !window.inspector.rows.empty(); }));
    // The thumbnail is made and on its way; meanwhile the file changes and the user refreshes.
    ASSERT_TRUE(window.thread.WaitForPost());
    // Overwritten while the thumbnail of the old contents still waits in the queue, which Settle
    // runs after the refresh.
    WriteLooseFile(texture, "no longer a texture");
    presenter->Execute(cmdRefresh);
    Settle();
    ASSERT_EQ(window.inspector.rows.size(), 1u);
    // A width of 0 shows that the old picture did not get in; the text comes from trying the new
    // contents.
    EXPECT_EQ(window.inspector.rows[0].previewWidth, 0);
    EXPECT_NE(window.inspector.rows[0].previewText, "");
}

TEST_F(Inspector, AHiddenInspectorDoesNoWorkAndCatchesUpWhenShown)
{
    // The command toggles the pane, which a first start shows, so this hides it.
    presenter->Execute(cmdInspector);
    EXPECT_FALSE(window.frame.inspectorShown);
    // Serves as the starting place for Find, so that calls logged before the pane was hidden do
    // not count.
    const int calls = window.log.Size();
    Inspect(data + "top.nif");
    presenter->List().CheckBoxClicked(1, true);
    presenter->Execute(cmdGerman);
    EXPECT_EQ(window.log.Find("inspector.Changed", calls), -1);
    // Nothing waits on the thread either, so neither the selection, the box nor the language
    // change has posted work.
    EXPECT_EQ(window.thread.Pending(), 0);

    presenter->Execute(cmdInspector);
    // On reappearing, the pane takes up the row selected and the language chosen while it was
    // hidden.
    EXPECT_EQ(window.inspector.title, "top.nif – wird nachgeschlagen …");
    Settle();
    // Two rows, because the normal map box was ticked while the pane was hidden.
    EXPECT_EQ(Column(&c_fakeInspectorPort::c_shownRow::source), (Texts{"fehlt", "fehlt"}));
    EXPECT_EQ(window.inspector.headers[3], "Quelle");
}

// A result that arrives once the inspector has gone reaches nothing.
TEST_F(Inspector, ResultsForAnInspectorThatIsGoneAreDropped)
{
    // Has its own thread, log and port, so the inspector can be destroyed alone and the log holds
    // no other calls.
    c_fakeWindowThread thread;
    c_portLog log;
    c_fakeInspectorPort port(log);
    auto inspector = std::make_unique<c_inspectorPresenter>(port, thread);
    port.Attach(*inspector);
    inspector->SetShown(true);
    inspector->Inspect(data + NativePath("meshes/clutter/bucket01.nif"));
    // Waits until a result is queued but does not run it, so the inspector goes while the result
    // is on its way.
    ASSERT_TRUE(thread.WaitForPost());
    const int calls = log.Size();
    inspector.reset();
    // The queued result does run, as the 1 shows, yet the unchanged log size proves that it made
    // no call to the port.
    EXPECT_EQ(thread.RunPending(), 1);
    EXPECT_EQ(log.Size(), calls);
}

}  // namespace
