// A CUPS scheduler of the test's own: started in a temporary folder with its own configuration,
// spool, logs and socket (no network port), stopped and removed with the object. While it runs,
// this process's print system (Qt's printer list and libcups) talks to it and to nothing else.
// Its queues print into files: A4 with an unprintable border, one and two sides.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

class CupsTestServer {
 public:
  CupsTestServer();
  ~CupsTestServer();
  CupsTestServer(const CupsTestServer&) = delete;
  CupsTestServer& operator=(const CupsTestServer&) = delete;

  // False when cupsd could not start on this machine, or a tool the tests run against it is missing;
  // WhyNot() says why.
  bool Started() const { return started_; }
  const std::string& WhyNot() const { return whyNot_; }

  // A queue whose printer writes every job into OutputOf(name), byte for byte as the job was
  // sent; a failing queue's filter fails every job.
  ::testing::AssertionResult AddQueue(const std::string& name, bool failing = false);
  // Runs a CUPS command-line tool (cupsreject, cupsdisable, lpadmin ...) against this server; a
  // failure says what it printed.
  ::testing::AssertionResult Run(const QString& program, const QStringList& arguments);
  std::string OutputOf(const std::string& queue) const;

  struct Job {
    int id;
    int state;  // ipp_jstate_t
  };
  // The queue's jobs, pending and ended, oldest first.
  std::vector<Job> Jobs(const std::string& queue) const;
  // Waits until the job has ended (printed, stopped, cancelled or aborted); its state.
  int WaitUntilEnded(int id) const;
  // A job attribute as text ("sides", "media"); "" when the job has none.
  std::string JobAttribute(int id, const char* name) const;
  // The document of a job as the scheduler received it.
  std::string Received(int id) const;

 private:
  std::string Path(const std::string& name) const;

  QTemporaryDir dir_;
  std::string socket_;
  QProcess cupsd_;
  bool started_ = false;
  std::string whyNot_;
  QByteArray oldServer_;
  bool hadServer_ = false;
};

// A fixture whose whole suite shares one scheduler: started before its first test, stopped after
// its last. A test's SetUp skips it, saying why, where `cups->Started()` is false.
template <class Base>
class WithCupsTestServer : public Base {
 protected:
  static inline CupsTestServer* cups = nullptr;
  static void SetUpTestSuite() {
    Base::SetUpTestSuite();
    cups = new CupsTestServer;
  }
  static void TearDownTestSuite() {
    delete cups;
    cups = nullptr;
    Base::TearDownTestSuite();
  }
};
