// Web requests (our stand-in for WinINet), made with libcurl. A request blocks its thread, so it is
// made on a worker thread; the handlers run on that thread too.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct HttpHandlers {
  // Called once the answer's headers are in, with its status code and content length (-1 when the
  // answer gives none). Returning false stops the transfer.
  std::function<bool(int status, long long contentLength)> onHeaders;
  // Called for each piece of the body as it arrives. Returning false stops the transfer.
  std::function<bool(const char* data, size_t size)> onData;
};

enum class HttpResult {
  Complete,          // the whole answer arrived
  Stopped,           // a handler stopped it
  ConnectionFailed,  // no answer: no connection, name unknown, request refused, bad address
  Broken,            // the answer broke off before its end (short transfer, lost connection)
};

struct HttpOutcome {
  HttpResult result = HttpResult::ConnectionFailed;
  int status = 0;  // 0 when no answer came
  long long contentLength = -1;
  long long received = 0;  // body bytes handed to onData
};

// GET over http or https only, following redirects, with the system's proxy settings (the usual
// http_proxy, https_proxy and no_proxy variables) and the given agent name.
HttpOutcome HttpGet(const std::string& url, const std::string& agent, const HttpHandlers& handlers);

// Tests: every request whose host is not 127.0.0.1 fails at once as if there were no network, and
// no proxy is used unless it is on 127.0.0.1 itself; sockets go to 127.0.0.1 only.
void SetInternetLoopbackOnlyForTesting(bool loopbackOnly);

}  // namespace platform
