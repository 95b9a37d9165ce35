#pragma once

#include <QString>
#include <string>

// The core keeps texts as bytes: UTF-8 for file names and the program's own texts,
// Windows-1252 for names read from archives and meshes.

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString FromCoreText(const std::string& text);
// Names as archives and meshes store them.
QString FromWindows1252(const std::string& text);
std::string ToCoreText(const QString& text);
