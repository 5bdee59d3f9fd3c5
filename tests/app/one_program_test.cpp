// One program per data folder: the real program runs, a second start on its data folder changes
// nothing there and says why it ends, and a program killed outright keeps no one out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/Wendolia.h"
#include "platform/Files.h"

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

// How a program is started: which executable, with what more in its environment, the read end of a
// pipe it waits on before it runs (so that several start at the same moment), and whether it runs
// as the user nobody rather than under the test's own account.
struct Launch {
  std::string program = kProgram;
  std::vector<std::pair<std::string, std::string>> environment;
  int startSignal = -1;
  bool asNobody = false;
};

// Factory settings that keep a program off the network and the desktop's file types.
std::string QuietSettings() {
  return ReadBytes(FactoryFile("ustawienia.set")) +
         "<USTAW SKOJARZENIE PLIKOW Z PROGRAMEM>FALSE\r\n"
         "<SERWER AKTUALIZACJI>http://127.0.0.1:9\r\n";
}

// The library that makes a start lose the race to make a folder (LoseMkdirRace.cpp), which the
// build puts beside this test program.
std::string LoseMkdirRaceLibrary() { return fs::read_symlink("/proc/self/exe").parent_path() / "lose_mkdir_race.so"; }

// The real program, started as the desktop starts it.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments, const Launch& how = {}) {
    // Everything the child needs is made before the fork: it only makes system calls.
    std::vector<std::string> args{how.program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const bool replaced = std::any_of(how.environment.begin(), how.environment.end(),
                                        [&](const auto& v) { return entry.rfind(v.first + "=", 0) == 0; });
      if (!replaced) environment.push_back(entry);
    }
    for (const auto& [name, value] : how.environment) environment.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      // Only the pipe stays open: a start that held its write end would wait for itself.
      if (how.startSignal > 3) ::close_range(3, how.startSignal - 1, 0);
      ::close_range(std::max(3, how.startSignal + 1), ~0u, 0);
      if (how.startSignal >= 0) {
        char byte;
        (void)!::read(how.startSignal, &byte, 1);  // the writer closes the pipe: all go at once
      }
      if (how.asNobody && !BecomeNobody()) ::_exit(126);
      ::execve(how.program.c_str(), argv.data(), envp.data());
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

// What a command prints; "" when it cannot run.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// An X server of the test's own (Xvfb), where the windows the programs show can be counted.
class XDisplay {
 public:
  XDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it accepts clients.
    char c;
    std::string number;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~XDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return name_; }  // "" when no server runs
  struct Window {
    std::string id;
    pid_t owner;
  };
  // The shown windows whose title matches the pattern, with the process of each.
  std::vector<Window> Windows(const std::string& titlePattern) const {
    std::vector<Window> found;
    std::istringstream windows(
        Output(Env() + "xdotool search --onlyvisible --name '" + titlePattern + "' 2>/dev/null"));
    for (std::string window; windows >> window;)
      found.push_back({window, std::atoi(Output(Env() + "xdotool getwindowpid " + window + " 2>/dev/null").c_str())});
    return found;
  }
  std::multiset<pid_t> WindowOwners(const std::string& titlePattern) const {
    std::multiset<pid_t> owners;
    for (const Window& w : Windows(titlePattern)) owners.insert(w.owner);
    return owners;
  }
  // The text of a message box, read as a user passes it on: Ctrl+C in the box copies caption, text
  // and buttons between dashed lines. "" when nothing came.
  std::string MessageText(const std::string& window) const {
    Output(Env() + "xclip -selection clipboard -i </dev/null >/dev/null 2>&1");  // nothing copied yet
    Output(Env() + "xdotool windowfocus --sync " + window + " key ctrl+c 2>/dev/null");
    const std::string line = "---------------------------\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string copied = Output(Env() + "xclip -selection clipboard -o 2>/dev/null");
      // The caption between the first two lines, the text between the second and the third.
      const size_t second = copied.find(line, line.size()), third = copied.find(line, second + line.size());
      if (copied.rfind(line, 0) == 0 && second != std::string::npos && third != std::string::npos)
        return copied.substr(second + line.size(), third - second - line.size() - 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

 private:
  std::string Env() const { return "DISPLAY=" + name_ + " "; }
  pid_t pid_ = -1;
  std::string name_;
};

const std::string kRunning =
    "Program Wendolia jest już uruchomiony.\nDrugi program nie zostanie otwarty, aby nie zmienić danych, na "
    "których pracuje pierwszy.";

}  // namespace

