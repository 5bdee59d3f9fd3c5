#include "platform/Internet.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace platform {

namespace {

std::atomic<bool> g_loopbackOnly{false};

using Clock = std::chrono::steady_clock;

struct Transfer {
  CURL* curl = nullptr;
  const HttpHandlers* handlers = nullptr;
  const HttpLimits* limits = nullptr;
  HttpOutcome outcome;
  bool answered = false;  // the final answer's headers were handed over
  bool stopped = false;
  bool tooLarge = false;
  bool location = false;  // the answer whose headers are arriving names a new address
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Hands the final answer's headers over, once: interim (1xx) answers and redirects, which curl
// follows (or refuses, failing the transfer), are passed by. Curl names no address it is about to
// follow, so a redirect is told by its status and Location header. `atBody`: a body is arriving,
// so this answer is the final one whatever it says.
bool HeadersDone(Transfer& t, bool atBody) {
  long code = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &code);
  if (!atBody && code / 100 == 1) return true;
  if (!atBody && code / 100 == 3 && t.location) return true;
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  t.answered = true;
  t.outcome.status = static_cast<int>(code);
  t.outcome.contentLength = length;
  if (t.limits->maxBody >= 0 && length > t.limits->maxBody) {
    t.tooLarge = true;
    return false;
  }
  if (t.handlers->onHeaders && !t.handlers->onHeaders(t.outcome.status, t.outcome.contentLength)) {
    t.stopped = true;
    return false;
  }
  return true;
}

size_t OnHeader(char* data, size_t, size_t size, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty()) return HeadersDone(t, false) ? size : 0;
  if (line.rfind("HTTP/", 0) == 0) {
    t.location = false;  // a new answer begins
  } else if (StartsWithIgnoringCase(line, "location:")) {
    line.remove_prefix(9);
    t.location = line.find_first_not_of(" \t") != std::string_view::npos;
  }
  return size;
}

size_t OnBody(char* data, size_t, size_t size, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  if (!t.answered && !HeadersDone(t, true)) return 0;
  if (t.limits->maxBody >= 0 && t.outcome.received + static_cast<long long>(size) > t.limits->maxBody) {
    t.tooLarge = true;
    return 0;
  }
  if (t.handlers->onData && !t.handlers->onData(data, size)) {
    t.stopped = true;
    return 0;
  }
  t.outcome.received += static_cast<long long>(size);
  return size;
}

// The floor under the transfer's speed: the body bytes moved over the last window, from samples
// taken as the transfer goes (the first one at its start).
class SpeedFloor {
 public:
  SpeedFloor(const HttpLimits& limits, Clock::time_point start)
      : bytesPerSecond_(limits.floorBytesPerSecond), window_(limits.floorWindow) {
    samples_.push_back({start, 0});
  }
  bool Holds(Clock::time_point now, long long received) {
    if (bytesPerSecond_ <= 0) return true;
    if (now - samples_.back().first >= window_ / 8) samples_.push_back({now, received});
    while (samples_.size() > 1 && samples_[1].first <= now - window_) samples_.pop_front();
    if (samples_.front().first > now - window_) return true;  // not a whole window yet
    return (received - samples_.front().second) * 1000 >= bytesPerSecond_ * window_.count();
  }

 private:
  long long bytesPerSecond_;
  std::chrono::milliseconds window_;
  std::deque<std::pair<Clock::time_point, long long>> samples_;
};

std::string HostOf(const std::string& url) {
  std::string host;
  CURLU* u = curl_url();
  char* part = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
    curl_free(part);
  }
  curl_url_cleanup(u);
  return host;
}

// The proxy curl would take from the environment for this address, when it lies on 127.0.0.1.
std::string LoopbackProxy(const std::string& url) {
  const bool https = url.rfind("https:", 0) == 0;
  for (const char* name :
       {https ? "https_proxy" : "http_proxy", https ? "HTTPS_PROXY" : "", "all_proxy", "ALL_PROXY"}) {
    const char* value = *name ? std::getenv(name) : nullptr;
    if (!value || !*value) continue;
    const std::string proxy = value;
    const std::string withScheme = proxy.find("://") == std::string::npos ? "http://" + proxy : proxy;
    return HostOf(withScheme) == "127.0.0.1" ? proxy : std::string();
  }
  return {};
}

