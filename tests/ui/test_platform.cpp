/*
 * Runs a test object's slots in a QApplication whose platform, screen and language are fixed
 * beforehand through environment variables and a temporary screen file.
 */
#include "tests/ui/test_platform.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

int RunUiTests(int argc, char** argv, QObject& tests)
{
    // One file per process: test programs that run side by side would read each other's
    // half-written file.
    const std::string screens =
        (std::filesystem::temp_directory_path() / ("quillmere-ui-test-screen-" + std::to_string(::getpid()) + ".json"))
            .string();
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before Qt reads it.
    std::ofstream(screens) << R"({"screens":[{"name":"Screen","x":0,"y":0,"width":1920,"height":1050,)"
                           << R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    // Each of these would take precedence over LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LC_COLLATE", "LANGUAGE"}) {
        ::unsetenv(variable);
    }
    // The constructor loads the platform plugin, so the environment must be complete by here.
    QApplication application(argc, argv);
    const int result = QTest::qExec(&tests, argc, argv);
    std::filesystem::remove(screens);
    return result;
}
