#include "win/dialog_template.h"

#include "support/wide_text.h"

namespace {

void Append(std::vector<WORD>& words, DWORD value)
{
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

}  // namespace

c_dialogTemplate::c_dialogTemplate(const std::string& caption, short width, short height)
{
    Append(words, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT | DS_CENTER);
    Append(words, 0);  // extended style
    words.push_back(0);  // items, counted as they are added
    for (const short value : {short{0}, short{0}, width, height}) {
        words.push_back(static_cast<WORD>(value));
    }
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    AddText(caption);
    words.push_back(8);  // the font's point size, then its name
    AddText("MS Shell Dlg");
}

void c_dialogTemplate::AlignToDword()
{
    if (words.size() % 2 != 0) {
        words.push_back(0);
    }
}

void c_dialogTemplate::AddText(const std::string& text)
{
    const std::wstring wide = WideFromUtf8(text);
    words.insert(words.end(), wide.begin(), wide.end());
    words.push_back(0);
}

void c_dialogTemplate::Add(c_class kind, DWORD style, short x, short y, short width, short height, int id, const std::string& text)
{
    AlignToDword();
    Append(words, WS_CHILD | WS_VISIBLE | style);
    Append(words, 0);
    for (const short value : {x, y, width, height}) {
        words.push_back(static_cast<WORD>(value));
    }
    words.push_back(static_cast<WORD>(id));
    words.push_back(0xFFFF);
    words.push_back(kind);
    AddText(text);
    words.push_back(0);  // no creation data
    ++words[4];  // the item count of the header (style and extended style come first)
}
