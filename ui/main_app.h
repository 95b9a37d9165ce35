#pragma once

#include <memory>

class CmainFrm;

// Start-up and shutdown of the desktop program. The Qt application object exists
// before and after; InitInstance may run again after ExitInstance.
class CmainApp {
public:
    CmainApp();
    ~CmainApp();

    // Settings, window, and the presentation's start-up. False when the program is to end
    // at once.
    bool InitInstance();
    // Saves the settings and lets the window go; returns exitCode.
    int ExitInstance(int exitCode);

    CmainFrm* Frame() const { return frame.get(); }

private:
    std::unique_ptr<CmainFrm> frame;
};
