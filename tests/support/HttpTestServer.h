// A small web server for tests on 127.0.0.1 (a port of its own): it answers each path with a
// canned answer, exactly as told, and records the requests it received.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CannedAnswer {
  int status = 200;
  std::string body;
  bool lengthHeader = true;      // without one, the body ends when the connection closes
  long long claimedLength = -1;  // a length header above the body's: the transfer breaks off
};

class HttpTestServer {
 public:
  HttpTestServer();
  ~HttpTestServer();
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Paths without an answer get 404.
  void Answer(const std::string& path, const CannedAnswer& answer);
  // The heads of the requests received so far (request line and headers).
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void Handle(int connection);

  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, CannedAnswer> answers_;
  std::vector<std::string> requests_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedLoopbackPort();
