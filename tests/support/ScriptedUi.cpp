/*
 * Each override records the request first, then pops the next scripted answer from the front of
 * its deque, falling back to a fixed answer when the deque is empty.
 */
#include "ScriptedUi.h"

using namespace platform;

int ScriptedUi::MessageBox(const std::string& text, const std::string& caption, int flags) {
  messages.push_back({text, caption, flags});
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  // The low four bits select the button set. Only MB_YESNO defaults to IDNO; every other set,
  // Yes/No/Cancel included, gets IDOK.
  return (flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
}

void ScriptedUi::RunModal(TForm& form) {
  modalForms.push_back(form.Name());
  if (!modalActions.empty()) {
    // The action is popped before it runs, so it can queue further actions for nested modal forms.
    auto action = std::move(modalActions.front());
    modalActions.pop_front();
    SafeCall([&] { action(form); });
  }
  // A form the action left without a result counts as cancelled.
  if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
}

bool ScriptedUi::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  inputRequests.emplace_back(caption, prompt);
  if (inputs.empty()) return false;
  auto answer = inputs.front();
  inputs.pop_front();
  // An empty queue or a queued nullopt both report cancel and leave value untouched.
  if (!answer) return false;
  value = *answer;
  return true;
}

std::optional<std::string> ScriptedUi::OpenFileDialog(const FileDialogOptions& options) {
  openRequests.push_back(options);
  // No scripted answer means a cancelled dialog.
  if (openDialogs.empty()) return std::nullopt;
  auto a = openDialogs.front();
  openDialogs.pop_front();
  return a;
}

std::optional<std::string> ScriptedUi::SaveFileDialog(const FileDialogOptions& options) {
  saveRequests.push_back(options);
  if (saveDialogs.empty()) return std::nullopt;
  auto a = saveDialogs.front();
  saveDialogs.pop_front();
  return a;
}

std::optional<std::string> ScriptedUi::PrintToFileDialog(const FileDialogOptions& options) {
  printFileRequests.push_back(options);
  if (printFileDialogs.empty()) return std::nullopt;
  auto a = printFileDialogs.front();
  printFileDialogs.pop_front();
  return a;
}

bool ScriptedUi::ShellOpen(const std::string& target, int showCommand) {
  shellOpened.emplace_back(target, showCommand);
  // Always reports success; the target is only recorded.
  return true;
}

std::vector<std::string> ScriptedUi::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}
