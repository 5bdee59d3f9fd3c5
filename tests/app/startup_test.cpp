/*
 * Tests how the program starts and ends. At start it copies each file named by "<PLIK>" lines in
 * the program folder's pliki_katalogi.set into the data folder and creates the listed folders. It
 * keeps the data folder and what it writes there to the owner alone, and must not write through
 * symbolic links planted under those names. It applies a post-update list, inicjalizuj.set, once,
 * and reads the cross-out setting. Each test drives StartUp() from AppFixture and checks files
 * through Data() and Program(). It also checks ui.messages, which records every message box with
 * its text, caption and flags, and whether the application was told to terminate.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "AppFixture.h"
#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "dialogs/Drukowanie.h"
#include "dialogs/Kalibracja.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

using StartUpTest = AppFixture;

// Collects what follows "<PLIK>" on each line of the list, in file order; substr(6) drops those
// six prefix characters, and lines of any other kind, such as folder entries, are skipped.
std::vector<std::string> ListedFiles(const std::string& list) {
  std::vector<std::string> lines, files;
  ReadAllLines(list, lines);
  for (const auto& l : lines)
    if (l.rfind("<PLIK>", 0) == 0) files.push_back(l.substr(6));
  return files;
}

TEST_F(StartUpTest, FreshDataHomeGetsEveryListedFolderAndFileAsShipped) {
  StartUp();
  EXPECT_TRUE(ui.messages.empty());
  const auto files = ListedFiles(Program("pliki_katalogi.set"));
  ASSERT_FALSE(files.empty());
  // Each listed file must be a byte-for-byte copy of the program folder's file of the same name.
  for (const auto& f : files) EXPECT_EQ(ReadBytes(Data(f)), ReadBytes(Program(f))) << f;
  for (const char* folder : {"kalibracja", "grafika", "aktualizacja"}) EXPECT_TRUE(DirectoryExists(Data(folder)));
  EXPECT_FALSE(app->Terminated());
}

TEST_F(StartUpTest, TheDataFolderAndWhatTheProgramMakesInItAreTheUsersAlone) {
  StartUp();
  // Masking with perms::all keeps only the nine read, write and execute bits, so a set-uid or
  // sticky bit cannot disturb the comparison.
  const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(folders.DataFolder()), fs::perms::owner_all);
  for (const char* folder : {"kalibracja", "grafika"}) EXPECT_EQ(mode(Data(folder)), fs::perms::owner_all);
  EXPECT_EQ(mode(Data("ustawienia.set")), fs::perms::owner_read | fs::perms::owner_write);
  FGlowna->Funkcje->vFunZapiszLog("wpis");
  EXPECT_EQ(mode(Data("logi.txt")), fs::perms::owner_read | fs::perms::owner_write);
  // A data folder an earlier version left open to others is closed at the next start.
  fs::permissions(folders.DataFolder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
  // The second start must take group and others' access away again, leaving only owner_all.
  StartUp();
  EXPECT_EQ(mode(folders.DataFolder()), fs::perms::owner_all);
}

TEST_F(StartUpTest, SecondStartLeavesTheUsersFilesAlone) {
  StartUp();
  // The user changes a copied file; the next start must keep the user's bytes because the file is
  // already in the data folder.
  WriteBytes(Data("lista_woj.txt"), "moje\r\n");
  StartUp();
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "moje\r\n");
}

TEST_F(StartUpTest, MissingListEndsTheProgramWithItsReportAndNoQuestion) {
  fs::remove(Program("pliki_katalogi.set"));
  StartUp();
  ASSERT_EQ(ui.messages.size(), 1u);
  // A missing list gives exactly one error box with this text and caption, ends the program, and
  // writes the same report to logi.txt.
  EXPECT_EQ(ui.messages[0].text, "Funkcja: bFunSprawdzPlikiKatalogi()\n\nBłąd otwacia pliku do odczytu:\n" +
                                     Program("pliki_katalogi.set") + "\nKod błędu: 2");
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_TRUE(app->Terminated());
  EXPECT_NE(ReadBytes(Data("logi.txt")).find("Funkcja: bFunSprawdzPlikiKatalogi()"), std::string::npos);
}

TEST_F(StartUpTest, ListedFileMissingFromTheProgramFolderEndsTheProgram) {
  // When a listed file is missing from the program folder, the copy fails, the program ends, and
  // the log is still created in the data folder.
  fs::remove(Program("lista_woj.txt"));
  StartUp();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcje: bFunSprawdzPlikiKatalogi\n\nBłąd kopiowania pliku\nz: " +
                                     Program("lista_woj.txt") + "\ndo: " + Data("lista_woj.txt") + "\nKod błędu: 2");
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(FileExists(Data("logi.txt")));
}

TEST_F(StartUpTest, LinksPlantedAtTheDataFoldersNamesLeadNoWriteOutOfTheFolder) {
  // Planting a link owned by another user needs root, so the test is skipped for any other
  // effective user.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Every name the program writes in its data folder.
  const std::vector<std::string> names = {
      "data_temp.tmp",
      "temp.tsl",
      "temp.tmp",
      "pos.tmp",
      "ustawienia.tmp",
      "ustawienia.set",
      "marginesy.bak",
      "marginesy.set",
      "logi.txt",
      "dane_szkoly.set",
      "lista_miast.txt",
      "lista_woj.txt",
      "kalibracja/kalibracja_wendolia_klasaI-V.set",
  };
  // The victim files live beside the data folder, outside it; each planted link points at one of
  // them.
  const std::string victims = folders.Root() + "/ofiary";
  // Records each victim's name, permission bits and content, sorted so directory order cannot
  // matter; equal snapshots before and after mean no victim was written to, renamed or had its
  // mode changed.
  const auto snapshot = [&] {
    std::vector<std::string> state;
    for (const auto& e : fs::directory_iterator(victims))
      state.push_back(e.path().filename().string() + " " +
                      std::to_string(static_cast<int>(fs::status(e.path()).permissions())) + " " + ReadBytes(e.path()));
    std::sort(state.begin(), state.end());
    return state;
  };
  // A certificates file with one record, Nowak Jan, which is opened later so that the record
  // writers have a working copy to change.
  const std::string file = folders.Root() + "/szkola.wdl";
  WriteBytes(file,
             "<DANE SWIADECTW DLA: Nowak Jan>\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t</DANE UCZNIA WENDOLIA>\r\n"
             "</KONIEC DANYCH SWIADECTW>\r\n");
  // Planted by another user while an earlier version left the folder open, or the user's own.
  for (const bool another : {true, false}) {
    SCOPED_TRACE(another ? "another user's links" : "the user's own links");
    // Each pass starts from an empty data folder and a fresh set of victims.
    fs::remove_all(folders.DataFolder());
    fs::remove_all(victims);
    fs::create_directories(folders.DataFolder() + "/kalibracja");
    fs::create_directory(victims);
    // The data folder and kalibracja are opened to everyone, the state in which another user could
    // plant links in them.
    for (const std::string& folder : {folders.DataFolder(), folders.DataFolder() + "/kalibracja"})
      fs::permissions(folder, fs::perms::all);
    for (size_t i = 0; i < names.size(); ++i) {
      // Each link names a file of its own outside, one that works where the program reads it.
      const std::string victim = victims + "/" + std::to_string(i);
      // Where the program folder has a file of that name, the victim copies it so that reading
      // through the link still works; the others get a marker text.
      WriteBytes(victim, FileExists(Program(names[i])) ? ReadBytes(Program(names[i])) : "nie ruszać");
      // Read-only victims make any change of mode or content show up in the snapshot.
      fs::permissions(victim, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      const std::string link = Data(names[i]);
      if (another) {
        ASSERT_TRUE(PlantLinkAsAnotherUser(victim, ParentFolder(link), link.substr(link.rfind('/') + 1)));
      } else {
        fs::create_symlink(victim, link);
      }
    }
    const auto before = snapshot();

    ui.messages.clear();
    StartUp();
    // Links owned by another user must be gone once start-up finishes; the user's own links are
    // dealt with by the writers below.
    if (another) {
      for (const std::string& name : names) EXPECT_FALSE(fs::is_symlink(Data(name))) << name << ": stays";
    }
    // Every writer of the data folder once.
    classFunkcje& f = *FGlowna->Funkcje;
    // Calls each writer of the data folder once: the settings file, the log, the opened working
    // copy with an append and a delete, the school template, the margins, the calibration field
    // and the group change.
    f.bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", "TRUE");
    f.vFunZapiszLog("wpis");
    ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(file));
    FDaneUcznia->strKluczUcznia = "Kowal Ewa";
    FGlowna->WczytajZapiszDane->bFunDopiszUcznia("Kowal Ewa");
    FGlowna->WczytajZapiszDane->bFunUsunUcznia("Nowak Jan");
    FDaneSzkoly->vFunZapiszSzablonDanychSzkoly();
    FDrukuj->bFunZapiszUstawieniaMarginesow("nowe");
    FDrukuj->bFunSkasujWpis("nowe");
    FGlowna->GrafikaRysowanie->strNazwaObiektu.clear();
    FGlowna->GrafikaRysowanie->bFunZapiszUstawieniaPola(Data("kalibracja/kalibracja_wendolia_klasaI-V.set"));
    FKalibracja->TypZuzevidaraComboBox->SetItemIndex(0);
    // The group change asks before applying; IDYES lets it go ahead.
    ui.answers = {IDYES};
    FKalibracja->vFunZastosujGrupowo(0);

    // No victim changed in any way.
    EXPECT_EQ(snapshot(), before);
    // The only messages allowed come from the group change.
    for (const auto& m : ui.messages) EXPECT_EQ(m.caption, "Zmiana grupowa") << m.text;
    // These names must now be regular files in the data folder, so each writer replaced the link
    // with a file of its own instead of writing through it.
    for (const char* name : {"ustawienia.tmp", "ustawienia.set", "marginesy.set", "logi.txt", "dane_szkoly.set",
                             "data_temp.tmp", "temp.tsl", "kalibracja/kalibracja_wendolia_klasaI-V.set"})
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data(name)))) << name;
    // A new application and new forms make the second pass start like a fresh run of the program.
    app.reset();
    app = std::make_unique<platform::TApplication>();
    vFunUtworzFormularze();
  }
}

TEST_F(StartUpTest, ACheckThatStopsLeavesTheFilesListedBeforeAndNoneAfter) {
  // The list names ustawienia.set, dane_szkoly.set, lista_miast.txt, lista_woj.txt, marginesy.set,
  // then the folder kalibracja and its files.
  const std::vector<std::string> before = {"ustawienia.set", "dane_szkoly.set", "lista_miast.txt"};
  const std::vector<std::string> after = {"marginesy.set", "kalibracja/kalibracja_wendolia_klasaI-V.set"};
  // Builds the copy report for a listed file and an error code, with the program folder as source
  // and the data folder as target.
  const auto copyReport = [&](const std::string& name, int code) {
    return "Funkcje: bFunSprawdzPlikiKatalogi\n\nBłąd kopiowania pliku\nz: " + Program(name) + "\ndo: " + Data(name) +
           "\nKod błędu: " + std::to_string(code);
  };
  // Each case stops start-up at a different point and lists the files that must already be copied
  // and those that must not exist yet.
  const struct {
    const char* what;
    std::function<void()> arrange;
    std::string report;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"a factory file missing", [&] { fs::remove(Program("lista_woj.txt")); }, copyReport("lista_woj.txt", 2), before,
       after},
      {"a copy that cannot take its name", [] { SetRewriteFailureForTesting(RewriteStep::Replace, EACCES, 3); },
       copyReport("lista_woj.txt", EACCES), before, after},
      {"a folder that cannot be made",
       [&] {
         // A plain file named kalibracja makes creating that folder fail after the five files have
         // been copied, so they are all present while the calibration file is not.
         fs::create_directories(folders.DataFolder());
         WriteBytes(Data("kalibracja"), "plik, nie katalog");
       },
       "Funkcja: bFunUtworzKatalog\n\nBłąd podczas tworzenia katalogu:\n" + Data("kalibracja") + "\nKod błędu: 17",
       {"ustawienia.set", "lista_woj.txt", "marginesy.set"},
       {"kalibracja/kalibracja_wendolia_klasaI-V.set"}},
  };
  // The first case deletes lista_woj.txt from the program folder, so its factory bytes are kept
  // here and written back before every case.
  const std::string factory = ReadBytes(Program("lista_woj.txt"));
  for (const auto& c : cases) {
    // The application is torn down before the data folder is removed, and new forms are made after
    // it, so each case begins like a first start.
    app.reset();
    fs::remove_all(folders.DataFolder());
    WriteBytes(Program("lista_woj.txt"), factory);
    ui.messages.clear();
    app = std::make_unique<TApplication>();
    vFunUtworzFormularze();
    c.arrange();
    StartUp();
    // The injected failure is cleared right after the start so it cannot reach the checks or the
    // next case.
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, c.report) << c.what;
    EXPECT_TRUE(app->Terminated()) << c.what;
    for (const auto& f : c.present) EXPECT_EQ(ReadBytes(Data(f)), ReadBytes(Program(f))) << c.what << ": " << f;
    // PathExists is used so that a folder left under the name would also count as present.
    for (const auto& f : c.absent) EXPECT_FALSE(PathExists(Data(f))) << c.what << ": " << f;
  }
}

// The same file listed twice before the rest must be copied once, with no error and no early end.
TEST_F(StartUpTest, AFileListedTwiceIsCopiedOnce) {
  WriteBytes(Program("pliki_katalogi.set"),
             "<PLIK>lista_woj.txt\r\n<PLIK>lista_woj.txt\r\n" + ReadBytes(Program("pliki_katalogi.set")));
  StartUp();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), ReadBytes(Program("lista_woj.txt")));
  EXPECT_FALSE(app->Terminated());
}

// Fixture for the state after an update: the user has already started once and changed two data
// files, while the program folder brings a newer lista_woj.txt and an inicjalizuj.set that lists a
// new folder and that file.
class PostUpdateTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();  // the data folder as a user has it
    WriteBytes(Data("lista_woj.txt"), "stara\r\n");
    WriteBytes(Data("lista_miast.txt"), "moja\r\n");
    WriteBytes(Program("lista_woj.txt"), "nowa\r\n");
    WriteBytes(Program("inicjalizuj.set"), "<FOLDER>nowy\r\n<PLIK>lista_woj.txt\r\n");
  }
};

// Only files named by the list are replaced, so lista_miast.txt keeps the user's text; the list is
// then renamed to .old, and the next start leaves the user's later change alone.
TEST_F(PostUpdateTest, ReplacesTheListedFilesOnceAndRetiresTheList) {
  StartUp();
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "nowa\r\n");
  EXPECT_EQ(ReadBytes(Data("lista_miast.txt")), "moja\r\n");
  EXPECT_TRUE(DirectoryExists(Data("nowy")));
  EXPECT_FALSE(FileExists(Program("inicjalizuj.set")));
  EXPECT_TRUE(FileExists(Program("inicjalizuj.old")));
  WriteBytes(Data("lista_woj.txt"), "znowu moja\r\n");
  StartUp();
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "znowu moja\r\n");
}

// When an .old file already exists it is kept as it is and the new list is deleted instead.
TEST_F(PostUpdateTest, AnOlderRetiredListStaysAndTheNewOneIsDeleted) {
  WriteBytes(Program("inicjalizuj.old"), "poprzednia\r\n");
  StartUp();
  EXPECT_FALSE(FileExists(Program("inicjalizuj.set")));
  EXPECT_EQ(ReadBytes(Program("inicjalizuj.old")), "poprzednia\r\n");
}

// With the program folder unwritable the list can be neither renamed nor deleted, yet a second
// start must not apply it again or report anything.
TEST_F(PostUpdateTest, UnwritableProgramFolderAppliesTheListOnlyOnce) {
  SetUnwritableFolderForTesting(folders.ProgramFolder());
  StartUp();
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "nowa\r\n");
  EXPECT_TRUE(FileExists(Program("inicjalizuj.set")));
  WriteBytes(Data("lista_woj.txt"), "zmieniona przez uzytkownika\r\n");
  StartUp();
  SetUnwritableFolderForTesting("");
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "zmieniona przez uzytkownika\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

// The list and the factory file's size stay the same and only the content and a modification time
// 24 hours later change, so the record of an applied update cannot rest on the list's text or the
// file's size alone.
TEST_F(PostUpdateTest, TheNextUpdateIsAppliedAlthoughItsListReadsTheSame) {
  SetUnwritableFolderForTesting(folders.ProgramFolder());
  StartUp();
  WriteBytes(Data("lista_woj.txt"), "zmieniona przez uzytkownika\r\n");
  // The next update brings a new factory file of the same size under the same list.
  WriteBytes(Program("lista_woj.txt"), "nowe\r\n");
  fs::last_write_time(Program("lista_woj.txt"), fs::last_write_time(Program("lista_woj.txt")) + std::chrono::hours(24));
  StartUp();
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "nowe\r\n");
  WriteBytes(Data("lista_woj.txt"), "znowu zmieniona\r\n");
  StartUp();
  SetUnwritableFolderForTesting("");
  EXPECT_EQ(ReadBytes(Data("lista_woj.txt")), "znowu zmieniona\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

// A listed file missing from the program folder is reported, the list stays for the next start,
// and the program keeps running.
TEST_F(PostUpdateTest, FailedCopyKeepsTheListForTheNextStart) {
  WriteBytes(Program("inicjalizuj.set"), "<PLIK>brak.txt\r\n");
  StartUp();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: vFunSprawdzZmanePlikowKatalogow()\n\nBłąd kopiowania pliku\nz:\n" +
                                     Program("brak.txt") + "\ndo:\n" + Data("brak.txt") + "\nKod błędu: 2");
  EXPECT_TRUE(FileExists(Program("inicjalizuj.set")));
  EXPECT_FALSE(app->Terminated());
}

TEST_F(StartUpTest, CaptionShowsTheVersion) {
  StartUp();
  EXPECT_EQ(FGlowna->Caption(), "Drukowanie świadectw - szkoła wendolia, wersja: 1.0.2");
  EXPECT_FALSE(FGlowna->bZmiany);
  EXPECT_FALSE(FGlowna->bZamknijProgram);
}

// Cases: a file without the key gives an unticked box and FALSE appended; exact "TRUE" ticks it;
// lower-case "true" does not tick it and is written back as FALSE, so the value match is
// case-sensitive.
TEST_F(StartUpTest, CrossOutOptionFollowsTheSetting) {
  const std::string kRegistered = "<USTAW SKOJARZENIE PLIKOW Z PROGRAMEM>FALSE\r\n";
  struct Case {
    std::string settings;  // file content before the start
    bool ticked;
    std::string after;
  };
  const Case cases[] = {
      // The file-type registration, which comes first, adds its key to a file without it.
      {"<SZABLON DANYCH SZKOLY>FALSE\r\n", false,
       "<SZABLON DANYCH SZKOLY>FALSE\r\n" + kRegistered + "<WYKRESKUJ_PUSTE>FALSE\r\n"},
      {"<WYKRESKUJ_PUSTE>TRUE\r\n", true, "<WYKRESKUJ_PUSTE>TRUE\r\n" + kRegistered},
      {"<WYKRESKUJ_PUSTE>true\r\n", false, "<WYKRESKUJ_PUSTE>FALSE\r\n" + kRegistered},
  };
  for (const auto& c : cases) {
    // The data folder is made before writing so the settings file is in place for the restarted
    // fixture below.
    fs::create_directories(folders.DataFolder());
    WriteBytes(Data("ustawienia.set"), c.settings);
    TearDown();
    AppFixture::SetUp();
    StartUp();
    EXPECT_EQ(FGlowna->WykreskujPusteCheckBox->Checked(), c.ticked) << c.settings;
    EXPECT_EQ(ReadBytes(Data("ustawienia.set")), c.after) << c.settings;
  }
}

TEST_F(StartUpTest, ClosingAsksToSaveOnlyWithChangesThenToEnd) {
  StartUp();
  TCloseAction action;
  // With no changes only the end question is asked; the default answer is No, which leaves caNone
  // and keeps the window open.
  FGlowna->FormClose(FGlowna, action);  // no changes, "No"
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Czy na pewno chcesz zakończyć pracę ?");
  EXPECT_EQ(ui.messages[0].caption, "Koniec");
  EXPECT_EQ(ui.messages[0].flags, 36);
  EXPECT_EQ(action, TCloseAction::caNone);

  ui.messages.clear();
  FGlowna->bZmiany = true;
  // With changes the save question comes first; IDNO skips saving, then IDYES to the end question
  // gives caFree.
  ui.answers = {IDNO, IDYES};
  FGlowna->FormClose(FGlowna, action);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Czy chcesz zapisać zmiany ?");
  EXPECT_EQ(ui.messages[0].caption, "");
  EXPECT_EQ(ui.messages[0].flags, 4);
  EXPECT_EQ(action, TCloseAction::caFree);
}

TEST_F(StartUpTest, KoniecAlwaysAsksAndNoKeepsTheWindow) {
  StartUp();
  // Even with bZamknijProgram set, Koniec asks first, and the default answer keeps the program
  // running.
  FGlowna->bZamknijProgram = true;
  FGlowna->Koniec1Click(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Czy na pewno chcesz zakończyć pracę ?");
  EXPECT_FALSE(app->Terminated());
  ui.answers = {IDYES};
  FGlowna->Koniec1Click(nullptr);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(StartUpTest, FormsAreCreatedInTheProgramsOrder) {
  const char* order[] = {"FGlowna",     "FDaneUcznia", "FKlasa2",     "FKalibracja",   "FDaneSzkoly", "FDrukuj",
                         "FWait",       "FOProgramie", "FLogi",       "FKlasa2wyr",    "FKoniecwyr",  "FArkuszStr1",
                         "FArkuszStr2", "FArkuszStr3", "FArkuszStr4", "FAktualizacja", "FImport",     "FKoniec",
                         "FKlasa1wyr",  "FKlasa3",     "FKlasa3wyr",  "FKlasa4",       "FKlasa4wyr",  "FKlasa5",
                         "FKlasa5wyr",  "FKlasa1"};
  // Exactly 26 forms, each at its place in the creation order, with FGlowna as the main form.
  ASSERT_EQ(app->ComponentCount(), 26);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(app->Components(i)->Name(), order[i]);
  EXPECT_EQ(app->MainForm(), FGlowna);
}

TEST_F(StartUpTest, ShortOrMissingCommandLineFileLeavesNothingOpen) {
  StartUp();
  FGlowna->StatusBar->SetSimpleText("poprzedni");
  vFunOtworzZLiniiPolecen("a.wdl");  // five characters: ignored
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), "poprzedni");
  // A quoted path to a file that does not exist clears the status bar and shows no message.
  vFunOtworzZLiniiPolecen("\"" + Data("brak.wdl") + "\"");
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), "");
  EXPECT_TRUE(ui.messages.empty());
}
