#pragma once

#include <string>
#include <vector>

#include <windows.h>

// A dialog template built in memory, in dialog units, with the shell's dialog font: the
// program's boxes need no resource script, and a test finds them by caption as any other.
class c_dialogTemplate {
public:
    // The system's control classes, by the numbers templates use for them.
    enum c_class : WORD { button = 0x0080, edit = 0x0081, staticText = 0x0082, listBox = 0x0083 };

    c_dialogTemplate(const std::string& caption, short width, short height);
    void Add(c_class kind, DWORD style, short x, short y, short width, short height, int id, const std::string& text = {});
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }

private:
    void AlignToDword();
    void AddText(const std::string& text);

    std::vector<WORD> words;
};
