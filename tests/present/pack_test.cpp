/*
 * Packs the working folder Data into an archive and checks the ways this can end: nothing to pack,
 * dialog cancelled, file refused, work cancelled, archive written. The command first looks at the
 * folder, may ask about folders grouped by NIF name, then asks for the file, and only then begins
 * the long work. Every test starts with an empty working folder and the game data in place, and
 * adds files as it needs them. A written archive is read back by ArchiveRecords.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"
#include "support/utf8_path.h"
#include "tests/fakes/archive_records.h"
#include "tests/present/presenter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Goes through PathFromUtf8 because the paths are UTF-8 text. With an error code passed in, a
// failing check returns false instead of throwing.
bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(PathFromUtf8(path), error);
}

class Pack : public c_presenterTest {
protected:
    void SetUp() override
    {
        UseGameData();
        Start();
        archive = root / "out.bsa";
    }

    // Not part of SetUp, because the test of the empty folder needs it empty. The capitals in
    // Textures/Clutter/Bowl.dds are there to show how names are stored.
    void FillWorkingData()
    {
        root.WriteFile("program/Data/Textures/Clutter/Bowl.dds", "bowl");
        root.WriteFile("program/Data/meshes/bowl.nif", "mesh");
    }

    std::string archive;
};

TEST_F(Pack, AnEmptyWorkingFolderIsSaidWithoutAnyDialog)
{
    // A file is ready to be chosen, so a save dialog opened by mistake would lead to an archive.
    window.dialogs.chosenFiles = {archive};
    presenter->RunCommand(cmdPack);
    EXPECT_EQ(window.frame.StatusText(), "The working folder 'Data' is empty");
    EXPECT_TRUE(window.dialogs.saveQuestions.empty());
    EXPECT_EQ(window.frame.worksBegun, 0);
}

TEST_F(Pack, ACancelledSaveDialogWritesNothing)
{
    FillWorkingData();
    const std::size_t statusTexts = window.frame.statusTexts.size();
    // No file was scripted, which the dialog reports as cancelled.
    presenter->RunCommand(cmdPack);
    ASSERT_EQ(window.dialogs.saveQuestions.size(), 1u);
    const c_saveQuestion& question = window.dialogs.saveQuestions[0];
    EXPECT_EQ(question.title, "Pack into Archive");
    // With no archive written before, the suggestion is Data.bsa in the home folder.
    EXPECT_EQ(question.suggestion, root / "home/Data.bsa");
    EXPECT_EQ(question.filterLabel, "Archives (*.bsa)");
    EXPECT_EQ(question.extension, "bsa");
    EXPECT_EQ(window.frame.worksBegun, 0);
    EXPECT_EQ(window.frame.statusTexts.size(), statusTexts);
}

TEST_F(Pack, WritesTheWorkingFolderAsLongWorkAndSuggestsItsFolderNextTime)
{
    FillWorkingData();
    window.dialogs.chosenFiles = {archive};
    presenter->RunCommand(cmdPack);
    // Names are stored in small letters with backslashes: Textures/Clutter/Bowl.dds becomes
    // textures\clutter\bowl.dds.
    EXPECT_EQ(ArchiveRecords(archive),
              (std::map<std::string, std::string>{{"meshes\\bowl.nif", "mesh"}, {"textures\\clutter\\bowl.dds", "bowl"}}));
    EXPECT_EQ(window.frame.StatusText(), "Archive written: " + archive);
    // Said while packing, and how far it got.
    EXPECT_NE(window.log.Find("frame.SetStatusText Packing 'Data' into " + archive), -1);
    EXPECT_EQ(window.frame.progressDone, 2);
    EXPECT_EQ(window.frame.progressTotal, 2);
    EXPECT_TRUE(window.frame.progressTexts.back().starts_with("2 of 2: ")) << window.frame.progressTexts.back();
    EXPECT_TRUE(window.dialogs.messages.empty());

    // The one scripted file is used up, so this run is cancelled in the dialog; it serves to show
    // the new suggestion.
    presenter->RunCommand(cmdPack);
    ASSERT_EQ(window.dialogs.saveQuestions.size(), 2u);
    EXPECT_EQ(window.dialogs.saveQuestions[1].suggestion, archive);
}

TEST_F(Pack, ARefusedFileIsNamedInTheErrorBoxAndNothingIsWritten)
{
    FillWorkingData();
    root.WriteFile("program/Data/textures/\xC5\x81.dds", "no Windows-1252 name");
    presenter->RunCommand(cmdGerman);
    window.dialogs.chosenFiles = {archive};
    presenter->RunCommand(cmdPack);
    EXPECT_EQ(window.frame.StatusText(), "Archiv nicht geschrieben");
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    const c_message& refusal = window.dialogs.messages[0];
    EXPECT_TRUE(refusal.text.starts_with("Das Archiv wurde nicht geschrieben:\n")) << refusal.text;
    // The box has to name the file at fault; the language was switched before packing, so the rest
    // of its text is German.
    EXPECT_NE(refusal.text.find("\xC5\x81.dds"), std::string::npos) << refusal.text;
    EXPECT_EQ(refusal.caption, "Fehler");
    EXPECT_FALSE(Exists(archive));
    // A refused archive is not remembered, so it cannot become the next suggestion.
    EXPECT_TRUE(c_appState.LastArchive.empty());
}

TEST_F(Pack, CancelledPackingWritesNoArchive)
{
    FillWorkingData();
    window.dialogs.chosenFiles = {archive};
    // Runs once the packing has begun, as if the user cancelled in the middle of it.
    window.frame.inputWhileWorking.push_back([this] { presenter->CancelWork(); });
    presenter->RunCommand(cmdPack);
    EXPECT_EQ(window.frame.StatusText(), "Packing cancelled; no archive written");
    EXPECT_FALSE(Exists(archive));
    // Cancelling is no error, so it is told in the status bar alone.
    EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST_F(Pack, FoldersGroupedByNifNameAreAskedAbout)
{
    root.WriteFile("program/Data/bowl01/textures/clutter/bowl01.dds", "bowl");
    // The first run is answered No and ends before the save dialog. The second is answered Yes and
    // gets there, where the empty choice cancels it.
    window.dialogs.answers = {false, true};
    window.dialogs.chosenFiles = {std::nullopt};
    presenter->RunCommand(cmdPack);
    ASSERT_EQ(window.dialogs.questions.size(), 1u);
    EXPECT_NE(window.dialogs.questions[0].text.find("(such as 'bowl01')"), std::string::npos) << window.dialogs.questions[0].text;
    EXPECT_TRUE(window.dialogs.saveQuestions.empty());
    presenter->RunCommand(cmdPack);
    EXPECT_EQ(window.dialogs.saveQuestions.size(), 1u);
}

}  // namespace
