// One program per data folder: the real program runs, a second start on its data folder changes
// nothing there and says why it ends, and a program killed outright keeps no one out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/Wendolia.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = FactoryFile("wendolia");

std::string Record(const std::string& key) {
  return "<DANE SWIADECTW DLA: " + key +
         ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t</DANE UCZNIA WENDOLIA>\r\n</KONIEC DANYCH SWIADECTW>\r\n";
}

// Everything in a folder: kind, mode, owner, identity, time of change and bytes of every entry.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::ostringstream state;
    state << st.st_mode << " " << st.st_uid << " " << st.st_ino << " " << st.st_size << " " << st.st_mtim.tv_sec << "."
          << st.st_mtim.tv_nsec;
    if (S_ISREG(st.st_mode)) state << " " << ReadBytes(e.path());
    entries[e.path().string()] = state.str();
  }
  return entries;
}

// Whether the process holds a lock on the file (read from the kernel's list, without taking it:
// a probe that took the lock could keep a starting program out).
bool HoldsLock(pid_t pid, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, advisory, access, holder, file;
    fields >> number >> kind >> advisory >> access >> holder >> file;
    if (kind == "FLOCK" && holder == std::to_string(pid) && (file + " ").find(inode) != std::string::npos) return true;
  }
  return false;
}

// The real program, started as the desktop starts it.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments) {
    std::vector<std::string> args{kProgram};
    args.insert(args.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::execv(kProgram.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~Program() { Kill(); }
  pid_t Pid() const { return pid_; }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Waits (a sanitizer build on a busy machine starts slowly) until the condition holds.
  template <typename Condition>
  bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      if (!Running()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace

TEST(OneProgramTest, ASecondStartChangesNothingAndSaysWhyAndAKilledProgramKeepsNoOneOut) {
  TestFolders folders;
  const std::string data = folders.DataFolder();
  const std::string lock = data + "/wendolia.lock", copy = data + "/data_temp.tmp";
  // A user whose file type is registered already, with an update server that answers nothing.
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_all);
  WriteBytes(data + "/ustawienia.set", ReadBytes(FactoryFile("ustawienia.set")) +
                                           "<USTAW SKOJARZENIE PLIKOW Z PROGRAMEM>FALSE\r\n"
                                           "<SERWER AKTUALIZACJI>http://127.0.0.1:9\r\n");
  const std::string a = folders.Root() + "/A.wdl", b = folders.Root() + "/B.wdl";
  const std::string bytesA = Record("Nowak Jan") + Record("Kowalska Anna") + Record("Zych Piotr");
  const std::string bytesB = Record("Inny Uczen");
  WriteBytes(a, bytesA);
  WriteBytes(b, bytesB);

  Program first({a});
  ASSERT_TRUE(first.WaitFor([&] { return HoldsLock(first.Pid(), lock) && ReadBytes(copy) == bytesA; }))
      << "the program did not start on A.wdl";
  // The user adds a pupil and has not saved: the working copy holds it.
  const std::string unsaved = bytesA + Record("Nowy Uczen");
  WriteBytes(copy, unsaved);
  const auto before = Snapshot(data);

  const std::string open =
      "Program Wendolia jest już uruchomiony.\nDrugi program nie zostanie otwarty, aby nie zmienić danych, na "
      "których pracuje pierwszy.";
  struct Case {
    const char* name;
    std::string argument, text;
  };
  const Case cases[] = {
      {"a data file, as a double-click in the file manager starts it", b,
       open + "\n\nAby otworzyć plik\n" + b + "\nwybierz w otwartym programie \"Plik → Otwórz plik\"."},
      {"no argument", "", open},
      {"a name of no file", folders.Root() + "/brak.wdl", open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(HoldsLock(first.Pid(), lock)) << "the second start would run on";
    ScriptedUi ui;
    EXPECT_EQ(WinMain(c.argument), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.text);
    EXPECT_EQ(ui.messages[0].caption, "Błąd");
    EXPECT_EQ(ui.messages[0].flags, 16);
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(ReadBytes(a), bytesA);
    EXPECT_EQ(ReadBytes(b), bytesB);
    EXPECT_TRUE(first.Running());
  }
  EXPECT_EQ(ReadBytes(copy), unsaved);

  // Killed outright: the next start runs its whole start-up (it deletes the working copy left
  // behind) and holds the folder itself.
  first.Kill();
  Program next({});
  EXPECT_TRUE(next.WaitFor([&] { return HoldsLock(next.Pid(), lock) && !fs::exists(copy); }));
  EXPECT_EQ(ReadBytes(a), bytesA);
}
