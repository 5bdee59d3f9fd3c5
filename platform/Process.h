// Starting other programs (our stand-in for WinExec and the shell's helpers): always with an
// argument list, never through a shell.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The full path of a program found on PATH; "" when there is none.
std::string FindProgram(const std::string& name);

// Runs a program with its arguments and waits for it (at most timeoutMs); output is discarded.
// `environment` adds or replaces variables of the child's environment. Returns the exit code, or
// -1 when it could not be started, was killed or took too long (LastError() holds the code).
int RunProgram(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
               const std::map<std::string, std::string>& environment = {});

// Starts a file as a program without waiting for it, but only when `check` accepts the bytes the
// file holds: the file is opened once, read, checked, made executable and started from that same
// open file, so that nothing can swap it between the check and the start. False (with LastError())
// when the file cannot be read or started; `checked` tells whether the check was reached and passed.
bool StartCheckedProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const std::function<bool(const std::string& bytes)>& check, bool& checked);

}  // namespace platform
