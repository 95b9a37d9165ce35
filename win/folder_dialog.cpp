/*
 * Asks for a folder with the shell's file dialog, switched to picking folders. COM must be
 * initialised on the calling thread, or the dialog cannot be created and the result is nothing, as
 * after Cancel. Small owner types hold the interfaces and the path text, so the early returns
 * release them too.
 */
#include "win/folder_dialog.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "support/wide_text.h"

namespace {

// Releases a COM interface when it goes.
template <typename T>
class c_com {
public:
    c_com() = default;
    // A copy would release the same reference twice.
    c_com(const c_com&) = delete;
    c_com& operator=(const c_com&) = delete;
    ~c_com()
    {
        if (object != nullptr) {
            object->Release();
        }
    }
    T* operator->() const { return object; }
    // For calls that store a new interface; one already held would be overwritten without a
    // release.
    T** Out() { return &object; }
    explicit operator bool() const { return object != nullptr; }

private:
    T* object = nullptr;
};

// Frees text the shell allocated.
struct c_shellText {
    wchar_t* text = nullptr;
    c_shellText() = default;
    c_shellText(const c_shellText&) = delete;
    c_shellText& operator=(const c_shellText&) = delete;
    // CoTaskMemFree accepts null, so no check is needed.
    ~c_shellText() { CoTaskMemFree(text); }
};

}  // namespace

std::optional<std::string> ChooseFolderDialog(HWND owner, const std::string& title, const std::string& startFolder)
{
    c_com<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Out())))) {
        return std::nullopt;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Adds to the dialog's default options; FOS_FORCEFILESYSTEM limits the choice to items with
    // the file system path asked for below.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(WideFromUtf8(title).c_str());
    c_com<IShellItem> start;
    if (!startFolder.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(WideFromUtf8(startFolder).c_str(), nullptr, IID_PPV_ARGS(start.Out())))) {
        dialog->SetFolder(start.operator->());
    }
    c_com<IShellItem> chosen;
    // Show also reports Cancel as a failure.
    if (FAILED(dialog->Show(owner)) || FAILED(dialog->GetResult(chosen.Out()))) {
        return std::nullopt;
    }
    c_shellText path;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path.text)) || path.text == nullptr) {
        return std::nullopt;
    }
    return Utf8FromWide(path.text);
}
