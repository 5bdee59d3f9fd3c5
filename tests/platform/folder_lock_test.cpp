#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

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

TEST_F(FolderLockTest, WhatStandsInTheLockFilesPlaceIsNeverWrittenThrough) {
  const std::string victim = Path("cudzy.txt");
  struct Case {
    const char* name;
    std::function<bool(const std::string& path)> plant;
    FolderLock::Result result;
  };
  const Case cases[] = {
      {"a link of the user's", [&](const std::string& p) { return ::symlink(victim.c_str(), p.c_str()) == 0; },
       FolderLock::Result::Locked},
      {"a dangling link", [&](const std::string& p) { return ::symlink(Path("brak").c_str(), p.c_str()) == 0; },
       FolderLock::Result::Locked},
      // Another user's file there could be held by that user to keep this one out.
      {"another user's file",
       [&](const std::string& p) {
         WriteBytes(p, "");
         return ::chown(p.c_str(), kNobody, kNobody) == 0 || ::geteuid() != 0;
       },
       FolderLock::Result::Locked},
      {"a folder", [&](const std::string& p) { return fs::create_directory(p); }, FolderLock::Result::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(victim, "nie ruszać");
    ::chmod(victim.c_str(), 0644);
    const std::string path = Path("wendolia.lock");
    fs::remove_all(path);
    ASSERT_TRUE(c.plant(path));
    FolderLock lock;
    EXPECT_EQ(lock.Lock(path), c.result);
    EXPECT_EQ(ReadBytes(victim), "nie ruszać");
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    if (c.result == FolderLock::Result::Locked) {
      struct stat st {};
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_uid, ::geteuid());
    }
  }
}

}  // namespace
