// Web requests against a server of the test's own on 127.0.0.1: the limits that end a transfer.
#include "platform/Internet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "HttpTestServer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Polls done every 5 ms for at most ten seconds and returns false if it never became true. The
// cases below use it because the server's record of a served request may finish only after HttpGet
// has returned.
bool Until(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

// Every case runs under the same limits: a body cap of 262144 bytes and a floor of 1024 bytes per
// second judged over 300 ms. headersSeen shows whether a limit ended the transfer before onHeaders
// ran or after it. A length announced beyond the cap is refused before the handler runs. An
// unannounced or chunked body can only be cut once it has grown past the cap.
TEST(InternetTest, ACapOrAFloorEndsTheTransfer) {
  constexpr long long kCap = 256 * 1024;
  HttpTestServer server;
  CannedAnswer chunked = EndlessAnswer(1000, 0, 0ms);
  chunked.chunked = true;
  CannedAnswer steady{200, std::string(40960, 's')};  // 80 kB/s for half a second
  steady.pieceSize = 4096;
  steady.pieceEvery = 50ms;
  struct Case {
    const char* what;
    CannedAnswer answer;
    HttpResult result;
    bool headersSeen;
  };
  // The body of exactly kCap bytes must complete, so reaching maxBody is allowed and only a body
  // that would pass it is cut.
  const Case cases[] = {
      {"unannounced endless body", EndlessAnswer(-1, 0, 0ms), HttpResult::TooLarge, true},
      {"endless chunks beside a small length", chunked, HttpResult::TooLarge, true},
      {"announced beyond the cap", EndlessAnswer(2LL << 30, 0, 0ms), HttpResult::TooLarge, false},
      {"a trickle below the floor", EndlessAnswer(200'000, 2, 50ms), HttpResult::TooSlow, true},
      {"a body of exactly the cap", {200, std::string(kCap, 'c')}, HttpResult::Complete, true},
      {"slow but above the floor", steady, HttpResult::Complete, true},
  };
  for (const Case& c : cases) {
    server.Answer("/plik", c.answer);
    bool headersSeen = false;
    HttpHandlers h;
    // The handler records that it ran and returns true, which is the value of the assignment, so
    // the transfer goes on.
    h.onHeaders = [&](int, long long) { return headersSeen = true; };
    h.onData = [](const char*, size_t) { return true; };
    HttpLimits limits;
    limits.maxBody = kCap;
    limits.floorBytesPerSecond = 1024;
    limits.floorWindow = 300ms;
    const HttpOutcome outcome = HttpGet(server.Url() + "/plik", "UPDATE CHECK", h, limits);
    EXPECT_EQ(outcome.result, c.result) << c.what;
    EXPECT_EQ(headersSeen, c.headersSeen) << c.what;
    // Even a transfer that was cut never reports more than maxBody bytes received.
    EXPECT_LE(outcome.received, kCap) << c.what;
    // For every case that fails, the test waits until the server has finished the request and seen
    // the client leave, which shows that the limit closed the connection.
    if (c.result != HttpResult::Complete) {
      EXPECT_TRUE(Until([&] { return server.Served().back().done && server.Served().back().clientLeft; }))
          << "the connection is dropped: " << c.what;
    }
  }
}

TEST(InternetTest, AStopFromAnotherThreadEndsAQuietTransferAtOnce) {
  HttpTestServer server;
  server.Answer("/plik", EndlessAnswer(10'000'000, 1, 5s));  // one byte, then five seconds of silence
  auto stop = std::make_shared<HttpStop>();
  HttpHandlers h;
  h.onData = [&](const char*, size_t) {
    // The stop comes from a detached thread, so it arrives while HttpGet is waiting in the
    // silence. The thread holds its own copy of the shared_ptr, so the HttpStop stays alive
    // whatever the timing.
    std::thread([stop] { stop->Stop(); }).detach();
    return true;
  };
  HttpLimits limits;
  limits.stop = stop;
  const HttpOutcome outcome = HttpGet(server.Url() + "/plik", "UPDATE CHECK", h, limits);
  EXPECT_EQ(outcome.result, HttpResult::Stopped);
  // Exactly one byte reached onData before the silence.
  EXPECT_EQ(outcome.received, 1);
  EXPECT_TRUE(Until([&] { return server.Served().back().done; }));
  EXPECT_TRUE(server.Served().back().clientLeft);
  // The same limits are reused and the stop is already set, so this second request must end
  // Stopped without a transfer.
  EXPECT_EQ(HttpGet(server.Url() + "/plik", "UPDATE CHECK", h, limits).result, HttpResult::Stopped)
      << "a request stopped before it starts ends at once";
}
