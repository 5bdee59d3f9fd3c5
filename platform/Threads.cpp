/*
 * Hands work to a detached std::thread, or queues it on the Qt application object with a queued
 * connection so it runs in the GUI thread's event loop through SafeCall; with no application
 * object the work is dropped.
 */
#include "platform/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <thread>

#include "platform/Application.h"

namespace platform {

void StartThread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

void PostToGui(std::function<void()> work) {
  auto* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app, [w = std::move(work)] { SafeCall(w); }, Qt::QueuedConnection);
}

void PostToGui(std::weak_ptr<void> receiver, std::function<void()> work) {
  PostToGui([receiver = std::move(receiver), w = std::move(work)] {
    // The lock keeps the receiver alive while the work runs.
    if (const auto alive = receiver.lock()) w();
  });
}

}  // namespace platform
