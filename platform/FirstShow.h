// Start-up timing from outside the process: when the environment variable WENDOLIA_EXIT_AFTER_SHOW
// is set, a window reports its first showing with the line "shown" on standard output and the event
// loop ends. The start-up benchmark times the program and a bare Qt window this way, the same for
// both. Header only, so that the bare window needs nothing of the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace platform {

inline constexpr const char* kExitAfterShowVariable = "WENDOLIA_EXIT_AFTER_SHOW";

namespace first_show_detail {
class Watcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window's first paint goes to the screen in the same pass, before any queued event runs,
    // and it comes only once the window system has exposed the window.
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      watched->removeEventFilter(this);
      QTimer::singleShot(0, qApp, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};
}  // namespace first_show_detail

// Call once the window is shown, before the event loop runs; does nothing unless asked.
inline void ExitAfterFirstShowIfAsked(QWidget* window) {
  if (!window || !std::getenv(kExitAfterShowVariable)) return;
  window->installEventFilter(new first_show_detail::Watcher(window));
}

}  // namespace platform
