#include "win/tree_icons.h"

#include <shellapi.h>

namespace {

// The icon the shell shows for a name of this kind; the name need not exist.
int IconIndex(const wchar_t* name, DWORD attributes, UINT extra, HIMAGELIST& list)
{
    SHFILEINFOW info{};
    const DWORD_PTR found = SHGetFileInfoW(name, attributes, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | extra);
    if (found != 0 && list == nullptr) {
        list = reinterpret_cast<HIMAGELIST>(found);
    }
    return found != 0 ? info.iIcon : 0;
}

}  // namespace

c_treeIcons::c_treeIcons()
{
    // A drive's icon comes from a real drive, the system's; the others from made-up names.
    wchar_t systemDrive[MAX_PATH] = L"C:\\";
    if (GetWindowsDirectoryW(systemDrive, MAX_PATH) >= 3) {
        systemDrive[3] = L'\0';
    }
    constexpr UINT kByName = SHGFI_USEFILEATTRIBUTES;
    indices[static_cast<std::size_t>(c_nodeIcon::drive)] = IconIndex(systemDrive, 0, 0, list);
    indices[static_cast<std::size_t>(c_nodeIcon::folderClosed)] = IconIndex(L"folder", FILE_ATTRIBUTE_DIRECTORY, kByName, list);
    indices[static_cast<std::size_t>(c_nodeIcon::folderOpen)] =
        IconIndex(L"folder", FILE_ATTRIBUTE_DIRECTORY, kByName | SHGFI_OPENICON, list);
    indices[static_cast<std::size_t>(c_nodeIcon::nif)] = IconIndex(L"mesh.nif", FILE_ATTRIBUTE_NORMAL, kByName, list);
}
