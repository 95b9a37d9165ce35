#include <cstdio>

#include "app/app_state.h"
#include "browse/nif_list.h"
#include "cli/command.h"
#include "cli/console_window.h"
#include "cli/nif_list_input.h"

namespace {

int RunNifs(const std::vector<std::string>& args);

const c_cliCommand nifsCommand{"nifs", "PATH ...", RunNifs};
const c_cliCommandRegistration registration(nifsCommand);

int RunNifs(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return UsageError(nifsCommand);
    }
    c_consoleWindow console(false);
    c_nifList list;
    c_appState.mainFrm = &console;
    c_appState.mainView = &list;
    ReadNifFilesForPaths(args);
    c_appState.mainView = nullptr;
    c_appState.mainFrm = nullptr;
    for (int row = 0; row < list.RowCount(); ++row) {
        std::printf("%s\t%s\n", list.Text(row, 0).c_str(), list.Text(row, 1).c_str());
    }
    return 0;
}

}  // namespace
