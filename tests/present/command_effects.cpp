#include "tests/present/command_effects.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "present/commands.h"

namespace {

using Texts = std::vector<std::string>;

const c_commandEffect kEffects[] = {
    {"NifPreread", cmdNifPreread,
     [](c_presenterTest& test) {
         EXPECT_EQ(c_appState.DateiFlag, 1);
         EXPECT_TRUE(test.window.frame.states.at(cmdNifPreread).checked);
         // Rebuilt with the pre-read: the empty folder and the sound archive are gone.
         EXPECT_EQ(test.window.tree.Labels(test.window.tree.selected),
                   (Texts{".hidden", "meshes", "Oblivion - Meshes:bsa", "a.nif", "B.NIF", "top.nif"}));
     }},
    {"Refresh", cmdRefresh,
     [](c_presenterTest& test) {
         EXPECT_EQ(test.window.log.Count("tree.Cleared"), 2);
         EXPECT_EQ(test.presenter->Tree().GetSelectedPath(), c_appState.OblivionData.substr(0, c_appState.OblivionData.size() - 1));
     }},
    {"ReadNifFiles", cmdReadNifFiles,
     [](c_presenterTest& test) {
         // Every NIF of the Data folder, loose and archived, after one question.
         ASSERT_EQ(test.window.dialogs.questions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.questions[0].text, "11 entries to be inserted");
         EXPECT_EQ(test.presenter->List().List().RowCount(), 13);
     }},
    {"GameData", cmdGameData,
     [](c_presenterTest& test) {
         // Cancelled: the folder stays, and the tree is filled again all the same.
         ASSERT_EQ(test.window.dialogs.folderQuestions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.folderQuestions[0].title, "Path for Oblivion Data");
         EXPECT_EQ(test.window.dialogs.folderQuestions[0].startFolder, c_appState.OblivionData);
         EXPECT_FALSE(c_appState.OblivionData.empty());
         EXPECT_EQ(test.window.log.Count("tree.Cleared"), 2);
     }},
    {"ClearAssignment", cmdClearAssignment,
     [](c_presenterTest& test) {
         EXPECT_TRUE(c_appState.OblivionData.empty());
         EXPECT_EQ(test.window.tree.selected, kNoNode);
         EXPECT_FALSE(test.window.tree.roots.empty());
     }},
    {"ModOrganizer", cmdModOrganizer,
     [](c_presenterTest& test) {
         // Cancelled: no instance is chosen and the tree stays as it was.
         ASSERT_EQ(test.window.dialogs.choices.size(), 1u);
         const c_choice& choice = test.window.dialogs.choices[0];
         EXPECT_EQ(choice.caption, "Mod Organizer");
         ASSERT_GE(choice.items.size(), 2u);
         EXPECT_EQ(choice.items.front(), "None: the game's 'Data' folder alone");
         EXPECT_EQ(choice.items.back(), "Other folder …");
         EXPECT_EQ(choice.selected, 0);
         EXPECT_TRUE(c_appState.Mo2Instance.empty());
         EXPECT_EQ(test.window.log.Count("tree.Cleared"), 1);
     }},
    {"ShowData", cmdShowData,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.textLists.size(), 1u);
         EXPECT_EQ(test.window.dialogs.textLists[0].caption, "Data");
     }},
    {"DataExplorer", cmdDataExplorer,
     [](c_presenterTest& test) { EXPECT_EQ(test.window.dialogs.openedFolders, Texts{c_appState.dataPath}); }},
    {"ExtractTextures", cmdExtractTextures,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.questions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.questions[0].text, "2 entries to be extracted");
         EXPECT_EQ(test.window.frame.worksBegun, 1);
     }},
    {"TextureErrors", cmdTextureErrors,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.textLists.size(), 1u);
         EXPECT_EQ(test.window.dialogs.textLists[0].caption, "List");
         EXPECT_EQ(test.window.dialogs.textLists[0].items, Texts{"missing.dds"});
     }},
    {"Pack", cmdPack,
     [](c_presenterTest& test) { EXPECT_EQ(test.window.frame.StatusText(), "The working folder 'Data' is empty"); }},
    {"Inspector", cmdInspector,
     [](c_presenterTest& test) {
         EXPECT_EQ(c_appState.Inspector, 0);
         EXPECT_FALSE(test.window.frame.inspectorShown);
     }},
    {"Exit", cmdExit, [](c_presenterTest& test) { EXPECT_EQ(test.window.frame.closesPosted, 1); }},
    {"SelectAll", cmdSelectAll,
     [](c_presenterTest& test) {
         EXPECT_EQ(test.window.list.Selected(), (std::vector<int>{0, 1}));
         EXPECT_EQ(test.window.list.focused, 1);
     }},
    {"SelectNothing", cmdSelectNothing,
     [](c_presenterTest& test) {
         EXPECT_TRUE(test.window.list.Selected().empty());
         EXPECT_EQ(test.window.list.focused, 1);
     }},
    {"DeleteSelected", cmdDeleteSelected,
     [](c_presenterTest& test) { EXPECT_EQ(test.window.frame.StatusText(), "There is no selection"); }},
    {"DeleteAll", cmdDeleteAll,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.questions.size(), 1u);
         EXPECT_EQ(test.window.dialogs.questions[0].text, "Delete entries");
         EXPECT_TRUE(test.window.list.rows.empty());
     }},
    {"German", cmdGerman,
     [](c_presenterTest& test) {
         EXPECT_EQ(c_appState.language, 7);
         EXPECT_EQ(test.window.frame.menuTitles.at(0), "&Datei");
     }},
    {"English", cmdEnglish,
     [](c_presenterTest& test) {
         // Shown already: nothing is relabelled.
         EXPECT_EQ(c_appState.language, 9);
         EXPECT_EQ(test.window.frame.relabels, 1);
     }},
    {"Info", cmdInfo,
     [](c_presenterTest& test) {
         ASSERT_EQ(test.window.dialogs.aboutBoxes.size(), 1u);
         EXPECT_EQ(test.window.dialogs.aboutBoxes[0].caption, "Info");
         EXPECT_EQ(test.window.dialogs.aboutBoxes[0].name, "Quillmere");
     }},
};

}  // namespace

std::span<const c_commandEffect> CommandEffects()
{
    return kEffects;
}

const c_commandEffect& EffectOf(int command)
{
    const auto found = std::find_if(std::begin(kEffects), std::end(kEffects),
                                    [command](const c_commandEffect& effect) { return effect.command == command; });
    if (found == std::end(kEffects)) {
        throw std::out_of_range("no effect for command " + std::to_string(command));
    }
    return *found;
}

void PrintTo(const c_commandEffect& effect, std::ostream* out)
{
    *out << effect.name;
}

void PrepareCommandState(c_presenterTest& test)
{
    test.UseGameData();
    test.Start();
    test.AddRows({{"a", "/d/a.nif"}, {"b", "/d/b.nif"}});
    c_appState.txtrErrors = {"missing.dds"};
}
