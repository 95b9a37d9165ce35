#pragma once

#include <memory>
#include <string>

class CmainFrm;

// Start-up and shutdown of the desktop program. The Qt application object exists
// before and after; InitInstance may run again after ExitInstance.
class CmainApp {
public:
    CmainApp();
    ~CmainApp();

    // Settings, window, working folders, game folder, list, texts, show, tree.
    // False when the program is to end at once.
    bool InitInstance();
    // Saves the settings and lets the window go; returns exitCode.
    int ExitInstance(int exitCode);

    CmainFrm* Frame() const { return frame.get(); }

private:
    void PrepareMainWindow();
    // Runs at the first idle moment after start-up.
    void OnIdle();

    std::unique_ptr<CmainFrm> frame;
    int dataNotEmpty = 0;
    std::string dataNotEmptyText;
};
