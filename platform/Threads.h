// A worker thread and the hand-over of work to the GUI thread.
#pragma once

#include <functional>

namespace platform {

// Starts a detached worker thread running `work`.
void StartThread(std::function<void()> work);
// Queues `work` to run on the GUI thread's message loop.
void PostToGui(std::function<void()> work);

}  // namespace platform
