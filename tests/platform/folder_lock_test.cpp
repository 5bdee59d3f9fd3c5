#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "TestFolders.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLockStepForTesting(nullptr); }
  TestFolders folders;
  std::string Path(const std::string& name) const { return folders.Root() + "/" + name; }
};

char Letter(FolderLock::Result result) { return "LHF"[static_cast<int>(result)]; }

// A start in a process of its own (of the user nobody when asked): it runs `what`, sends the letter
// of its outcome through a pipe and keeps what it holds until it is killed.
class Start {
 public:
  explicit Start(const std::function<char()>& what, bool asNobody = false) {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe[0]);
      if (asNobody && !BecomeNobody()) ::_exit(125);
      const char letter = what();
      (void)!::write(pipe[1], &letter, 1);
      for (;;) ::pause();
    }
    ::close(pipe[1]);
    result_ = pipe[0];
  }
  ~Start() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (result_ >= 0) ::close(result_);
  }
  Start(const Start&) = delete;
  Start& operator=(const Start&) = delete;
  pid_t Pid() const { return pid_; }
  int ResultFd() const { return result_; }
  // The letter of its outcome; '?' when it ended without one.
  char Result() {
    char letter = '?';
    if (!got_ && result_ >= 0 && ::read(result_, &letter, 1) == 1) got_ = letter;
    return got_ ? *got_ : '?';
  }

 private:
  pid_t pid_ = -1;
  int result_ = -1;
  std::optional<char> got_;
};

// Whether some process holds a lock on the file at the path.
bool Held(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && LockInKernelList(st.st_dev, st.st_ino) == LockHolder::Some;
}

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
  std::optional<Start> holder;
  holder.emplace([&] { return Letter((new FolderLock)->Lock(path)); });
  EXPECT_EQ(holder->Result(), 'L');
  EXPECT_EQ(first.Lock(path), FolderLock::Result::Held);
  holder.reset();
  EXPECT_EQ(first.Lock(path), FolderLock::Result::Locked);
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
  const std::string path = Path("wendolia.lock");
  // At the lock file's name, and at the name of the file whose lock is a start's turn.
  for (const std::string& planted : {path, FolderLock::TurnPath(path)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + planted);
      WriteBytes(victim, "nie ruszać");
      ::chmod(victim.c_str(), 0644);
      fs::remove_all(path);
      fs::remove_all(FolderLock::TurnPath(path));
      ASSERT_TRUE(c.plant(planted));
      FolderLock lock;
      ASSERT_EQ(lock.Lock(path), FolderLock::Result::Locked);
      EXPECT_EQ(ReadBytes(victim), "nie ruszać");
      EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
      for (const std::string& made : {path, FolderLock::TurnPath(path)}) {
        struct stat st {};
        ASSERT_EQ(::lstat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
      }
      // What a second start finds there now is the lock, held.
      FolderLock second;
      EXPECT_EQ(second.Lock(path), FolderLock::Result::Held);
    }
  }
}

