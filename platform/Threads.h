// A worker thread and the hand-over of work to the GUI thread.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// Starts a detached worker thread running `work`.
void StartThread(std::function<void()> work);
// Queues `work` to run on the GUI thread's message loop.
void PostToGui(std::function<void()> work);
// The same, but the work is dropped when `receiver` (an object of the GUI thread, released there)
// no longer exists by the time the loop reaches it; calls posted by one thread run in order.
void PostToGui(std::weak_ptr<void> receiver, std::function<void()> work);

}  // namespace platform
