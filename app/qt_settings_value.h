#pragma once

#include <string>
#include <string_view>

// A value of a settings file that Qt's QSettings wrote (Mod Organizer's ModOrganizer.ini),
// as c_iniText hands it out, decoded the way QSettings reads it: double quotes enclose text
// that keeps its blanks, commas and semicolons; outside them a ';' starts a comment;
// backslash escapes (\\ \" \n \t ..., \x followed by hex digits, \ followed by octal
// digits) stand for one character each; a value written as @ByteArray(...) holds bytes,
// one escape or character each, and those bytes are the text. Other bytes of the file are
// kept as they are. The result is meant to be UTF-8, but a hostile file may break that.
std::string QtSettingsText(std::string_view raw);
