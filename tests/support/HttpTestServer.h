// A small web server for tests on 127.0.0.1 (a port of its own): it answers each path with a
// canned answer, exactly as told, and records the requests it received.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CannedAnswer {
  int status = 200;
  std::string body{};
  bool lengthHeader = true;      // without one, the body ends when the connection closes
  long long claimedLength = -1;  // a length header above the body's: the transfer breaks off
  std::string location{};        // a Location header, for redirects
  // The body goes out in pieces of this size, one every `pieceEvery` (0: all at once).
  size_t pieceSize = 0;
  std::chrono::milliseconds pieceEvery{0};
  // After the body, bytes keep coming until the client leaves or the server ends.
  bool endless = false;
  bool chunked = false;  // sent with chunked transfer coding (beside a length header, if any)
};

// A body that never ends, in pieces of `piece` bytes (0: 64 KiB) one every `every`, announced as
// `claimed` bytes (-1: no length header).
CannedAnswer EndlessAnswer(long long claimed, size_t piece, std::chrono::milliseconds every);

// What the server did with one request.
struct ServedRequest {
  std::string head{};       // request line and headers
  long long bodySent = 0;   // body bytes written to the connection
  bool clientLeft = false;  // the client closed the connection before the body's end
  bool done = false;        // the answer is over, one way or another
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
  std::vector<ServedRequest> Served() const;

 private:
  void Serve();
  void Handle(int connection);
  // Sends all bytes unless the client leaves or the server stops; counts body bytes.
  bool Send(int connection, const std::string& bytes, long long* body);
  // Waits, unless the client leaves or the server stops meanwhile.
  bool Pause(int connection, std::chrono::milliseconds time);

  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, CannedAnswer> answers_;
  std::vector<ServedRequest> served_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedLoopbackPort();
