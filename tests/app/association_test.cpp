// Registering the data-file type with the desktop, in a temporary XDG data and config home.
#include <chrono>
#include <filesystem>
#include <thread>

#include "AppFixture.h"
#include "platform/FileTypes.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// The settings key that records whether the file type still needs registering.
const char* const kKey = "<USTAW SKOJARZENIE PLIKOW Z PROGRAMEM>";
const char* const kRefusal =
    "Program został uruchomiony bez uprawnień administratora.\nBrak możliwości ustawiena skojarzenia plików z "
    "programem.";
}  // namespace

// Adds paths inside the temporary XDG data home and config home to the application fixture.
class AssociationTest : public AppFixture {
 protected:
  std::string Apps(const std::string& name) const { return folders.DataHome() + "/applications/" + name; }
  std::string Defaults() const { return folders.ConfigHome() + "/mimeapps.list"; }
  // Starts the program with this settings file in the data folder.
  void StartWith(const std::string& settings) {
    // Writes the settings file into the data folder, then runs the full start-up sequence.
    WriteBytes(Data("ustawienia.set"), settings);
    StartUp();
  }
  // Reads the key's current value through the program's own settings reader.
  std::string Setting() { return FGlowna->Funkcje->strFunWczytajDanaZPlikuUstawien(kKey); }
  // Moves the program folder to `folder` (the executable's path names it).
  std::string MoveProgramFolder(const std::string& folder) {
    // The factory files are copied into the new folder, and the executable path then points there,
    // so the registration names this folder.
    CopyFactoryFiles(folder);
    SetExecutablePathForTesting(folder + "/wendolia");
    return folder + "/wendolia";
  }
};

TEST_F(AssociationTest, RegistersOnceForEveryValueButFalse) {
  // An empty value means the key line is left out. Every value except FALSE must register silently
  // and then store FALSE.
  for (const std::string value : {"", "TRUE", "false", "nie"}) {
    fs::remove_all(folders.DataHome() + "/applications");
    const std::string line = value.empty() ? "" : std::string(kKey) + value + "\r\n";
    StartWith("<WYKRESKUJ_PUSTE>FALSE\r\n" + line);
    EXPECT_TRUE(ui.messages.empty()) << value;
    EXPECT_TRUE(FileExists(Apps("norwel-wendolia.desktop"))) << value;
    EXPECT_EQ(Setting(), "FALSE") << value;
  }
  // Registered: the next start writes nothing, whatever the folders.
  fs::remove_all(folders.DataHome() + "/applications");
  // A plain file at the applications path would make writing fail. No message appears, which shows
  // that registration is not attempted once the setting is FALSE.
  WriteBytes(folders.DataHome() + "/applications", "a file where the folder belongs");
  StartUp();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(DirectoryExists(folders.DataHome() + "/applications"));
}

TEST_F(AssociationTest, WritesTheTypeTheEntryTheIconAndTheDefault) {
  // A path with a blank, a quote, a dollar and a percent must reach the program as it is.
  MoveProgramFolder(folders.Root() + "/mój program $HOME \"x\" 100%");
  WriteBytes(Defaults(),
             "[Default Applications]\ntext/plain=edytor.desktop\n\n[Added Associations]\nimage/png=obrazy.desktop;\n");
  StartWith("<WYKRESKUJ_PUSTE>FALSE\r\n");
  ASSERT_TRUE(ui.messages.empty());

  const std::string mime = ReadBytes(folders.DataHome() + "/mime/packages/norwel-wendolia.xml");
  EXPECT_NE(mime.find("<mime-type type=\"application/x-wendolia\">"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.wdl\"/>"), std::string::npos);
  EXPECT_TRUE(FileExists(folders.DataHome() + "/mime/mime.cache")) << "the MIME database was updated";

  const std::string entry = ReadBytes(Apps("norwel-wendolia.desktop"));
  // The expected Exec line has the path in double quotes, with $ and " escaped by a backslash and
  // % doubled. Each backslash is doubled again in the file, so $HOME appears as \\$HOME.
  EXPECT_NE(entry.find("\nExec=\"" + folders.Root() + "/mój program \\\\$HOME \\\\\"x\\\\\" 100%%/wendolia\" %f\n"),
            std::string::npos)
      << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-wendolia;\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=norwel-wendolia\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(folders.DataHome() + "/icons/hicolor/64x64/apps/norwel-wendolia.png"),
            ReadBytes(Program("ikony/wendolia.png")));
  EXPECT_FALSE(ReadBytes(Program("ikony/wendolia.png")).empty());
  // The icon cache is only checked where the tool that builds it is installed.
  if (!FindProgram("gtk-update-icon-cache").empty()) {
    EXPECT_TRUE(FileExists(folders.DataHome() + "/icons/hicolor/icon-theme.cache")) << "icon lookups stay quick";
  }

  // The new default is added at the top of [Default Applications]. The other entries and sections
  // keep their bytes and order.
  EXPECT_EQ(ReadBytes(Defaults()),
            "[Default Applications]\napplication/x-wendolia=norwel-wendolia.desktop\ntext/plain=edytor.desktop\n\n"
            "[Added Associations]\nimage/png=obrazy.desktop;\n");
  EXPECT_EQ(Setting(), "FALSE");
}

