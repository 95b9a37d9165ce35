#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/wine_prefix.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WinePrefix, DecodesRegistryEscapes)
{
    struct c_case {
        const char* escaped;
        const char* decoded;
    } cases[] = {
        {"C:\\\\Games\\\\Oblivion\\\\", "C:\\Games\\Oblivion\\"},
        {"say \\\"hi\\\"", "say \"hi\""},
        {"Spi\\xe9le", "Spiéle"},
        {"\\x00e9a", "éa"},
        {"\\x20ac", "€"},
        {"\\xd83d\\xde00", "😀"},
        {"tab\\tnew\\nline", "tab\tnew\nline"},
        {"\\101\\0102", "A\b2"},
        {"trailing\\", "trailing\\"},
    };
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(DecodeRegistryString(c.escaped), c.decoded);
    }
}

const char* const kSystemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Bethesda Softworks\\Other] 1700000000
"Installed Path"="C:\\Wrong\\"

[Software\\Wow6432Node\\bethesda softworks\\oblivion] 1700000001
#time=1d9a6b2c3e4f5a6
"Installed Path"="C:\\Program Files (x86)\\Bethesda Softworks\\Oblivion\\"
"Installed Size"=dword:00000001
"Lang"=str(2):"ENG"

[Software\\Wine] 1700000002
"Installed Path"="C:\\Also wrong\\"
)";

TEST(WinePrefix, FindsTheInstalledPathUnderEitherKey)
{
    EXPECT_EQ(InstalledPathFromRegistry(kSystemReg), "C:\\Program Files (x86)\\Bethesda Softworks\\Oblivion\\");
    EXPECT_EQ(RegistryString(kSystemReg, "Software\\Wow6432Node\\Bethesda Softworks\\Oblivion", "lang"), "ENG");
    EXPECT_EQ(RegistryString(kSystemReg, "Software\\Wow6432Node\\Bethesda Softworks\\Oblivion", "Installed Size"), std::nullopt);
    EXPECT_EQ(InstalledPathFromRegistry("[Software\\\\Bethesda Softworks\\\\Oblivion] 1\r\n\"Installed Path\"=\"D:\\\\G\"\r\n"), "D:\\G");
    EXPECT_EQ(InstalledPathFromRegistry("[Software\\\\Bethesda Softworks\\\\Oblivion\n\"Installed Path\"=\"x"), std::nullopt);
}

TEST(WinePrefix, MapsDrivesThroughTheDeviceLinksIgnoringCase)
{
    c_tempFolder temp;
    const std::string prefix = temp.MakeFolder("pfx");
    temp.MakeFolder("pfx/drive_c/Games/OBLIVION");
    temp.MakeFolder("elsewhere/Oblivion");

    // No dosdevices yet: c: falls back to drive_c, other drives are unknown.
    EXPECT_EQ(MapWindowsPath(prefix, "c:\\games\\oblivion\\"), temp / "pfx/drive_c/Games/OBLIVION");
    EXPECT_EQ(MapWindowsPath(prefix, "D:\\Oblivion"), "");

    temp.MakeFolder("pfx/dosdevices");
    fs::create_directory_symlink("../drive_c", temp / "pfx/dosdevices/c:");
    fs::create_directory_symlink(temp / "elsewhere", temp / "pfx/dosdevices/d:");
    EXPECT_EQ(MapWindowsPath(prefix, "C:\\Games\\Oblivion"), temp / "pfx/drive_c/Games/OBLIVION");
    EXPECT_EQ(MapWindowsPath(prefix, "D:/oblivion"), temp / "elsewhere/Oblivion");
    EXPECT_EQ(MapWindowsPath(prefix, "C:\\Games\\Missing"), "");
    EXPECT_EQ(MapWindowsPath(prefix, "C:\\Games\\..\\Games"), "");
    EXPECT_EQ(MapWindowsPath(prefix, "\\\\server\\share"), "");
}

}  // namespace
