#include <gtest/gtest.h>

#include <string>

#include "app/ini_text.h"

namespace {

TEST(IniText, ReadsLikeWindowsProfileFiles)
{
    const c_iniText ini(
        "; comment=1\r\n"
        "[Other]\r\n"
        "FlagTxtr=9\r\n"
        "  [ quillmere ]  \r\n"
        "  flagtxtr =  0 ; not a comment \r\n"
        "Path=/a b/c=d/\r\n"
        "  Indented=5\r\n"
        "FlagTxtr=7\r\n"
        "[QUILLMERE]\r\n"
        "Late=3\r\n");
    EXPECT_EQ(ini.Value("Quillmere", "FLAGTXTR"), "0 ; not a comment") << "the first key of the first section counts";
    EXPECT_EQ(ini.Value("Quillmere", "path"), "/a b/c=d/");
    EXPECT_EQ(ini.Value("Quillmere", "Indented"), "5");
    EXPECT_EQ(ini.Value("Quillmere", "Late"), std::nullopt) << "only the first section of a name is read";
    EXPECT_EQ(ini.Value("Other", "FlagTxtr"), "9");
    EXPECT_EQ(ini.Value("Quillmere", "; comment"), std::nullopt);
    EXPECT_EQ(ini.Value("Missing", "FlagTxtr"), std::nullopt);
}

TEST(IniText, ChangesOnlyTheLineOfTheKey)
{
    c_iniText ini("; keep me\n[Quillmere]\nsplitter=1\n\n[Other]\nx=1\n");
    ini.SetValue("QUILLMERE", "Splitter", "360");
    ini.SetValue("Quillmere", "DirMesh", "1");
    ini.SetValue("New", "Key", "a\nInjected=1");
    EXPECT_EQ(ini.Text(),
              "; keep me\n[Quillmere]\nsplitter=360\nDirMesh=1\n\n[Other]\nx=1\n\n[New]\nKey=a\n");
}

TEST(IniText, LongLinesStayWhole)
{
    const std::string value(3000, 'p');
    c_iniText ini("");
    ini.SetValue("Quillmere", "OblivionData", value);
    EXPECT_EQ(c_iniText(ini.Text()).Value("Quillmere", "OblivionData"), value);
}

}  // namespace
