#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "TestFolders.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
 protected:
  TestFolders folders;
  std::string Path(const std::string& name) const { return folders.Root() + "/" + name; }
};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  const std::string path = Path("wendolia.lock");
  FolderLock first, second;
  ASSERT_EQ(first.Lock(path), FolderLock::Result::Locked);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(second.Lock(path), FolderLock::Result::Held);
  EXPECT_EQ(LastError(), EWOULDBLOCK);
  EXPECT_FALSE(second.Locked());
  first.Unlock();
  EXPECT_EQ(second.Lock(path), FolderLock::Result::Locked);
  second.Unlock();

  // A holder killed outright keeps no one out: the kernel drops its lock.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FolderLock held;
    const char ok = held.Lock(path) == FolderLock::Result::Locked ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, '1');
  EXPECT_EQ(first.Lock(path), FolderLock::Result::Held);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(first.Lock(path), FolderLock::Result::Locked);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Whatever stands at the name is the user's to remove (the folder is the user's): the lock file is
// made anew and locked, and nothing is written through what stood there.
TEST_F(FolderLockTest, WhatStandsInTheLockFilesPlaceIsReplacedNeverWrittenThrough) {
  const std::string victim = Path("cudzy.txt");
  struct Case {
    const char* name;
    std::function<bool(const std::string& path)> plant;
  };
  const Case cases[] = {
      {"a link of the user's", [&](const std::string& p) { return ::symlink(victim.c_str(), p.c_str()) == 0; }},
      {"a dangling link", [&](const std::string& p) { return ::symlink(Path("brak").c_str(), p.c_str()) == 0; }},
      // Another user's file there could be held by that user to keep this one out.
      {"another user's file",
       [&](const std::string& p) {
         WriteBytes(p, "");
         return ::chown(p.c_str(), kNobody, kNobody) == 0 || ::geteuid() != 0;
       }},
      // A pipe opens (and would lock) like a file, and stays for good.
      {"a pipe", [&](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"an empty folder", [&](const std::string& p) { return fs::create_directory(p); }},
      {"a folder with files and a link in it",
       [&](const std::string& p) {
         fs::create_directories(p + "/w/srodku");
         WriteBytes(p + "/w/srodku/plik", "x");
         return ::symlink(victim.c_str(), (p + "/link").c_str()) == 0;
       }},
      {"a file of the user's without any permission",
       [&](const std::string& p) {
         WriteBytes(p, "");
         return ::chmod(p.c_str(), 0) == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(victim, "nie ruszać");
    ::chmod(victim.c_str(), 0644);
    const std::string path = Path("wendolia.lock");
    fs::remove_all(path);
    ASSERT_TRUE(c.plant(path));
    FolderLock lock;
    ASSERT_EQ(lock.Lock(path), FolderLock::Result::Locked);
    EXPECT_EQ(ReadBytes(victim), "nie ruszać");
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    // What a second start finds there now is the lock, held.
    FolderLock second;
    EXPECT_EQ(second.Lock(path), FolderLock::Result::Held);
  }
}

// Starts at the same moment that all find something odd at the name: each removes it and makes the
// lock file anew, and still exactly one of them holds the lock.
TEST_F(FolderLockTest, StartsThatReplaceTheLockFileAtTheSameMomentLeaveOneHolder) {
  constexpr int kStarts = 6, kRounds = 20;
  const std::string path = Path("wendolia.lock");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    int go[2], results[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(results), 0);
    std::vector<pid_t> starts;
    for (int i = 0; i < kStarts; ++i) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        char byte;
        ::close(go[1]);
        (void)!::read(go[0], &byte, 1);  // all go when the pipe closes
        FolderLock lock;
        const char result = "LHF"[static_cast<int>(lock.Lock(path))];
        (void)!::write(results[1], &result, 1);
        for (;;) ::pause();  // holding what it got until killed
      }
      starts.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    std::string got;
    char result;
    while (got.size() < starts.size() && ::read(results[0], &result, 1) == 1) got += result;
    for (pid_t pid : starts) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    ::close(results[0]);
    ::close(results[1]);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, "HHHHHL");
  }
}

// Where no lock can be taken, the caller is told so, with the reason.
TEST_F(FolderLockTest, ALockThatCannotBeTakenFailsWithTheReason) {
  FolderLock lock;
  EXPECT_EQ(lock.Lock(Path("brak/wendolia.lock")), FolderLock::Result::Failed);
  EXPECT_EQ(LastError(), ENOENT);
  EXPECT_FALSE(lock.Locked());

  // Something at the name that cannot be removed.
  const std::string path = Path("wendolia.lock");
  fs::create_directory(path);
  SetUnwritableFolderForTesting(folders.Root());
  EXPECT_EQ(lock.Lock(path), FolderLock::Result::Failed);
  SetUnwritableFolderForTesting("");
  EXPECT_EQ(LastError(), EACCES);
  EXPECT_FALSE(lock.Locked());
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
