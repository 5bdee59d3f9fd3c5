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
#include <iterator>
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
#include "Tools.h"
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

// How long a start may take to show itself: a sanitizer build on a busy machine starts slowly.
constexpr auto kSlowStart = std::chrono::seconds(120);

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
  // Waits until the condition holds, at most kSlowStart.
  template <typename Condition>
  bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kSlowStart;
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

// An X server of the test's own (Xvfb), where the windows the programs show can be counted, and the
// X tools that count them and read their messages.
class XDisplay {
 public:
  XDisplay() {
    whyNot_ = MissingTool({"Xvfb", "xdotool", "xclip"});
    if (!whyNot_.empty()) return;
    const std::string xvfb = FindTool("Xvfb");
    xdotool_ = "'" + FindTool("xdotool") + "'";
    xclip_ = "'" + FindTool("xclip") + "'";
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: by default the server resets when its last client leaves (a round's programs killed,
      // an xdotool call ended), and drops every client that connected meanwhile; the next round's
      // starts, connecting at that moment, then end with "could not connect to display".
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it accepts clients.
    char c;
    std::string number;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
    if (name_.empty()) whyNot_ = "Xvfb did not start";
  }
  ~XDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return name_; }
  // Why the display cannot serve the test; "" when it runs.
  const std::string& WhyNot() const { return whyNot_; }

