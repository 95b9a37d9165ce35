#include "ui/main_app.h"

#include <QGuiApplication>
#include <QScreen>

#include "present/main_presenter.h"
#include "ui/main_frm.h"

// The program's icon is compiled into the library; its resources are registered by
// hand, from the global namespace, as Qt requires.
static void RegisterResources()
{
    Q_INIT_RESOURCE(quillmere);
}

CmainApp::CmainApp() = default;

CmainApp::~CmainApp() = default;

bool CmainApp::InitInstance()
{
    RegisterResources();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    LoadProgramSettings(screen.width(), screen.height());
    frame = std::make_unique<CmainFrm>();
    frame->Start();
    return true;
}

int CmainApp::ExitInstance(int exitCode)
{
    SaveProgramSettings();
    frame.reset();
    return exitCode;
}
