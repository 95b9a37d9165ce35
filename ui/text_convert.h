#pragma once

#include <QString>
#include <string>

// The presentation hands the window UTF-8; Qt keeps UTF-16.
inline QString QtText(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string CoreText(const QString& text)
{
    return text.toStdString();
}
