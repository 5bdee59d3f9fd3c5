// Web requests (our stand-in for WinINet), made with libcurl. A request blocks its thread, so it is
// made on a worker thread; the handlers run on that thread too.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

struct HttpHandlers {
  // Called once the final answer's headers are in (redirects that are followed never reach it),
  // with its status code and content length (-1 when the answer gives none). Returning false
  // stops the transfer.
  std::function<bool(int status, long long contentLength)> onHeaders;
  // Called for each piece of the body as it arrives. Returning false stops the transfer.
  std::function<bool(const char* data, size_t size)> onData;
};

// Lets another thread end a request under way; the request returns promptly as Stopped.
class HttpStop {
 public:
  void Stop();
  bool Stopped() const { return stopped_; }

  // For the request itself: the transfer to wake while it waits.
  void Attach(void* multi);
  void Detach();

 private:
  std::mutex mutex_;
  void* multi_ = nullptr;
  std::atomic<bool> stopped_{false};
};

struct HttpLimits {
  // A body larger than this, announced or while it arrives, ends the transfer as TooLarge.
  long long maxBody = -1;  // -1: no cap
  // A transfer that moves fewer than floorBytesPerSecond on average over the last floorWindow
  // (waiting for the connection and the answer included) ends as TooSlow.
  long long floorBytesPerSecond = 0;  // 0: no floor
  std::chrono::milliseconds floorWindow{30000};
  std::shared_ptr<HttpStop> stop;
};

enum class HttpResult {
  Complete,          // the whole answer arrived
  Stopped,           // a handler or HttpStop stopped it
  ConnectionFailed,  // no answer: no connection, name unknown, request refused, bad address, a redirect
                     // refused (another scheme than http or https, more than five in a row)
  Broken,            // the answer broke off before its end (short transfer, lost connection)
  TooLarge,          // the body passed HttpLimits::maxBody
  TooSlow,           // the transfer fell below HttpLimits' floor
};

struct HttpOutcome {
  HttpResult result = HttpResult::ConnectionFailed;
  int status = 0;  // 0 when no answer came
  long long contentLength = -1;
  long long received = 0;  // body bytes handed to onData
};

// GET over http or https only, following up to five redirects (again to http or https only),
// with the system's proxy settings (the usual http_proxy, https_proxy and no_proxy variables) and
// the given agent name.
HttpOutcome HttpGet(const std::string& url, const std::string& agent, const HttpHandlers& handlers,
                    const HttpLimits& limits = {});

// Tests: every request whose host is not 127.0.0.1 fails at once as if there were no network, and
// no proxy is used unless it is on 127.0.0.1 itself; sockets go to 127.0.0.1 only.
void SetInternetLoopbackOnlyForTesting(bool loopbackOnly);

}  // namespace platform
