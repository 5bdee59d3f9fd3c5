/*
 * Finds and runs the helper programs the tests use, and turns each failure into a gtest assertion
 * result that names the command and carries everything it printed. Every function goes through
 * FindTool for the path. RunTool starts a tool, waits for it and reports on it. ToolOutput and
 * PdfInfo build on RunTool to hand a test plain text.
 */
#include "Tools.h"

#include <QProcess>
#include <QStandardPaths>

std::string FindTool(const std::string& name) {
  const QString tool = QString::fromStdString(name);
  QString found = QStandardPaths::findExecutable(tool);
  // The second search looks only in the listed folders and ignores PATH, so an administrators'
  // tool is still found for a user whose PATH lacks them.
  if (found.isEmpty()) found = QStandardPaths::findExecutable(tool, {"/usr/local/sbin", "/usr/sbin", "/sbin"});
  return found.toStdString();
}

std::string MissingTool(std::initializer_list<const char*> names) {
  // Stops at the first missing name. With pdfinfo and pdftotext both absent, only pdfinfo is
  // reported.
  for (const char* name : names)
    if (FindTool(name).empty()) return std::string(name) + " is not installed here (scripts/setup.sh installs it)";
  return "";
}

std::string MissingPdfReader() { return MissingTool({"pdfinfo", "pdftotext", "pdftoppm"}); }

::testing::AssertionResult RunTool(const std::string& name, const QStringList& arguments, std::string* output,
                                   bool mergeErrors, int seconds) {
  const std::string path = FindTool(name);
  if (path.empty()) return ::testing::AssertionFailure() << MissingTool({name.c_str()});
  QProcess tool;
  if (mergeErrors) tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QString::fromStdString(path), arguments);
  // Qt waits take milliseconds, so the default 60 seconds becomes 60000.
  if (!tool.waitForStarted(seconds * 1000))
    return ::testing::AssertionFailure() << path << " did not start: " << tool.errorString().toStdString();
  const bool ended = tool.waitForFinished(seconds * 1000);
  // A tool that overran is killed and given five more seconds to end, so its output can still be
  // read before the report.
  if (!ended) {
    tool.kill();
    tool.waitForFinished(5000);
  }
  const std::string out = tool.readAllStandardOutput().toStdString();
  // With merged channels the error output already arrived through standard output, so it is not
  // read a second time.
  const std::string errors = mergeErrors ? std::string() : tool.readAllStandardError().toStdString();
  // The output is handed back before any check, so a caller also gets what a failing tool printed.
  if (output) *output = out;
  // The command line exists only for messages: the path and the arguments joined by single spaces.
  const std::string command = (QStringList{QString::fromStdString(path)} + arguments).join(' ').toStdString();
  if (!ended)
    return ::testing::AssertionFailure() << command << " did not end within " << seconds << " s; it printed:\n"
                                         << out << errors;
  // The overrun is reported first, so a tool killed above is reported as too slow rather than as
  // crashed.
  if (tool.exitStatus() != QProcess::NormalExit)
    return ::testing::AssertionFailure() << command << " crashed; it printed:\n" << out << errors;
  if (tool.exitCode() != 0)
    return ::testing::AssertionFailure() << command << " ended with " << tool.exitCode() << "; it printed:\n"
                                         << out << errors;
  return ::testing::AssertionSuccess();
}

std::string ToolOutput(const std::string& name, const QStringList& arguments) {
  std::string output;
  // EXPECT rather than ASSERT: the test records the failure and goes on with whatever output there
  // was, possibly empty.
  EXPECT_TRUE(RunTool(name, arguments, &output));
  return output;
}

std::string PdfInfo(const std::string& file, const std::string& field) {
  const std::string info = ToolOutput("pdfinfo", {QString::fromStdString(file)});
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return "";
  // The value starts after the colon and its padding and runs to the end of that line. For
  // example, "Pages:          2" gives "2".
  const auto start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}
