// The program's start: the form creation order and the start-up steps, shared by main() and tests.
#pragma once

#include <string>

// Creates the application object and the 26 forms, in the program's fixed order.
void vFunUtworzFormularze();
// Opens the data file named on the command line (longer than five characters and existing).
void vFunOtworzZLiniiPolecen(const std::string& strLiniaPolecen);
// The whole program after the Qt application exists; returns 0.
int WinMain(const std::string& strLiniaPolecen);
// The arguments after the program name joined with single blanks.
std::string JoinArguments(int argc, char** argv);
