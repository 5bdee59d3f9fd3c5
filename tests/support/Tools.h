// The programs the tests run beside the program under test (the CUPS scheduler and its
// administration tools, poppler's PDF readers, the X server and its tools), found where Debian
// installs them whoever runs the tests: a user's PATH leaves out the administrators' folders
// (/usr/sbin, /sbin), where lpadmin and cupsd live.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <string>

// The tool's full path: the first of the PATH's folders and then /usr/local/sbin, /usr/sbin and
// /sbin that holds it. "" when it is nowhere.
std::string FindTool(const std::string& name);

// Why a test cannot run here: the first of the tools that is not installed, named; "" when all are.
std::string MissingTool(std::initializer_list<const char*> names);
// The same for poppler's PDF readers, which the print tests read their PDF files with.
std::string MissingPdfReader();

// Runs a tool with an argument list and `seconds` to end. Success when it ran and ended with 0; a
// failure names the tool and says what went wrong (missing, did not start, did not end, crashed, or
// its exit code) with everything it printed. Its standard output goes to *output, and its error
// output too where `mergeErrors`.
::testing::AssertionResult RunTool(const std::string& name, const QStringList& arguments, std::string* output,
                                   bool mergeErrors = false, int seconds = 60);

// What a tool printed on its standard output; where it is missing or fails, the running test fails
// with what RunTool says.
std::string ToolOutput(const std::string& name, const QStringList& arguments);

// One field of pdfinfo's report on a PDF file ("Pages", "Page size"), without the padding.
std::string PdfInfo(const std::string& file, const std::string& field);
