#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mo2_instance.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"
#include "tests/app/mo2_instance_fixture.h"

namespace {

std::optional<c_mo2Instance> Read(const std::string& path, std::string& problem)
{
    return ReadMo2Instance(path, problem);
}

// A path as a settings file may write it on every system: with forward slashes.
std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

TEST(Mo2Instance, APortableInstanceTakesItsFoldersBelowItself)
{
    c_fakeInstance instance;
    const std::string game = instance.temp.MakeFolder("Games/Oblivion/Data");
    instance.WriteIni(instance.temp / "Games/Oblivion", "Default");
    instance.MakeFolders();
    std::string problem;
    const auto read = Read(instance.Folder(), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->iniFile, instance / "ModOrganizer.ini");
    EXPECT_EQ(read->gameName, "Oblivion");
    EXPECT_EQ(read->selectedProfile, "Default");
    EXPECT_EQ(read->mods.written, "%BASE_DIR%/mods");
    EXPECT_EQ(read->mods.folder, instance / "mods" + kPathSeparator);
    EXPECT_EQ(read->overwrite.folder, instance / "overwrite" + kPathSeparator);
    EXPECT_EQ(read->profiles.folder, instance / "profiles" + kPathSeparator);
    EXPECT_EQ(Mo2GameData(*read), game + kPathSeparator);

    // The ini itself names the instance as well.
    const auto byIni = Read(instance / "ModOrganizer.ini", problem);
    ASSERT_TRUE(byIni) << problem;
    EXPECT_EQ(byIni->mods.folder, read->mods.folder);
}

TEST(Mo2Instance, SettingsMoveTheFoldersAndLevelsAreFoundWithoutRegardToCase)
{
    c_fakeInstance instance;
    instance.WriteIni(instance.temp / "Games/Nowhere", "Default",
                      "base_directory=Base\r\n"
                      "mod_directory=%BASE_DIR%/MyMods\r\n"
                      "overwrite_directory=" + c_fakeInstance::ByteArray("elsewhere\\Over") + "\r\n"
                      "profiles_directory=\"" + Slashed(instance.temp / "Shared Profiles") + "\"  ; kept apart\r\n");
    instance.temp.MakeFolder("MO2/Base/mymods");
    instance.temp.MakeFolder("MO2/elsewhere/over");
    std::string problem;
    const auto read = Read(instance.Folder(), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->mods.written, "%BASE_DIR%/MyMods");
    EXPECT_EQ(read->mods.folder, instance / "Base/mymods" + kPathSeparator);
    EXPECT_EQ(read->overwrite.written, "elsewhere\\Over");
    EXPECT_EQ(read->overwrite.folder, instance / "elsewhere/over" + kPathSeparator);
    EXPECT_EQ(read->profiles.written, Slashed(instance.temp / "Shared Profiles"));
    EXPECT_EQ(read->profiles.folder, "") << "a folder that is not there";
    EXPECT_EQ(read->game.folder, "");
    EXPECT_EQ(Mo2GameData(*read), "");
}

TEST(Mo2Instance, AnInstanceWithoutItsIniIsRefusedNamingTheFile)
{
    c_fakeInstance instance;
    instance.MakeFolders();
    std::string problem;
    EXPECT_FALSE(Read(instance.Folder(), problem));
    EXPECT_EQ(problem, instance / "ModOrganizer.ini: no such file");

    instance.temp.MakeFolder("MO2/ModOrganizer.ini");
    EXPECT_FALSE(Read(instance.Folder(), problem));
    EXPECT_EQ(problem, instance / "ModOrganizer.ini: cannot be read (not a regular file, or over 16 MiB)");
}

TEST(Mo2Instance, ALongLineIsReadAndAHugeIniRefused)
{
    c_fakeInstance instance;
    instance.MakeFolders();
    const std::string longName(1 << 20, 'n');
    instance.temp.WriteFile("MO2/ModOrganizer.ini", "[General]\ngameName=" + longName + "\nselected_profile=Default\n");
    std::string problem;
    const auto read = Read(instance.Folder(), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->gameName, longName);
    EXPECT_EQ(read->selectedProfile, "Default");

    std::ofstream(PathFromUtf8(instance / "ModOrganizer.ini"), std::ios::app) << std::string(kMaxMo2FileSize, ';');
    EXPECT_FALSE(Read(instance.Folder(), problem));
}

#ifndef _WIN32
// Mod Organizer under Wine writes Windows paths; the prefix that holds the instance (here
// Proton's pfx folder of the game) maps their drives.
TEST(Mo2Instance, WindowsPathsAreMappedThroughTheWinePrefixAroundTheInstance)
{
    c_fakeInstance instance("compatdata/22330/pfx/drive_c/users/steamuser/AppData/Local/ModOrganizer/Oblivion");
    c_tempFolder& temp = instance.temp;
    temp.WriteFile("compatdata/22330/pfx/system.reg", "WINE REGISTRY Version 2\n");
    temp.MakeFolder("compatdata/22330/pfx/dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", temp / "compatdata/22330/pfx/dosdevices/c:");
    std::filesystem::create_directory_symlink(temp / "Second Disk", temp / "compatdata/22330/pfx/dosdevices/d:");
    const std::string data = temp.MakeFolder("compatdata/22330/pfx/drive_c/Program Files (x86)/oblivion/Data");
    const std::string mods = temp.MakeFolder("Second Disk/MO2 Data/Mods");
    instance.WriteIni("C:\\Program Files (x86)\\Oblivion", "Default", "base_directory=D:/MO2 Data\r\n");
    std::string problem;
    const auto read = ReadMo2Instance(instance.Folder(), problem);
    ASSERT_TRUE(read) << problem;
    // The drive links are followed to the folders' own paths.
    EXPECT_EQ(Mo2GameData(*read), std::filesystem::canonical(data).string() + "/");
    EXPECT_EQ(read->mods.folder, std::filesystem::canonical(mods).string() + "/");
    EXPECT_EQ(read->overwrite.folder, "") << "not there";
}
#endif

}  // namespace
