// One whole program for the fuzz targets that go through the forms: temporary data and program
// folders with the factory files, the scripted UI, the application object and every form, made
// once per process. Rewrites skip the flush to the disk, which only costs time here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScriptedUi.h"

namespace fuzz {

// Starts the program once (the start-up sequence included); later calls only tidy up after the
// previous input: shown messages are forgotten and the log is dropped.
ScriptedUi& Program();
std::string DataPath(const std::string& name);
std::string ProgramPath(const std::string& name);
// Writes a fuzz input to a file as it is (not through the program's writers).
void PutFile(const std::string& path, std::string_view bytes);
std::string GetFile(const std::string& path);
std::string_view Bytes(const uint8_t* data, size_t size);

// Stops the fuzzer with a crash, so that the input is kept as a finding.
[[noreturn]] void Broken(const char* what);

}  // namespace fuzz
