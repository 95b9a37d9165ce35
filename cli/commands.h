#pragma once

#include "cli/command.h"

// The commands of quillmere-cli, each defined in its own file.
extern const c_cliCommand kListCommand;
extern const c_cliCommand kUnpackCommand;
extern const c_cliCommand kTexturesCommand;
extern const c_cliCommand kNifsCommand;
extern const c_cliCommand kExtractCommand;
extern const c_cliCommand kInspectCommand;
extern const c_cliCommand kPlacesCommand;
extern const c_cliCommand kPackCommand;
extern const c_cliCommand kGameFolderCommand;
