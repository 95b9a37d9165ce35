#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mod_stack.h"
#include "support/path_separator.h"
#include "tests/app/mo2_instance_fixture.h"

namespace {

// The names and folders of a stack, one "name=folder" each.
std::vector<std::string> Shown(const std::vector<c_place>& places)
{
    std::vector<std::string> shown;
    for (const c_place& place : places) {
        shown.push_back(place.name + "=" + place.folder);
    }
    return shown;
}

c_mo2Instance Read(const c_fakeInstance& fake)
{
    std::string problem;
    const auto instance = ReadMo2Instance(fake.Folder(), problem);
    EXPECT_TRUE(instance) << problem;
    return instance.value_or(c_mo2Instance{});
}

class ModStackTest : public ::testing::Test {
protected:
    ModStackTest()
    {
        fake.WriteIni(fake.temp / "Game", "Default");
        fake.MakeFolders();
        for (const char* mod : {"Better Cuirass", "Old Armor", "Lower", "Armor_separator"}) {
            fake.AddMod(mod);
        }
    }

    std::string Mod(const std::string& name) const { return fake / ("mods/" + name) + kPathSeparator; }

    c_fakeInstance fake;
    const std::string data = fake.temp / "Game/Data/";
};

TEST_F(ModStackTest, OverwriteThenTheEnabledModsHighestFirstThenData)
{
    fake.WriteModList("Default",
                      "+Better Cuirass\n-Old Armor\n*DLC: ShiveringIsles\n+Armor_separator\n+better cuirass\n+Lower");
    const c_modStack stack = BuildModStack({Read(fake), "", data});
    EXPECT_EQ(stack.problem, "");
    EXPECT_EQ(Shown(stack.places),
              (std::vector<std::string>{"overwrite=" + fake / "overwrite" + kPathSeparator,
                                        "Better Cuirass=" + Mod("Better Cuirass"), "Lower=" + Mod("Lower"),
                                        "Data=" + data}));
    EXPECT_EQ(stack.notes, std::vector<std::string>{}) << "the second spelling of a mod names the same folder";
}

TEST_F(ModStackTest, NamesThatAreNoFolderOfTheModsFolderAreLeftOutWithANote)
{
    fake.AddMod("a");
    fake.WriteModList("Default", "+../Lower\n+a/b\n+C:Lower\n+Missing\n+bad\xff\n+esc\x1b[2J\n+Lower");
    const c_modStack stack = BuildModStack({Read(fake), "", data});
    const std::string list = fake / "profiles/Default/modlist.txt";
    const std::string mods = fake / "mods" + kPathSeparator;
    EXPECT_EQ(stack.notes,
              (std::vector<std::string>{
                  list + ":2: mod '../Lower' is not a plain folder name (path leads out of its folder with '.' or '..'); left out",
                  list + ":3: mod 'a/b' is not a plain folder name (name holds a separator); left out",
                  list + ":4: mod 'C:Lower' is not a plain folder name (path names a drive); left out",
                  list + ":5: mod 'Missing' has no folder in " + mods + "; left out",
                  list + ":6: mod (not UTF-8) is not a plain folder name (not UTF-8); left out",
                  list + ":7: mod 'esc?[2J' is not a plain folder name (name holds a control character); left out",
              }));
    EXPECT_EQ(Shown(stack.places), (std::vector<std::string>{"overwrite=" + fake / "overwrite" + kPathSeparator,
                                                             "Lower=" + Mod("Lower"), "Data=" + data}));
}

TEST_F(ModStackTest, TheProfileGivenWinsAndAMissingOneIsRefusedNamingItsList)
{
    fake.WriteModList("Default", "+Lower");
    fake.temp.MakeFolder("MO2/profiles/Testing");
    fake.WriteModList("Testing", "+Old Armor");
    std::filesystem::remove_all(PathFromUtf8(fake / "overwrite"));

    const c_modStack testing = BuildModStack({Read(fake), "Testing", data});
    EXPECT_EQ(Shown(testing.places), (std::vector<std::string>{"Old Armor=" + Mod("Old Armor"), "Data=" + data}));
    EXPECT_EQ(testing.notes, std::vector<std::string>{fake / "ModOrganizer.ini" +
                                                      ": the overwrite folder '%BASE_DIR%/overwrite' is not there; left out"});

    const struct {
        std::string profile;
        std::string problem;
    } refusals[] = {
        {"Nope", fake / "profiles/Nope/modlist.txt: no such file"},
        {"../Default", "profile '../Default' is not a plain folder name (path leads out of its folder with '.' or '..')"},
    };
    for (const auto& [profile, problem] : refusals) {
        const c_modStack stack = BuildModStack({Read(fake), profile, data});
        EXPECT_EQ(stack.problem, problem);
        EXPECT_TRUE(stack.places.empty());
    }

    c_mo2Instance skyrim = Read(fake);
    skyrim.gameName = "Skyrim Special Edition";
    EXPECT_EQ(BuildModStack({skyrim, "Testing", data}).notes.front(),
              fake / "ModOrganizer.ini" + ": the instance is for 'Skyrim Special Edition', not Oblivion");

    c_mo2Instance unselected = Read(fake);
    unselected.selectedProfile.clear();
    EXPECT_EQ(BuildModStack({unselected, "", data}).problem,
              fake / "ModOrganizer.ini: no profile chosen (selected_profile)");
}

}  // namespace
