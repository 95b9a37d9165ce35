#pragma once

#include <windows.h>
#include <commctrl.h>

// Owns one object of the system that is not a kernel handle (fonts, bitmaps, image lists,
// menus, device contexts) and frees it with the call that belongs to its kind.
template <typename T, auto Free>
class c_owned {
public:
    explicit c_owned(T made = nullptr) : object(made) {}
    c_owned(const c_owned&) = delete;
    c_owned& operator=(const c_owned&) = delete;
    ~c_owned() { Reset(); }
    T Get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    void Reset(T made = nullptr)
    {
        if (object != nullptr) {
            Free(object);
        }
        object = made;
    }
    // Hands the object to its new owner (a menu set on a window is freed with the window).
    T Release()
    {
        T handed = object;
        object = nullptr;
        return handed;
    }

private:
    T object;
};

using c_font = c_owned<HFONT, DeleteObject>;
using c_bitmap = c_owned<HBITMAP, DeleteObject>;
using c_imageList = c_owned<HIMAGELIST, ImageList_Destroy>;
using c_menu = c_owned<HMENU, DestroyMenu>;
using c_memoryDc = c_owned<HDC, DeleteDC>;

// Selects an object into a device context for as long as it lives.
class c_selection {
public:
    c_selection(HDC dc, HGDIOBJ selected) : context(dc), previous(SelectObject(dc, selected)) {}
    c_selection(const c_selection&) = delete;
    c_selection& operator=(const c_selection&) = delete;
    ~c_selection() { SelectObject(context, previous); }

private:
    HDC context;
    HGDIOBJ previous;
};