TEST(OneProgramTest, ASecondStartChangesNothingAndSaysWhyAndAKilledProgramKeepsNoOneOut) {
  TestFolders folders;
  const std::string data = folders.DataFolder();
  const std::string lock = data + "/wendolia.lock", copy = data + "/data_temp.tmp";
  // A user whose file type is registered already, with an update server that answers nothing.
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_all);
  WriteBytes(data + "/ustawienia.set", QuietSettings());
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
  // And a print job waits for the print system, as if the first program were killed while printing.
  const std::string job = data + "/wydruk/wendolia-wydruk-Ab12Cd";
  fs::create_directory(data + "/wydruk");
  WriteBytes(job, "%PDF- Nowak Jan, PESEL 01234567890");
  const auto before = Snapshot(data);

  struct Case {
    const char* name;
    std::string argument, text;
  };
  const Case cases[] = {
      {"a data file, as a double-click in the file manager starts it", b,
       kRunning + "\n\nAby otworzyć plik\n" + b + "\nwybierz w otwartym programie \"Plik → Otwórz plik\"."},
      {"no argument", "", kRunning},
      {"a name of no file", folders.Root() + "/brak.wdl", kRunning},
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

  // Killed outright, while it rewrote files: the new files it was writing stay behind, the working
  // copy's and others', each with pupils' data, beside the files they were to replace.
  first.Kill();
  const std::vector<std::string> unfinished{data + "/.data_temp.tmp.Ab12Cd34.tmp",
                                            data + "/.ustawienia.set.Zx98Yw76.tmp",
                                            data + "/kalibracja/.kalibracja_wendolia_arkusz_str1.set.Qw12Er34.tmp"};
  for (const std::string& file : unfinished) WriteBytes(file, unsaved);
  // The next start runs its whole start-up: it deletes the working copy, the new files a killed
  // rewrite left and the print job, and holds the folder itself.
  Program next({});
  EXPECT_TRUE(next.WaitFor([&] { return HoldsLock(next.Pid(), lock) && !fs::exists(copy) && !fs::exists(job); }));
  for (const std::string& file : unfinished) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(data + "/ustawienia.set"));
  EXPECT_EQ(ReadBytes(a), bytesA);
}

