#pragma once

#include <optional>
#include <string>

// Reading the Windows registry, for the folders that installers record there.

enum class e_registryRoot { LocalMachine, CurrentUser };

// A string value (REG_SZ or REG_EXPAND_SZ, unexpanded) as UTF-8; key and value names are
// UTF-8 too. Nothing when the key or the value is missing, or is not a string.
std::optional<std::string> ReadRegistryString(e_registryRoot root, const std::string& key, const std::string& valueName);