  struct Window {
    std::string id;
    pid_t owner;
    std::string title;
  };
  // Every window shown on the display, with its process and its title. The title is the window's
  // UTF-8 name (_NET_WM_NAME, which getwindowname reads first), the same whatever the locales: a
  // search by title (xdotool search --name) reads the older WM_NAME, which Qt writes in the showing
  // program's locale (raw UTF-8 marked as Latin-1 in the plain POSIX one) and xdotool converts into
  // its own, so that "Błąd" matched nothing where the tests ran without a locale.
  std::vector<Window> Shown() const {
    std::vector<Window> shown;
    std::istringstream lines(Tools("for w in $(" + xdotool_ +
                                   " search --onlyvisible --name ''); do printf '%s\\t%s\\t%s\\n' \"$w\" \"$(" +
                                   xdotool_ + " getwindowpid \"$w\" 2>/dev/null)\" \"$(" + xdotool_ +
                                   " getwindowname \"$w\" 2>/dev/null)\"; done"));
    for (std::string line; std::getline(lines, line);) {
      const size_t first = line.find('\t'), second = line.find('\t', first + 1);
      if (second == std::string::npos) continue;
      shown.push_back({line.substr(0, first), std::atoi(line.substr(first + 1, second - first - 1).c_str()),
                       line.substr(second + 1)});
    }
    return shown;
  }
  // The windows shown once `expected` holds of them. Where it does not, the wait ends once every one
  // of `starts` has shown a window or ended and a few seconds more have not made it hold (a title may
  // come after its window), so that a test that sees something else fails at once with what it saw.
  // At most kSlowStart.
  std::vector<Window> WaitFor(const std::vector<Program*>& starts,
                              const std::function<bool(const std::vector<Window>&)>& expected) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kSlowStart;
    Clock::time_point allShownAt{};  // since when each start shows a window; the epoch while one does not
    std::vector<Window> shown;
    while (Clock::now() < deadline) {
      shown = Shown();
      if (expected(shown)) break;
      const bool each = std::all_of(starts.begin(), starts.end(), [&](Program* start) {
        const pid_t pid = start->Pid();
        return !start->Running() ||
               std::any_of(shown.begin(), shown.end(), [&](const Window& w) { return w.owner == pid; });
      });
      if (!each)
        allShownAt = {};
      else if (allShownAt == Clock::time_point{})
        allShownAt = Clock::now();
      else if (Clock::now() - allShownAt > std::chrono::seconds(3))
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return shown;
  }
  // The text of a message box, read as a user passes it on: Ctrl+C in the box copies caption, text
  // and buttons between dashed lines. "" when nothing came.
  std::string MessageText(const std::string& window) const {
    Tools(xclip_ + " -selection clipboard -i </dev/null >/dev/null 2>&1");  // nothing copied yet
    Tools(xdotool_ + " windowfocus --sync " + window + " key ctrl+c 2>/dev/null");
    const std::string line = "---------------------------\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string copied = Tools(xclip_ + " -selection clipboard -o 2>/dev/null");
      // The caption between the first two lines, the text between the second and the third.
      const size_t second = copied.find(line, line.size()), third = copied.find(line, second + line.size());
      if (copied.rfind(line, 0) == 0 && second != std::string::npos && third != std::string::npos)
        return copied.substr(second + line.size(), third - second - line.size() - 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

 private:
  // What X tools print, run on this display in a UTF-8 locale of their own, whatever the test's.
  std::string Tools(const std::string& commands) const {
    return Output("export DISPLAY=" + name_ + " LC_ALL=C.UTF-8; " + commands);
  }
  pid_t pid_ = -1;
  std::string name_, whyNot_, xdotool_, xclip_;
};

bool IsMainWindow(const XDisplay::Window& w) { return w.title.find("wendolia, wersja") != std::string::npos; }
bool IsMessage(const XDisplay::Window& w) { return w.title == "Błąd"; }

std::vector<XDisplay::Window> Of(const std::vector<XDisplay::Window>& windows, bool (*kind)(const XDisplay::Window&)) {
  std::vector<XDisplay::Window> of;
  std::copy_if(windows.begin(), windows.end(), std::back_inserter(of), kind);
  return of;
}

std::multiset<pid_t> Owners(const std::vector<XDisplay::Window>& windows) {
  std::multiset<pid_t> owners;
  for (const XDisplay::Window& w : windows) owners.insert(w.owner);
  return owners;
}

// The windows as a failure shows them: one a line, with its process and title.
std::string Describe(const std::vector<XDisplay::Window>& windows) {
  std::string text = "windows shown (" + std::to_string(windows.size()) + "):\n";
  for (const XDisplay::Window& w : windows)
    text += "  " + w.id + ", process " + std::to_string(w.owner) + ": \"" + w.title + "\"\n";
  return text;
}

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
  if (!display.WhyNot().empty()) GTEST_SKIP() << display.WhyNot();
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
      std::vector<Program*> all;
      for (auto& start : starts) all.push_back(start.get());
      const auto shown = display.WaitFor(all, [](const auto& windows) {
        return Of(windows, IsMainWindow).size() + Of(windows, IsMessage).size() >= kStarts;
      });
      const std::multiset<pid_t> main = Owners(Of(shown, IsMainWindow));
      const std::vector<XDisplay::Window> boxes = Of(shown, IsMessage);
      ASSERT_EQ(main.size() + boxes.size(), kStarts) << Describe(shown);
      ASSERT_EQ(main.size(), 1u) << Describe(shown);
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
  if (!display.WhyNot().empty()) GTEST_SKIP() << display.WhyNot();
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
    ASSERT_TRUE(first.WaitFor([&] { return HoldsLock(first.Pid(), lock) && ReadBytes(copy) == bytesA; }))
        << "the first program did not start on A.wdl";
    std::vector<XDisplay::Window> shown =
        display.WaitFor({&first}, [](const auto& windows) { return Of(windows, IsMainWindow).size() == 1; });
    ASSERT_EQ(Of(shown, IsMainWindow).size(), 1u) << "the first program showed no main window; " << Describe(shown);
    const auto before = Snapshot(data);

    Program second({}, launch(!c.userFirst));
    shown = display.WaitFor({&second}, [](const auto& windows) {
      return !Of(windows, IsMessage).empty() || Of(windows, IsMainWindow).size() > 1;
    });
    const std::vector<XDisplay::Window> boxes = Of(shown, IsMessage);
    ASSERT_EQ(boxes.size(), 1u) << "the second start showed no message; " << Describe(shown);
    EXPECT_EQ(boxes[0].owner, second.Pid());
    EXPECT_EQ(display.MessageText(boxes[0].id), kRunning);
    const std::multiset<pid_t> main = Owners(Of(display.Shown(), IsMainWindow));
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