// Starts at the same moment on one data folder, as when several data files selected in the file
// manager are opened at once: exactly one main window, the other starts say the program is running
// and end. Whether they find no data folder yet (and race to make it) or something odd standing in
// the lock file's place, no start runs without the lock. Counted on an X server of the test's own.
TEST(OneProgramTest, StartsAtTheSameMomentOpenOneMainWindow) {
  XDisplay display;
  if (display.Name().empty() || Output("command -v xdotool").empty() || Output("command -v xclip").empty())
    GTEST_SKIP() << "no Xvfb, xdotool or xclip here to count windows on and read their messages";
  TestFolders folders;
  const std::string data = folders.DataFolder(), lock = data + "/wendolia.lock";
  // A program folder whose factory settings keep the program off the network and the desktop's
  // file types; the first start copies them into the new data folder.
  const std::string program = folders.ProgramFolder() + "/wendolia";
  CopyFactoryFiles(folders.ProgramFolder());
  std::error_code linked;
  fs::create_hard_link(kProgram, program, linked);
  if (linked) fs::copy_file(kProgram, program);
  WriteBytes(folders.ProgramFolder() + "/ustawienia.set", QuietSettings());
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int rounds;
    bool loseFolderRace = false;  // each start finds the data folder made just before it makes it
  };
  const Case cases[] = {
      {"no data folder yet, each start losing the race to make it", [] {}, 1, true},
      {"no data folder yet", [] {}, 3},
      {"a pipe at the lock file's name",
       [&] {
         fs::create_directories(data);
         ::mkfifo(lock.c_str(), 0600);
       },
       1},
      {"a folder at the lock file's name",
       [&] {
         fs::create_directories(lock + "/w");
         WriteBytes(lock + "/w/plik", "x");
       },
       1},
  };
  constexpr int kStarts = 4;
  for (const Case& c : cases) {
    for (int round = 0; round < c.rounds; ++round) {
      SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
      fs::remove_all(data);
      c.arrange();
      int go[2];
      ASSERT_EQ(::pipe(go), 0);
      Launch launch{program, {{"DISPLAY", display.Name()}, {"QT_QPA_PLATFORM", "xcb"}}, go[0], false};
      if (c.loseFolderRace) {
        launch.environment.emplace_back("LD_PRELOAD", LoseMkdirRaceLibrary());
        launch.environment.emplace_back("WENDOLIA_LOSE_MKDIR", data);
      }
      std::vector<std::unique_ptr<Program>> starts;
      for (int i = 0; i < kStarts; ++i) starts.push_back(std::make_unique<Program>(std::vector<std::string>{}, launch));
      ::close(go[0]);
      ::close(go[1]);
      // Every start ends up showing one window: the main window, or a message.
      std::multiset<pid_t> main;
      std::vector<XDisplay::Window> boxes;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (std::chrono::steady_clock::now() < deadline) {
        main = display.WindowOwners("wendolia, wersja");
        boxes = display.Windows("^Błąd$");
        if (main.size() + boxes.size() >= kStarts) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ASSERT_EQ(main.size(), 1u);
      EXPECT_EQ(main.count(*main.begin()), 1u);
      // A refused start is told by what its message says, not by the message's caption.
      std::multiset<pid_t> refused;
      for (const XDisplay::Window& box : boxes) {
        const std::string text = display.MessageText(box.id);
        EXPECT_EQ(text, kRunning) << "a start showed another message";
        if (text == kRunning) refused.insert(box.owner);
      }
      EXPECT_EQ(refused.size(), kStarts - 1u);
      EXPECT_EQ(refused.count(*main.begin()), 0u);
      EXPECT_TRUE(HoldsLock(*main.begin(), lock));
      struct stat st {};
      EXPECT_EQ(::lstat(lock.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      for (auto& start : starts) EXPECT_TRUE(start->Running()) << "a start ended without a window";
    }
  }
}

// A program of another account holds the data folder: the user's own when root starts the program
// with the user's home (sudo -E), or root's when the user starts it. Either way round, the new start
// says the program is already running and ends, and the running program's working copy stays as it
// was. Counted and read on an X server of the test's own.
TEST(OneProgramTest, AStartUnderAnotherAccountFindsTheProgramRunning) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the program as another user as well";
  XDisplay display;
  if (display.Name().empty() || Output("command -v xdotool").empty() || Output("command -v xclip").empty())
    GTEST_SKIP() << "no Xvfb, xdotool or xclip here to count windows on and read their messages";
  TestFolders folders;
  // The user is nobody: the test's folder lets nobody pass, the home and the data in it are nobody's.
  ASSERT_EQ(::chmod(folders.Root().c_str(), 0711), 0);
  const std::string home = folders.Root() + "/dom", data = folders.DataFolder();
  const std::string lock = data + "/wendolia.lock", copy = data + "/data_temp.tmp";
  const std::string a = folders.Root() + "/A.wdl";
  const std::string bytesA = Record("Nowak Jan") + Record("Kowalska Anna") + Record("Zych Piotr");
  WriteBytes(a, bytesA);
  ASSERT_EQ(::chown(a.c_str(), kNobody, kNobody), 0);  // the user's file (opening it clears its read-only mark)
  const auto launch = [&](bool asUser) {
    return Launch{kProgram, {{"DISPLAY", display.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"HOME", home}}, -1, asUser};
  };
  struct Case {
    const char* name;
    bool userFirst;
  };
  for (const Case& c :
       {Case{"the user's program runs, root starts", true}, Case{"root's program runs, the user starts", false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    fs::remove_all(folders.DataHome());
    fs::create_directories(home);
    fs::create_directories(data);
    WriteBytes(data + "/ustawienia.set", QuietSettings());
    for (const std::string& mine : {home, folders.DataHome(), data, data + "/ustawienia.set"})
      ASSERT_EQ(::chown(mine.c_str(), kNobody, kNobody), 0);
    ::chmod(data.c_str(), 0700);

    Program first({a}, launch(c.userFirst));
    ASSERT_TRUE(first.WaitFor([&] {
      return HoldsLock(first.Pid(), lock) && ReadBytes(copy) == bytesA &&
             display.WindowOwners("wendolia, wersja").size() == 1;
    })) << "the first program did not start on A.wdl";
    const auto before = Snapshot(data);

    Program second({}, launch(!c.userFirst));
    std::vector<XDisplay::Window> boxes;
    second.WaitFor([&] {
      boxes = display.Windows("^Błąd$");
      return !boxes.empty() || display.WindowOwners("wendolia, wersja").size() > 1;
    });
    ASSERT_EQ(boxes.size(), 1u) << "the second start showed no message";
    EXPECT_EQ(boxes[0].owner, second.Pid());
    EXPECT_EQ(display.MessageText(boxes[0].id), kRunning);
    const std::multiset<pid_t> main = display.WindowOwners("wendolia, wersja");
    EXPECT_EQ(main, std::multiset<pid_t>{first.Pid()});
    EXPECT_TRUE(HoldsLock(first.Pid(), lock));
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(ReadBytes(copy), bytesA);
    first.Kill();
    second.Kill();
  }
}

// Where the lock cannot be taken at all, the start says so, naming the file and the error, and
// ends without touching the folder.
TEST(OneProgramTest, AStartThatCannotLockSaysWhyAndEnds) {
  TestFolders folders;
  const std::string data = folders.DataFolder(), lock = data + "/wendolia.lock";
  fs::create_directories(lock);  // something at the name that cannot be removed
  platform::SetUnwritableFolderForTesting(data);
  const auto before = Snapshot(data);
  ScriptedUi ui;
  EXPECT_EQ(WinMain(""), 0);
  platform::SetUnwritableFolderForTesting("");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Błąd podczas próby zablokowania pliku\n" + lock +
                                     "\nKod błędu: 13\n\nProgram nie zostanie otwarty, aby drugi uruchomiony program "
                                     "nie mógł zmienić tych samych danych.");
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_EQ(Snapshot(data), before);
}
