// Where the program's folders are: the user's data home (XDG) and the executable's folder.
#pragma once

#include <string>

namespace platform {

// $XDG_DATA_HOME, else ~/.local/share; created with its parents when missing. "" when it can be
// neither named nor created (LastError() holds errno).
std::string LocalAppDataFolder();
// Full path of the running executable (tests may override it).
std::string ExecutablePath();
void SetExecutablePathForTesting(const std::string& path);

}  // namespace platform
