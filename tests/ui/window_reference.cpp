// The Linux window's own output on a game Data folder, for comparison with the Windows
// window's: the real Qt window, offscreen, in a program folder of its own whose settings
// name the game's Data folder, with the first start's settings. Read Nif-File on the Data
// folder (Yes), Extract (Yes), the error list closed, then the window closed; the working
// Data folder is left beside the program.
//
//   quillmere-window-reference PROGRAM_FOLDER GAME_DATA
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/program_path.h"
#include "present/commands.h"
#include "ui/main_app.h"
#include "ui/main_frm.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillmere-window-reference PROGRAM_FOLDER GAME_DATA\n");
        return 2;
    }
    QApplication application(argc, argv);
    const std::string folder = argv[1];
    std::string game = argv[2];
    if (!game.empty() && game.back() != '/') {
        game += '/';
    }
    std::ofstream(folder + "/quillmere.ini") << "[Quillmere]\nOblivionData=" << game << "\n";
    SetProgramPath(folder + "/quillmere");
    int errors = 0;
    c_qtDialogs::standIns.question = [](const std::string&, const std::string&) { return true; };
    c_qtDialogs::standIns.errorBox = [&errors](const std::string& text, const std::string&) {
        std::fprintf(stderr, "quillmere-window-reference: error box: %s\n", text.c_str());
        ++errors;
    };
    c_qtDialogs::standIns.infoBox = [](const std::string&) {};
    // The error list is a modal box of its own: closed as soon as it shows.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    closer.start(20);

    CmainApp program;
    program.InitInstance();
    QApplication::processEvents();
    CmainFrm& frame = *program.Frame();
    const bool read = frame.RunCommand(cmdReadNifFiles);
    const bool extracted = frame.RunCommand(cmdExtractTextures);
    frame.close();
    QApplication::processEvents();
    program.ExitInstance(0);
    if (!read || !extracted || errors != 0) {
        std::fprintf(stderr, "quillmere-window-reference: Read Nif-File %s, Extract %s\n", read ? "ran" : "did not run",
                     extracted ? "ran" : "did not run");
        return 1;
    }
    return 0;
}
