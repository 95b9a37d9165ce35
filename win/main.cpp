// quillmere.exe: the program's window on Windows.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "present/main_presenter.h"
#include "win/main_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The folder dialog is a COM object that wants a single-threaded apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    // The default placement is taken from the primary monitor's area without the task bar.
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    LoadProgramSettings(workArea.right - workArea.left, workArea.bottom - workArea.top);
    int exitCode = 0;
    {
        c_mainWindow window;
        exitCode = window.Run();
    }
    SaveProgramSettings();
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return exitCode;
}
