#include <gtest/gtest.h>

#include <string>

#include "support/ob_string.h"

TEST(ObString, FormatKeepsTextsUpToTheLimitAndEmptiesLongerOnes)
{
    CObString text("before");
    text.Format("%s", std::string(4000, 'x').c_str());
    EXPECT_EQ(text.GetLength(), 4000);

    text.Format("%s", std::string(4001, 'x').c_str());
    EXPECT_TRUE(text.IsEmpty());

    text.Assign("before");
    text.Format("%s", "");
    EXPECT_TRUE(text.IsEmpty());

    text.Format("%d-%s", 7, "seven");
    EXPECT_STREQ(text.c_str(), "7-seven");
}

TEST(ObString, NullTextsEmptyOrAppendNothing)
{
    CObString text("abc");
    text.Append(static_cast<const char*>(nullptr));
    text.Append("def", 0);
    EXPECT_STREQ(text.c_str(), "abc");

    text.Assign(static_cast<const char*>(nullptr));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(text.c_str(), "");
}

TEST(ObString, AppendsBytesTextsStringsAndCharacters)
{
    CObString text;
    text.Append("a\0b", 3);
    text.Append("cd");
    text.Append(CObString("e"));
    text.Append('f');
    EXPECT_EQ(text.str(), std::string("a\0bcdef", 7));

    text.SetLength(2);
    EXPECT_EQ(text.str(), std::string("a\0", 2));
}
