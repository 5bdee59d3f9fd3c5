/*
 * Implements the component tree, the switchable UI service and the application object. Each
 * component adds itself to its owner on construction and takes itself out on destruction, which
 * keeps the owner's list and its name index in step. Ui() returns the service installed by SetUi,
 * or else one real Qt service made on first use. TApplication takes the first form created as the
 * main form, and Run shows it and runs the Qt event loop.
 */
#include "platform/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <exception>

#include "platform/FirstShow.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

namespace platform {

TApplication* Application = nullptr;

namespace {
// Folds only a to z, the same letters NameHash folds, so two names equal here always hash alike.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

UiService* g_ui = nullptr;
}  // namespace

UiService* CreateQtUiService();  // QtUi.cpp

UiService& Ui() {
  if (!g_ui) {
    // This service is made once, on the first call with no service installed, and kept for the
    // program's life; SetUi(nullptr) falls back to it.
    static UiService* real = CreateQtUiService();
    return *real;
  }
  return *g_ui;
}

void SetUi(UiService* service) { g_ui = service; }

TComponent::TComponent(TComponent* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
  // Each delete shrinks the list through Remove, so the loop ends once the last child has gone.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    delete last;  // its destructor removes it from this list
  }
}

size_t TComponent::NameHash::operator()(std::string_view name) const {
  // FNV-1a over the upper-cased name; "ok" and "OK" both hash the bytes 'O' and 'K' and land in
  // the same bucket.
  size_t h = 14695981039346656037ull;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return h;
}

bool TComponent::NameEqual::operator()(std::string_view a, std::string_view b) const { return EqualIgnoringCase(a, b); }

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  // A later component of a name already there is never the one found.
  if (indexed_ && !component->Name().empty()) byName_.emplace(component->Name(), component);
}

void TComponent::Remove(TComponent* component) {
  // Searching from the newest end finds the child that DestroyComponents is deleting at the first
  // step.
  auto it = std::find(components_.rbegin(), components_.rend(), component);
  if (it != components_.rend()) components_.erase(std::next(it).base());
  // Another component may bear the same name: the index is made anew when next needed.
  if (indexed_) {
    indexed_ = false;
    byName_.clear();
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  // The keys are views of the components' own name strings and stay valid while those components
  // stay in the list; Remove drops the whole index before a component goes.
  if (!indexed_) {
    for (TComponent* c : components_)
      if (!c->Name().empty()) byName_.emplace(c->Name(), c);
    indexed_ = true;
  }
  const auto found = byName_.find(name);
  return found != byName_.end() ? found->second : nullptr;
}

void ShowException(const std::string& message) {
  const std::string caption = Application ? Application->Title : std::string();
  Ui().MessageBox(message, caption, MB_OK | MB_ICONSTOP);
}

void SafeCall(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("");
  }
}

TApplication::TApplication() : TComponent(nullptr, "Application") { Application = this; }

TApplication::~TApplication() {
  // Forms go in reverse order of creation, the main form last.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  static QTranslator* translator = nullptr;
  // The locale is set on every call, but the translator at most once and only after a Qt
  // application exists; a failed load leaves it uninstalled and is never retried.
  if (translator || !QCoreApplication::instance()) return;
  translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}

void TApplication::RegisterForm(TForm* form) {
  if (!mainForm_) mainForm_ = form;
}

void TApplication::Run() {
  // If Terminate was called before Run, or no form was ever created, Run returns without showing
  // anything.
  if (terminated_ || !mainForm_) return;
  running_ = true;
  mainForm_->Show();
  ExitAfterFirstShowIfAsked(mainForm_->Widget());
  // The event loop is skipped when the first show already terminated the program or left the main
  // form hidden.
  if (!terminated_ && mainForm_->Visible()) QApplication::exec();
  running_ = false;
}

void TApplication::Terminate() {
  terminated_ = true;
  // Before the loop starts only the flag is set, and Run checks that flag.
  if (running_) QApplication::quit();
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

std::string TApplication::ExeName() const { return ExecutablePath(); }

}  // namespace platform