// A folder at the lock's name goes, but a link that takes the place of a folder inside it while
// the removal works is removed, never followed: what it points to stays whole.
TEST_F(FolderLockTest, AFolderAtTheNameGoesWithoutFollowingALinkSwappedIntoIt) {
  const std::string path = Path("wendolia.lock"), victim = Path("cudzy");
  WriteBytes(victim + "/cenny.txt", "nie ruszać");
  WriteBytes(path + "/w/plik", "x");
  WriteBytes(path + "/w/g/plik", "x");
  int swaps = 0;
  SetRemoveTreeStepForTesting([&](int folder, const std::string& name) {
    if (name != "w") return;
    // Looked at as a folder; a link stands there by the time it is entered.
    ::rename((path + "/w").c_str(), Path("stary-w").c_str());
    swaps += ::symlinkat(victim.c_str(), folder, "w") == 0;
  });
  FolderLock lock;
  const FolderLock::Result result = lock.Lock(path);
  SetRemoveTreeStepForTesting(nullptr);
  EXPECT_EQ(swaps, 1);
  EXPECT_EQ(result, FolderLock::Result::Locked);
  EXPECT_EQ(ReadBytes(victim + "/cenny.txt"), "nie ruszać");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

// Every exclusive lock a start takes, its turn and the lock file's, is on a descriptor opened for
// writing: an NFS client carries a flock out as a whole-file write lock, which such a descriptor
// alone can take.
TEST_F(FolderLockTest, EveryLockIsTakenOnAFileOpenForWriting) {
  const std::string path = Path("wendolia.lock");
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"nothing there yet", [] {}},
      {"the lock and turn files of an earlier start", [&] { FolderLock().Lock(path); }},
      {"a pipe at the lock's name", [&] { ::mkfifo(path.c_str(), 0600); }},
      {"a lock file of the user's without any permission",
       [&] {
         FolderLock().Lock(path);
         ::chmod(path.c_str(), 0);
         ::chmod(FolderLock::TurnPath(path).c_str(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path);
    fs::remove_all(FolderLock::TurnPath(path));
    c.arrange();
    std::vector<std::pair<LockStep, int>> taken;  // each lock's step and the write lock's outcome
    SetLockStepForTesting([&](LockStep step, int fd) {
      if (step != LockStep::TurnTaken && step != LockStep::LockTaken) return;
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      const int result = ::fcntl(fd, F_SETLK, &whole);
      taken.emplace_back(step, result == 0 ? 0 : errno);
      whole.l_type = F_UNLCK;
      ::fcntl(fd, F_SETLK, &whole);
    });
    FolderLock lock;
    EXPECT_EQ(lock.Lock(path), FolderLock::Result::Locked);
    SetLockStepForTesting(nullptr);
    const std::vector<std::pair<LockStep, int>> expected{{LockStep::TurnTaken, 0}, {LockStep::LockTaken, 0}};
    EXPECT_EQ(taken, expected);
  }
}

// Two starts meet at a lock file's name with something odd there: the first is about to remove it
// when the second arrives. The second waits for the first's turn and then finds the lock held;
// without the turn it would remove the lock file the first had just made and locked.
TEST_F(FolderLockTest, StartsThatMeetAtTheLockFilesNameTakeTurns) {
  const std::string path = Path("wendolia.lock");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  int paused[2], go[2], waiting[2];
  ASSERT_EQ(::pipe(paused), 0);
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(waiting), 0);
  Start first([&] {
    SetLockStepForTesting([&](LockStep step, int) {
      if (step != LockStep::Clearing) return;
      char c = 'p';
      (void)!::write(paused[1], &c, 1);
      (void)!::read(go[0], &c, 1);
    });
    return Letter((new FolderLock)->Lock(path));  // held until the process is killed
  });
  char c = 0;
  ASSERT_EQ(::read(paused[0], &c, 1), 1) << "the first start never came to remove the pipe";
  Start second([&] {
    SetLockStepForTesting([&](LockStep step, int) {
      if (step != LockStep::TurnBusy) return;
      char w = 'w';
      (void)!::write(waiting[1], &w, 1);
    });
    return Letter((new FolderLock)->Lock(path));
  });
  // The first goes on once the second waits for its turn, or has come to an end without waiting.
  pollfd either[2] = {{waiting[0], POLLIN, 0}, {second.ResultFd(), POLLIN, 0}};
  ASSERT_GT(::poll(either, 2, 60000), 0);
  const bool secondWaited = either[0].revents & POLLIN;
  (void)!::write(go[1], &c, 1);
  EXPECT_TRUE(secondWaited) << "the second start did not wait for the first one's turn";
  EXPECT_EQ(first.Result(), 'L');
  EXPECT_EQ(second.Result(), 'H');
  for (int fd : {paused[0], paused[1], go[0], go[1], waiting[0], waiting[1]}) ::close(fd);
}

// A program of another account (root started with the user's home, or the user beside a program
// root runs) may hold the lock; its file is then never removed, whoever owns it, and the start is
// told the program runs. Only what no one holds is replaced, by a lock file of the folder's owner.
TEST_F(FolderLockTest, ALockHeldUnderAnotherAccountIsNeverRemoved) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start as another user";
  // The user nobody's data folder, which root may also start the program in.
  ASSERT_EQ(::chmod(folders.Root().c_str(), 0711), 0);
  const std::string folder = Path("dane"), path = folder + "/wendolia.lock";
  enum Who { kRoot, kUser };
  struct Case {
    const char* name;
    std::function<void()> plant;  // what stands there before anyone starts
    std::optional<Who> holder;    // a program that holds the lock there
    bool rootHoldsPlanted;        // root holds a lock on what was planted (the test process)
    Who starter;
    char result;
  };
  const auto rootFile = [&] {
    WriteBytes(path, "");
    ::chmod(path.c_str(), 0600);
  };
  const Case cases[] = {
      {"the user's program runs, root starts", [] {}, kUser, false, kRoot, 'H'},
      {"root's program runs, the user starts", [] {}, kRoot, false, kUser, 'H'},
      {"a file of root's that root holds, the user starts", rootFile, std::nullopt, true, kUser, 'H'},
      {"a pipe some program holds a lock on, root starts", [&] { ::mkfifo(path.c_str(), 0600); }, std::nullopt, true,
       kRoot, 'H'},
      {"a file of root's that no one holds, the user starts", rootFile, std::nullopt, false, kUser, 'L'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ::chmod(folder.c_str(), 0700);
    c.plant();
    int rootHolds = -1;
    if (c.rootHoldsPlanted) {
      rootHolds = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
      ASSERT_EQ(::flock(rootHolds, LOCK_EX), 0);
    }
    std::optional<Start> holder;
    if (c.holder) {
      holder.emplace([&] { return Letter((new FolderLock)->Lock(path)); }, *c.holder == kUser);
      ASSERT_EQ(holder->Result(), 'L');
    }
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    Start starter([&] { return Letter(FolderLock().Lock(path)); }, c.starter == kUser);
    EXPECT_EQ(starter.Result(), c.result);
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    if (c.result == 'H') {
      EXPECT_EQ(after.st_ino, before.st_ino) << "the held lock file was replaced";
      EXPECT_TRUE(Held(path));
    } else {
      EXPECT_NE(after.st_uid, before.st_uid) << "root's file was not replaced";
      EXPECT_TRUE(S_ISREG(after.st_mode));
    }
    // Lock files made by a start are the folder owner's, whichever account started.
    if (c.holder || c.result == 'L') {
      EXPECT_EQ(after.st_uid, kNobody);
      struct stat turn {};
      ASSERT_EQ(::lstat(FolderLock::TurnPath(path).c_str(), &turn), 0);
      EXPECT_EQ(turn.st_uid, kNobody);
    }
    if (rootHolds >= 0) ::close(rootHolds);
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
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<std::unique_ptr<Start>> starts;
    for (int i = 0; i < kStarts; ++i)
      starts.push_back(std::make_unique<Start>([&] {
        char byte;
        ::close(go[1]);
        (void)!::read(go[0], &byte, 1);               // all go when the pipe closes
        return Letter((new FolderLock)->Lock(path));  // held until killed
      }));
    ::close(go[0]);
    ::close(go[1]);
    std::string got;
    for (auto& start : starts) got += start->Result();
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
