// A UI service for tests: answers message boxes, modal forms, input boxes and file dialogs from
// a script, and records everything it was asked.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Forms.h"

struct ShownMessage {
  std::string text, caption;
  int flags;
};

class ScriptedUi : public platform::UiService {
 public:
  ScriptedUi() { platform::SetUi(this); }
  ~ScriptedUi() override { platform::SetUi(nullptr); }

  // Answers for the next message boxes, in order. When none is queued: IDOK for a box with an OK
  // button, IDNO for a Yes/No box.
  std::deque<int> answers;
  // What to do with the next modal forms (press buttons, fill fields); a form with no action
  // queued is closed at once.
  std::deque<std::function<void(platform::TForm&)>> modalActions;
  std::deque<std::optional<std::string>> inputs;  // InputQuery answers; nullopt = cancelled
  std::deque<std::optional<std::string>> openDialogs, saveDialogs;
  std::deque<std::optional<std::string>> printFileDialogs;  // files of the PDF printer's jobs

  std::vector<ShownMessage> messages;
  std::vector<std::string> modalForms;  // names of forms shown modally
  std::vector<platform::FileDialogOptions> openRequests, saveRequests, printFileRequests;
  std::vector<std::pair<std::string, int>> shellOpened;
  std::vector<std::pair<std::string, std::string>> inputRequests;  // caption, prompt

  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  void RunModal(platform::TForm& form) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  std::optional<std::string> OpenFileDialog(const platform::FileDialogOptions& options) override;
  std::optional<std::string> SaveFileDialog(const platform::FileDialogOptions& options) override;
  std::optional<std::string> PrintToFileDialog(const platform::FileDialogOptions& options) override;
  bool ShellOpen(const std::string& target, int showCommand) override;

  // Texts of the messages shown so far.
  std::vector<std::string> Texts() const;
};
