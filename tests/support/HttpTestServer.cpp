#include "HttpTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

bool SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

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

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

int ClosedLoopbackPort() {
  int port = 0;
  ::close(BoundLoopbackSocket(port));  // bound, never listening, closed: connections are refused
  return port;
}

HttpTestServer::HttpTestServer() {
  listener_ = BoundLoopbackSocket(port_);
  ::listen(listener_, 16);
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  thread_ = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
  const char stop = 1;
  (void)!::write(stopPipe_[1], &stop, 1);
  thread_.join();
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

void HttpTestServer::Answer(const std::string& path, const CannedAnswer& answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = answer;
}

std::vector<std::string> HttpTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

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
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(head);
    if (auto it = answers_.find(target); it != answers_.end()) answer = it->second;
  }
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
  if (answer.lengthHeader) {
    const long long length =
        answer.claimedLength >= 0 ? answer.claimedLength : static_cast<long long>(answer.body.size());
    reply += "Content-Length: " + std::to_string(length) + "\r\n";
  }
  reply += "Connection: close\r\n\r\n";
  if (SendAll(connection, reply)) SendAll(connection, answer.body);
  ::shutdown(connection, SHUT_WR);
}
