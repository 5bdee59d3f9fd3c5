// The application object, components and the UI service: the part of the forms library the rest of
// the program stands on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// A named component. Its owner keeps it in creation order and destroys it.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner, std::string name = {});
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  TComponent* Owner() const { return owner_; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  // Looks a component up by name, ignoring the letter case; nullptr when none bears it.
  TComponent* FindComponent(std::string_view name) const;

 protected:
  // Destroys the owned components, newest first (a derived destructor calls it before it tears
  // down what they stand on).
  void DestroyComponents();

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  // Names looked up ignoring the case of a to z.
  struct NameHash {
    size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
  // The components by name, the first of each name, made when first looked in: a form's loading
  // and drawing look up some thousand names.
  mutable std::unordered_map<std::string_view, TComponent*, NameHash, NameEqual> byName_;
  mutable bool indexed_ = false;
};

// Message box flags and answers, as Windows numbers them.
enum : int {
  MB_OK = 0,
  MB_OKCANCEL = 1,
  MB_YESNOCANCEL = 3,
  MB_YESNO = 4,
  MB_ICONSTOP = 16,
  MB_ICONQUESTION = 32,
  MB_ICONWARNING = 48,
  MB_ICONINFORMATION = 64,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum : int { SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3 };

class TForm;

struct FileDialogOptions {
  std::string filter;      // "Wendolia|*.wdl"
  std::string defaultExt;  // appended to a name typed without an extension
  std::string fileName;    // proposed name
  std::string title;
};

// Everything that waits for the user goes through this service: the program shows real dialogs,
// tests answer from a script and look at what was asked.
class UiService {
 public:
  virtual ~UiService() = default;
  virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
  // Runs a form modally (its OnShow has run); returns when the form has closed.
  virtual void RunModal(TForm& form) = 0;
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
  virtual std::optional<std::string> OpenFileDialog(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogOptions& options) = 0;
  // Asks where a print to file (the PDF printer) goes; nullopt when the user cancelled. A service
  // that cannot ask prints nothing to a file.
  virtual std::optional<std::string> PrintToFileDialog(const FileDialogOptions& options) {
    (void)options;
    return std::nullopt;
  }
  // Opens a file or a web address with the desktop's default handler; the target is passed as one
  // argument, never through a shell.
  virtual bool ShellOpen(const std::string& target, int showCommand) = 0;
};

UiService& Ui();
// Installs a service (the caller keeps ownership); nullptr restores the real one.
void SetUi(UiService* service);

// Runs an event handler; an exception that escapes it is shown and the program goes on.
void SafeCall(const std::function<void()>& handler);
// Shows an exception's message as the library's standard exception display does.
void ShowException(const std::string& message);

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Makes the library's own dialogs and buttons (file dialogs, input boxes) speak Polish.
  void Initialize();
  std::string Title;

  // Creates a form owned by the application; the first one created becomes the main form.
  template <typename T>
  void CreateForm(T*& global) {
    global = new T(this);
    RegisterForm(global);
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until the main form closes.
  void Run();
  // Ends the message loop (or makes Run return at once when it has not started).
  void Terminate();
  bool Terminated() const { return terminated_; }
  bool Running() const { return running_; }
  // Dispatches pending events (tests and long operations).
  void ProcessMessages();
  std::string ExeName() const;

 private:
  void RegisterForm(TForm* form);

  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool running_ = false;
};

// The one application object; null before it is created.
extern TApplication* Application;

}  // namespace platform
