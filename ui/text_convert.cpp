/*
 * Turns the core's byte strings into Qt's UTF-16 and back. Text that is not valid UTF-8 is read as
 * Windows-1252 instead, and ToCoreText writes UTF-8 either way.
 */
#include "ui/text_convert.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five unassigned codes
// keep their Latin-1 control characters.
constexpr std::array<char16_t, 32> c_windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString FromWindows1252(const std::string& text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        // char may be signed: without the cast, codes from 0x80 up could be negative and miss the
        // table's range.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            // Byte 0x93 gives entry 19, the opening quote 0x201C.
            result.append(QChar(c_windows1252High[byte - 0x80]));
        } else {
            result.append(QChar(static_cast<char16_t>(byte)));
        }
    }
    return result;
}

QString FromCoreText(const std::string& text)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decoder.hasError()) {
        return FromWindows1252(text);
    }
    return result;
}

std::string ToCoreText(const QString& text)
{
    return text.toStdString();
}
