#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/steam_library.h"

namespace {

using c_folders = std::vector<std::string>;

TEST(SteamLibrary, ReadsTheNewLibraryList)
{
    const char* vdf = R"("libraryfolders"
{
	"contentstatsid"		"-4870112548730425186"
	"0"
	{
		"path"		"/home/ann/.local/share/Steam"
		"label"		""
		"apps"
		{
			"228980"		"490437040"
		}
	}
	"1"
	{
		"label"		"games"
		"PATH"		"/mnt/games/Steam \"Library\""
		"apps"
		{
			"22330"		"4853153097"
		}
	}
}
)";
    EXPECT_EQ(LibraryFoldersFromVdf(vdf), (c_folders{"/home/ann/.local/share/Steam", "/mnt/games/Steam \"Library\""}));
}

TEST(SteamLibrary, ReadsTheOldLibraryList)
{
    const char* vdf = R"(// written by an old Steam
"LibraryFolders"
{
	"TimeNextStatsReport"		"1590000000"
	"ContentStatsID"		"-123"
	"1"		"/media/disk/SteamLibrary"
	"2"		"D:\\Steam Library"
}
)";
    EXPECT_EQ(LibraryFoldersFromVdf(vdf), (c_folders{"/media/disk/SteamLibrary", "D:\\Steam Library"}));
}

TEST(SteamLibrary, BrokenTextGivesWhatWasReadBeforeTheBreak)
{
    EXPECT_EQ(LibraryFoldersFromVdf("\"libraryfolders\" { \"1\" \"/a\" \"2\" { \"path\" \"/b"), (c_folders{"/a"}));
    EXPECT_EQ(LibraryFoldersFromVdf("\"libraryfolders\" }}}{{{"), c_folders{});
    EXPECT_EQ(LibraryFoldersFromVdf(std::string(100000, '{')), c_folders{});
    EXPECT_EQ(LibraryFoldersFromVdf(""), c_folders{});
}

TEST(SteamLibrary, ManifestGivesTheInstallFolder)
{
    const char* acf = R"("AppState"
{
	"appid"		"22330"
	"name"		"The Elder Scrolls IV: Oblivion Game of the Year Edition Deluxe"
	"StateFlags"		"4"
	"installdir"		"Oblivion"
	"InstalledDepots"
	{
		"22331" { "manifest" "1" "size" "2" }
	}
}
)";
    EXPECT_EQ(InstallDirFromManifest(acf), "Oblivion");
    EXPECT_EQ(InstallDirFromManifest("\"AppState\" { \"name\" \"x\" }"), "");
    EXPECT_EQ(InstallDirFromManifest("\"Other\" { \"installdir\" \"x\" }"), "");
}

}  // namespace
