#include "platform/Internet.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

std::atomic<bool> g_loopbackOnly{false};

struct Transfer {
  CURL* curl = nullptr;
  const HttpHandlers* handlers = nullptr;
  HttpOutcome outcome;
  bool answered = false;  // the final answer's headers were handed over
  bool stopped = false;
};

// Hands the headers over once per answer: interim (1xx) answers and redirects that will be
// followed are passed by.
bool HeadersDone(Transfer& t) {
  long code = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &code);
  if (code / 100 == 1) return true;
  char* redirect = nullptr;
  if (code / 100 == 3 && curl_easy_getinfo(t.curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
    return true;
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  t.answered = true;
  t.outcome.status = static_cast<int>(code);
  t.outcome.contentLength = length;
  if (t.handlers->onHeaders && !t.handlers->onHeaders(t.outcome.status, t.outcome.contentLength)) {
    t.stopped = true;
    return false;
  }
  return true;
}

size_t OnHeader(char* data, size_t, size_t size, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const bool blank = (size == 2 && data[0] == '\r' && data[1] == '\n') || (size == 1 && data[0] == '\n');
  if (blank && !HeadersDone(t)) return 0;
  return size;
}

size_t OnBody(char* data, size_t, size_t size, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  if (!t.answered && !HeadersDone(t)) return 0;
  if (t.handlers->onData && !t.handlers->onData(data, size)) {
    t.stopped = true;
    return 0;
  }
  t.outcome.received += static_cast<long long>(size);
  return size;
}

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

HttpOutcome HttpGet(const std::string& url, const std::string& agent, const HttpHandlers& handlers) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  const bool loopbackOnly = g_loopbackOnly.load();
  if (loopbackOnly && HostOf(url) != "127.0.0.1") return {};

  Transfer t;
  t.handlers = &handlers;
  t.curl = curl_easy_init();
  if (!t.curl) return {};
  curl_easy_setopt(t.curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(t.curl, CURLOPT_USERAGENT, agent.c_str());
  // Only web addresses, also after a redirect: a setting must not turn this into a file read.
  curl_easy_setopt(t.curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(t.curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, 30L);
  // A server that stops sending ends the transfer instead of hanging the worker for ever.
  curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_TIME, 60L);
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

  const CURLcode rc = curl_easy_perform(t.curl);
  if (rc == CURLE_OK && !t.answered) HeadersDone(t);  // an answer without a body
  if (t.stopped)
    t.outcome.result = HttpResult::Stopped;
  else if (rc == CURLE_OK)
    t.outcome.result = HttpResult::Complete;
  else if (t.answered)
    t.outcome.result = HttpResult::Broken;
  else
    t.outcome.result = HttpResult::ConnectionFailed;
  curl_easy_cleanup(t.curl);
  return t.outcome;
}

void SetInternetLoopbackOnlyForTesting(bool loopbackOnly) { g_loopbackOnly = loopbackOnly; }

}  // namespace platform
