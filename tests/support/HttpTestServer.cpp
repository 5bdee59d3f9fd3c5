#include "HttpTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace {

// Port 0 lets the kernel choose a free port; getsockname reads it back and the function stores it
// in host byte order in port.
int BoundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot bind a test socket on 127.0.0.1");
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

// Unlisted codes get the phrase "Status"; the number in the status line is still the real one.
const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Chunk sizes are lowercase hex without a prefix, for example 4096 gives "1000".
std::string Hex(size_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

}  // namespace

// claimed -1 sends no Content-Length; claimed 0 or more announces that many bytes while the body
// never ends. The body is empty, so only filler pieces go out.
CannedAnswer EndlessAnswer(long long claimed, size_t piece, std::chrono::milliseconds every) {
  CannedAnswer a;
  a.lengthHeader = claimed >= 0;
  a.claimedLength = claimed;
  a.pieceSize = piece;
  a.pieceEvery = every;
  a.endless = true;
  return a;
}

// The port was free when bound; once closed, nothing listens there unless something else takes it
// later.
int ClosedLoopbackPort() {
  int port = 0;
  ::close(BoundLoopbackSocket(port));  // bound, never listening, closed: connections are refused
  return port;
}

// The pipe must exist before the thread starts, because Serve polls it from its first iteration.
HttpTestServer::HttpTestServer() {
  listener_ = BoundLoopbackSocket(port_);
  ::listen(listener_, 16);
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  thread_ = std::thread([this] { Serve(); });
}

// The byte is never read, so the pipe stays readable and every later poll in Serve, Send or Pause
// sees the stop too. join waits for the current answer to give up.
HttpTestServer::~HttpTestServer() {
  const char stop = 1;
  (void)!::write(stopPipe_[1], &stop, 1);
  thread_.join();
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

// Replaces any earlier answer for the same path. Handle copies the answer under the lock, so
// changes apply to requests handled afterwards.
void HttpTestServer::Answer(const std::string& path, const CannedAnswer& answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = answer;
}

std::vector<std::string> HttpTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> heads;
  for (const ServedRequest& r : served_) heads.push_back(r.head);
  return heads;
}

// Returns a copy under the lock: a snapshot whose bodySent and done may already be stale.
std::vector<ServedRequest> HttpTestServer::Served() const {
  std::lock_guard lock(mutex_);
  return served_;
}

// Polls without a timeout and retries on any error. The stop pipe is checked first, so a
// connection pending at stop is never accepted. Connections are served one after another, so an
// endless answer holds back later clients until it ends.
void HttpTestServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Handle(connection);
    ::close(connection);
  }
}

// Nonblocking sends after POLLOUT, looping over partial writes. The body counter grows only once
// all bytes are out, and under the lock because tests read it through Served.
bool HttpTestServer::Send(int connection, const std::string& bytes, long long* body) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    pollfd fds[2] = {{connection, POLLOUT, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  if (body) {
    std::lock_guard lock(mutex_);
    *body += static_cast<long long>(bytes.size());
  }
  return true;
}

// Client data arriving meanwhile is read one byte at a time and dropped. A recv of 0 (the client
// closed) or an error ends the pause with false. EINTR retries with the time that is left.
bool HttpTestServer::Pause(int connection, std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    pollfd fds[2] = {{connection, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    if (fds[1].revents) return false;
    char byte;
    if (fds[0].revents && ::recv(connection, &byte, 1, MSG_DONTWAIT) <= 0) return false;  // the client left
  }
}

// Reads until the blank line, waiting at most 5 s for each read. A timeout or close returns before
// anything is recorded. Bytes after the head are ignored.
void HttpTestServer::Handle(int connection) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd pfd{connection, POLLIN, 0};
    if (::poll(&pfd, 1, 5000) <= 0) return;
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  head.resize(head.find("\r\n\r\n"));
  // "GET /path HTTP/1.1", or through a proxy "GET http://host:port/path HTTP/1.1".
  const size_t start = head.find(' ') + 1;
  std::string target = head.substr(start, head.find(' ', start) - start);
  if (target.rfind("http://", 0) == 0) target = target.substr(target.find('/', 7));
  CannedAnswer answer{404, "nie ma"};
  ServedRequest* served = nullptr;
  {
    std::lock_guard lock(mutex_);
    // The request is recorded before any reply, so Requests lists it even when the client leaves
    // early.
    served_.push_back({head, 0, false, false});
    served = &served_.back();
    if (auto it = answers_.find(target); it != answers_.end()) answer = it->second;
  }
  // `served` stays valid: only this thread adds requests.
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
  // claimedLength wins when 0 or more. For example, body "abc" with claimed 10 announces 10 bytes,
  // sends 3, then closes.
  if (answer.lengthHeader) {
    const long long length =
        answer.claimedLength >= 0 ? answer.claimedLength : static_cast<long long>(answer.body.size());
    reply += "Content-Length: " + std::to_string(length) + "\r\n";
  }
  if (answer.chunked) reply += "Transfer-Encoding: chunked\r\n";
  if (!answer.location.empty()) reply += "Location: " + answer.location + "\r\n";
  // One answer per connection; closing ends a body that has no length header.
  reply += "Connection: close\r\n\r\n";

  long long body = 0;
  // In chunked mode, sends the hex size line, the data and a CRLF; only the data counts into body.
  // bodySent is updated even when a send failed.
  const auto piece = [&](const std::string& bytes) {
    const bool ok = answer.chunked ? Send(connection, Hex(bytes.size()) + "\r\n", nullptr) &&
                                         Send(connection, bytes, &body) && Send(connection, "\r\n", nullptr)
                                   : Send(connection, bytes, &body);
    std::lock_guard lock(mutex_);
    served->bodySent = body;
    return ok;
  };
  // Once ok is false, no further piece or pause is attempted.
  bool ok = Send(connection, reply, nullptr);
  bool first = true;  // pauses go between pieces
  const auto next = [&](const std::string& bytes) {
    if (!first) ok = Pause(connection, answer.pieceEvery);
    first = false;
    if (ok) ok = piece(bytes);
  };
  // pieceSize 0 sends the body in one piece; the max with 1 keeps the step above zero. For
  // example, a 10-byte body with pieceSize 4 goes out as 4, 4, 2 with two pauses.
  const size_t size = answer.pieceSize ? answer.pieceSize : std::max<size_t>(answer.body.size(), 1);
  for (size_t at = 0; ok && at < answer.body.size(); at += size) next(answer.body.substr(at, size));
  // Filler is pieceSize 'x' bytes, or 64 KiB. The endless loop ends only when Send or Pause fails,
  // that is, when the client leaves or the server stops.
  const std::string filler(answer.pieceSize ? answer.pieceSize : 65536, 'x');
  while (ok && answer.endless) next(filler);
  // The zero-size chunk that ends a chunked body.
  if (ok && answer.chunked) ok = Send(connection, "0\r\n\r\n", nullptr);
  ::shutdown(connection, SHUT_WR);
  // What the client does after the body's end does not matter here.
  std::lock_guard lock(mutex_);
  // clientLeft is set by any failed Send or Pause, including a stop of the server. done is set
  // last.
  served->clientLeft = !ok;
  served->done = true;
}
