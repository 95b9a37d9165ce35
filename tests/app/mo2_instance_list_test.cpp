#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mo2_instance_list.h"
#include "tests/app/fake_home.h"

namespace {

using c_folders = std::vector<std::string>;

#ifndef _WIN32
TEST(Mo2InstanceList, GlobalInstancesOfTheUsersOfKnownWinePrefixes)
{
    c_fakeHome home;
    const std::string local = "drive_c/users/steamuser/AppData/Local/ModOrganizer/";
    home.AddPrefix("home/.wine", "");
    home.Write("home/.wine/" + local + "Oblivion/ModOrganizer.ini", "[General]\n");
    home.Write("home/.wine/" + local + "Skyrim/ModOrganizer.INI", "[General]\n");
    home.temp.MakeFolder("home/.wine/" + local + "Not An Instance");
    home.AddPrefix("home/.local/share/bottles/bottles/Modding", "");
    home.Write("home/.local/share/bottles/bottles/Modding/drive_c/users/Gamer/appdata/local/ModOrganizer/Main/"
               "ModOrganizer.ini",
               "[General]\n");
    home.winePrefix = home / "home/.wine";  // the same prefix again counts once
    EXPECT_EQ(FindMo2Instances(home.Roots()),
              (c_folders{home / "home/.local/share/bottles/bottles/Modding/drive_c/users/Gamer/appdata/local/ModOrganizer/Main",
                         home / ("home/.wine/" + local + "Oblivion"), home / ("home/.wine/" + local + "Skyrim")}));
}
#else
TEST(Mo2InstanceList, GlobalInstancesOfTheWindowsUser)
{
    c_fakeHome home;
    home.Write("home/.local/share/ModOrganizer/Oblivion/ModOrganizer.ini", "[General]\n");
    home.temp.MakeFolder("home/.local/share/ModOrganizer/Not An Instance");
    EXPECT_EQ(FindMo2Instances(home.Roots()), c_folders{home / "home/.local/share/ModOrganizer/Oblivion"});
}
#endif

}  // namespace