TEST_F(AssociationTest, FoldersThatCannotBeWrittenShowAndLogTheMessageAtEveryStart) {
  // A file where the applications folder should be makes registration fail at every start.
  WriteBytes(folders.DataHome() + "/applications", "a file where the folder belongs");
  for (int start = 0; start < 2; ++start) {
    ui.messages.clear();
    StartWith("<WYKRESKUJ_PUSTE>FALSE\r\n");
    // One error message with flags 16 and an empty caption appears on each start. The setting
    // stays empty, so the next start tries again.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kRefusal);
    EXPECT_EQ(ui.messages[0].caption, "");
    EXPECT_EQ(ui.messages[0].flags, 16);
    EXPECT_EQ(Setting(), "") << "not registered: asked again at the next start";
  }
  std::vector<std::string> log;
  ReadAllLines(Data("logi.txt"), log);
  // Each start logs four lines: a first line, the two lines of the text, then "-----". Two starts
  // give 8 lines.
  ASSERT_EQ(log.size(), 8u) << "two entries of the text alone, without a report header";
  EXPECT_EQ(log[1] + "\n" + log[2], kRefusal);
  EXPECT_EQ(log[3], "-----");
  EXPECT_FALSE(app->Terminated()) << "the program goes on starting";

  // A file of the registration that cannot be written counts the same.
  fs::remove(folders.DataHome() + "/applications");
  // A folder at the desktop entry's own path makes writing that file fail, which counts as the
  // same refusal.
  fs::create_directories(folders.DataHome() + "/applications/norwel-wendolia.desktop");
  ui.messages.clear();
  StartWith("<WYKRESKUJ_PUSTE>FALSE\r\n");
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kRefusal});
  EXPECT_EQ(Setting(), "");
}

TEST_F(AssociationTest, ADataFileOpensTheProgramThroughTheDesktopsOwnOpener) {
  const std::string gio = FindProgram("gio"), xdgOpen = FindProgram("xdg-open");
  // Skipped where gio or the MIME database tools are not installed.
  if (gio.empty() || FindProgram("update-mime-database").empty()) GTEST_SKIP() << "no gio or MIME tools here";
  // The "program" the entry starts writes down what it was given.
  const std::string marker = folders.Root() + "/otwarto.txt";
  const std::string exe = MoveProgramFolder(folders.Root() + "/program z odstępem");
  // The executable is replaced by a shell script that appends each argument it gets to the marker,
  // one per line.
  WriteBytes(exe, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + marker + "'\n");
  fs::permissions(exe, fs::perms::owner_all);
  StartWith("<WYKRESKUJ_PUSTE>FALSE\r\n");
  ASSERT_TRUE(ui.messages.empty());

  const std::string file = folders.Root() + "/dane szkoły.wdl";
  WriteBytes(file, "<DANE SWIADECTW DLA: Nowak Jan>\r\n");
  fs::create_directories(folders.Root() + "/home");
  // Keeps the openers inside the temporary homes, with no display, and names GNOME as the current
  // desktop.
  std::map<std::string, std::string> env = {{"XDG_DATA_HOME", folders.DataHome()},
                                            {"XDG_CONFIG_HOME", folders.ConfigHome()},
                                            {"XDG_DATA_DIRS", "/usr/share"},
                                            {"HOME", folders.Root() + "/home"},
                                            {"XDG_CACHE_HOME", folders.Root() + "/home/.cache"},
                                            {"DISPLAY", ""},
                                            {"WAYLAND_DISPLAY", ""},
                                            {"XDG_CURRENT_DESKTOP", "GNOME"}};
  // Polls the marker up to 500 times at 20 ms each, about 10 s, until it has at least `times`
  // lines, and returns the last one.
  const auto opened = [&](int times) {
    for (int i = 0; i < 500; ++i) {
      // The marker holds the paths as the system gives them: UTF-8, one per line.
      std::vector<std::string> lines;
      std::string bytes = ReadBytes(marker);
      for (size_t nl; (nl = bytes.find('\n')) != std::string::npos; bytes.erase(0, nl + 1))
        lines.push_back(bytes.substr(0, nl));
      if (static_cast<int>(lines.size()) >= times) return lines.back();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::string("(not opened)");
  };
  // gio must exit 0 and start the entry with the file's path intact, in spite of the blanks and
  // non-ASCII letters.
  ASSERT_EQ(RunProgram(gio, {"open", file}, 30000, env), 0);
  EXPECT_EQ(opened(1), file);
  // xdg-open is optional. A second open appends a second line to the marker.
  if (xdgOpen.empty()) return;
  ASSERT_EQ(RunProgram(xdgOpen, {file}, 30000, env), 0);
  EXPECT_EQ(opened(2), file);
}

TEST(DesktopExecTest, QuotesThePathAsDesktopEntriesRequire) {
  EXPECT_EQ(DesktopExecCommand("/opt/wendolia/wendolia"), "\"/opt/wendolia/wendolia\" %f");
  // The backslash, $, ` and " each gain a backslash and % becomes %%. So the input /a b/$x`y`\"%
  // is quoted as "/a b/\$x\`y\`\\\"%%" %f.
  EXPECT_EQ(DesktopExecCommand("/a b/$x`y`\\\"%"), "\"/a b/\\$x\\`y\\`\\\\\\\"%%\" %f");
}