curl_socket_t OpenLoopbackSocket(void*, curlsocktype, struct curl_sockaddr* address) {
  const bool loopback = address->family == AF_INET &&
                        reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
  if (!loopback) return CURL_SOCKET_BAD;
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

}  // namespace

void HttpStop::Stop() {
  stopped_ = true;
  std::lock_guard lock(mutex_);
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpStop::Attach(void* multi) {
  std::lock_guard lock(mutex_);
  multi_ = multi;
}

void HttpStop::Detach() {
  std::lock_guard lock(mutex_);
  multi_ = nullptr;
}

HttpOutcome HttpGet(const std::string& url, const std::string& agent, const HttpHandlers& handlers,
                    const HttpLimits& limits) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  const bool loopbackOnly = g_loopbackOnly.load();
  if (loopbackOnly && HostOf(url) != "127.0.0.1") return {};

  Transfer t;
  t.handlers = &handlers;
  t.limits = &limits;
  t.curl = curl_easy_init();
  if (!t.curl) return {};
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(t.curl, &curl_easy_cleanup);
  // Only web addresses, also after a redirect: a setting or a server must not turn this into a
  // file read. A curl that cannot promise it makes no request.
  if (curl_easy_setopt(t.curl, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl_easy_setopt(t.curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl_easy_setopt(t.curl, CURLOPT_FOLLOWLOCATION, 1L) != CURLE_OK ||
      curl_easy_setopt(t.curl, CURLOPT_MAXREDIRS, 5L) != CURLE_OK)
    return {};
  curl_easy_setopt(t.curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(t.curl, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(t.curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(t.curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(t.curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
  std::string proxy;
  if (loopbackOnly) {
    proxy = LoopbackProxy(url);
    curl_easy_setopt(t.curl, CURLOPT_PROXY, proxy.c_str());  // "" turns the environment's proxy off
    curl_easy_setopt(t.curl, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
  }

  // Driven here rather than by curl_easy_perform, so that a stop wakes the wait at once and the
  // floor is checked however quiet the server is.
  CURLM* multi = curl_multi_init();
  if (!multi || curl_multi_add_handle(multi, t.curl) != CURLM_OK) {
    if (multi) curl_multi_cleanup(multi);
    return {};
  }
  if (limits.stop) limits.stop->Attach(multi);
  SpeedFloor floor(limits, Clock::now());
  const int waitMs = static_cast<int>(std::clamp<long long>(limits.floorWindow.count() / 8, 1, 100));
  CURLcode rc = CURLE_OK;
  bool tooSlow = false;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      rc = CURLE_RECV_ERROR;
      break;
    }
    if (running == 0) {
      rc = CURLE_RECV_ERROR;  // until the transfer's own result is read
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) rc = message->data.result;
      break;
    }
    if (limits.stop && limits.stop->Stopped()) {
      t.stopped = true;
      rc = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (!floor.Holds(Clock::now(), t.outcome.received)) {
      tooSlow = true;
      rc = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
  }
  if (limits.stop) limits.stop->Detach();
  curl_multi_remove_handle(multi, t.curl);
  curl_multi_cleanup(multi);

  if (rc == CURLE_OK && !t.answered) HeadersDone(t, true);  // an answer without a body
  if (t.tooLarge)
    t.outcome.result = HttpResult::TooLarge;
  else if (tooSlow)
    t.outcome.result = HttpResult::TooSlow;
  else if (t.stopped)
    t.outcome.result = HttpResult::Stopped;
  else if (rc == CURLE_OK)
    t.outcome.result = HttpResult::Complete;
  else if (t.answered)
    t.outcome.result = HttpResult::Broken;
  else
    t.outcome.result = HttpResult::ConnectionFailed;
  return t.outcome;
}

void SetInternetLoopbackOnlyForTesting(bool loopbackOnly) { g_loopbackOnly = loopbackOnly; }

}  // namespace platform
