/*
 * Tests classFunkcje, reached through FGlowna as F(). It covers folder and working-copy paths,
 * reading and writing keys in ustawienia.set, the log file, folder creation and deleting the
 * working copy. A settings write first builds its content in ustawienia.tmp and only then replaces
 * the settings file. The tests inject a failure at each rewrite step, or cap the file size, and
 * require the old settings to stay whole with one message naming the failed step. SetUp clears the
 * start-up messages, so each test sees only its own reports.
 */
#include <filesystem>
#include <memory>

#include "AppFixture.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"

using namespace platform;
namespace fs = std::filesystem;

class FunkcjeTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
  }
  classFunkcje& F() { return *FGlowna->Funkcje; }
};

TEST_F(FunkcjeTest, FoldersAndWorkingCopyPaths) {
  EXPECT_EQ(F().strFunSciezkaGlownegoKatalogu(), folders.DataFolder());
  EXPECT_EQ(F().strFunSciezkaKataloguProgramu(), folders.ProgramFolder());
  EXPECT_EQ(F().strFunSciezkaPlikuTymczasowego(), folders.DataFolder() + "/data_temp.tmp");
}

// A line matches when it contains the key, and the first such line wins. The value is everything
// after that line's first '>'. So "x>y<SZABLON DANYCH SZKOLY>TRUE" gives "y<SZABLON DANYCH
// SZKOLY>TRUE", while "abc<WYKRESKUJ_PUSTE>TRUE" gives "TRUE". Matching is case-sensitive, and a
// missing key or file gives "" with no message.
TEST_F(FunkcjeTest, ReadingSettings) {
  WriteBytes(
      Data("ustawienia.set"),
      "<MARGINESY>HP\r\nabc<WYKRESKUJ_PUSTE>TRUE\r\n<WYKRESKUJ_PUSTE>FALSE\r\nx>y<SZABLON DANYCH SZKOLY>TRUE\r\n");
  EXPECT_EQ(F().strFunWczytajDanaZPlikuUstawien("<WYKRESKUJ_PUSTE>"), "TRUE");
  EXPECT_EQ(F().strFunWczytajDanaZPlikuUstawien("<SZABLON DANYCH SZKOLY>"), "y<SZABLON DANYCH SZKOLY>TRUE");
  EXPECT_EQ(F().strFunWczytajDanaZPlikuUstawien("<wykreskuj_puste>"), "");
  EXPECT_EQ(F().strFunWczytajDanaZPlikuUstawien("<BRAK>"), "");
  fs::remove(Data("ustawienia.set"));
  EXPECT_EQ(F().strFunWczytajDanaZPlikuUstawien("<MARGINESY>"), "");
  EXPECT_TRUE(ui.messages.empty());
}

// Every line holding the key becomes key plus value, blank and unrelated lines stay in place, and
// a new key is added as a last CR LF line.
TEST_F(FunkcjeTest, WritingAKeyReplacesEveryLineOfItAndKeepsTheRest) {
  WriteBytes(Data("ustawienia.set"), "<A>1\r\n\r\n<WYKRESKUJ_PUSTE>TRUE\r\nzz\r\n<WYKRESKUJ_PUSTE>X\r\n");
  ASSERT_TRUE(F().bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", "FALSE"));
  EXPECT_EQ(ReadBytes(Data("ustawienia.set")),
            "<A>1\r\n\r\n<WYKRESKUJ_PUSTE>FALSE\r\nzz\r\n<WYKRESKUJ_PUSTE>FALSE\r\n");
  ASSERT_TRUE(F().bFunZapiszDanaDoPlikuUstawien("<MARGINESY>", "Laser"));
  EXPECT_EQ(ReadBytes(Data("ustawienia.set")),
            "<A>1\r\n\r\n<WYKRESKUJ_PUSTE>FALSE\r\nzz\r\n<WYKRESKUJ_PUSTE>FALSE\r\n<MARGINESY>Laser\r\n");
  EXPECT_TRUE(FileExists(Data("ustawienia.tmp")));
}

// When the rewritten bytes equal the file, the settings file keeps its stamp. ustawienia.tmp is
// still overwritten with those bytes, replacing "stary".
TEST_F(FunkcjeTest, WritingAValueTheFileHoldsAlreadyLeavesTheFileAlone) {
  WriteBytes(Data("ustawienia.set"), "<A>1\r\n<WYKRESKUJ_PUSTE>FALSE\r\n");
  FileStamp before, after;
  ASSERT_TRUE(GetFileStamp(Data("ustawienia.set"), before));
  WriteBytes(Data("ustawienia.tmp"), "stary");
  ASSERT_TRUE(F().bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", "FALSE"));
  ASSERT_TRUE(GetFileStamp(Data("ustawienia.set"), after));
  EXPECT_TRUE(after == before);
  EXPECT_EQ(ReadBytes(Data("ustawienia.tmp")), "<A>1\r\n<WYKRESKUJ_PUSTE>FALSE\r\n") << "written as always";
  // A file whose lines end otherwise is written anew, as before.
  WriteBytes(Data("ustawienia.set"), "<A>1\n<WYKRESKUJ_PUSTE>FALSE");
  ASSERT_TRUE(F().bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", "FALSE"));
  // LF endings and a missing last line end differ from the rewritten bytes, so the file is
  // replaced, now with CR LF throughout.
  EXPECT_EQ(ReadBytes(Data("ustawienia.set")), "<A>1\r\n<WYKRESKUJ_PUSTE>FALSE\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

// With no settings file, the write fails when opening for reading. It reports code 2 under caption
// "Błąd", creates no settings file and leaves ustawienia.tmp empty.
TEST_F(FunkcjeTest, WritingWithoutASettingsFileReportsAndCreatesNothing) {
  fs::remove(Data("ustawienia.set"));
  EXPECT_FALSE(F().bFunZapiszDanaDoPlikuUstawien("<WYKRESKUJ_PUSTE>", "TRUE"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: bFunZapiszDanaDoPlikuUstawien()\n\nBłąd otwarcia pliku do odczytu:\n" +
                                     Data("ustawienia.set") + "\nKod błędu: 2");
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_FALSE(FileExists(Data("ustawienia.set")));
  EXPECT_EQ(ReadBytes(Data("ustawienia.tmp")), "");
}

TEST_F(FunkcjeTest, FailedRewriteLeavesTheSettingsWholeAndSaysWhichStepFailed) {
  // The record is 5008 bytes, "<A>1\r\n" plus 5000 'x' plus CR LF, and so is the rewrite with
  // "<A>2". A 4000-byte cap therefore stops the copy part-way.
  const std::string old = "<A>1\r\n" + std::string(5000, 'x') + "\r\n";
  const std::string header = "Funkcja: bFunZapiszDanaDoPlikuUstawien()\n\n";
  struct Case {
    const char* name;
    RewriteStep inject;
    rlim_t limit;
    std::string text;
  };
  const Case cases[] = {
      {"new file not made", RewriteStep::Open, 0,
       header + "Błąd otwarcia pliku do zapisu:\n" + Data("ustawienia.set") + "\nKod błędu: 28"},
      {"ustawienia.tmp fails part-way", RewriteStep::None, 4000,
       header + "Błąd zapisu pliku:\n" + Data("ustawienia.tmp") + "\nKod błędu: 27"},
      {"write fails", RewriteStep::Write, 0,
       header + "Błąd zapisu pliku:\n" + Data("ustawienia.set") + "\nKod błędu: 18"},
      {"new file cannot take the old one's place", RewriteStep::Replace, 0,
       header + "Błąd kopiowania pliku\nz:\n" + Data("ustawienia.tmp") + "\ndo:\n" + Data("ustawienia.set") +
           "\nKod błędu: 18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Data("ustawienia.set"), old);
    ui.messages.clear();
    // ustawienia.tmp is rewritten first; the failure is meant for the settings themselves.
    if (c.inject != RewriteStep::None)
      SetRewriteFailureForTesting(c.inject, c.inject == RewriteStep::Open ? 28 : 18, 1);
    {
      std::unique_ptr<FileSizeLimit> limit;
      // The limit lives only inside this block, so the file is read back below without it.
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      EXPECT_FALSE(F().bFunZapiszDanaDoPlikuUstawien("<A>", "2"));
    }
    // Clearing the injection before the checks keeps it out of the next case and the next test.
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    EXPECT_TRUE(ReadBytes(Data("ustawienia.set")) == old);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.text);
  }
}

// The CR LF inside the value becomes one space and the trailing \x1A byte is dropped, so the key
// and value stay on one stored line.
TEST_F(FunkcjeTest, AValueIsWrittenAsOneLine) {
  WriteBytes(Data("ustawienia.set"), "<A>1\r\n");
  ASSERT_TRUE(F().bFunZapiszDanaDoPlikuUstawien("<MARGINESY>", "Laser\r\n<A>2\x1A"));
  EXPECT_EQ(ReadBytes(Data("ustawienia.set")), "<A>1\r\n<MARGINESY>Laser <A>2\r\n");
}

// An entry is a date and time line, then the message converted to single-byte text with each \n
// turned into CR LF, then a line of five dashes.
TEST_F(FunkcjeTest, LogEntryHasDateTimeMessageAndClosingLine) {
  F().vFunZapiszLog("Pierwsza linia ł\nDruga");
  EXPECT_EQ(ReadBytes(Data("logi.txt")),
            "Data: 2015.02.03, Czas: 09:05:07\r\nPierwsza linia \xB3\r\nDruga\r\n-----\r\n");
}

// A directory standing where the log file goes makes the open fail, and logging then gives up
// without a message.
TEST_F(FunkcjeTest, LogThatCannotBeOpenedReceivesNothingAndShowsNothing) {
  fs::create_directory(Data("logi.txt"));
  F().vFunZapiszLog("x");
  EXPECT_TRUE(ui.messages.empty());
}

// Creating a folder under a missing parent fails with code 2. Clearing attributes of a missing
// file fails quietly, and deleting an absent working copy succeeds. A directory in its place fails
// and is reported under the WinMain function name, whatever the code.
TEST_F(FunkcjeTest, FolderCreationAndWorkingCopyDeletion) {
  EXPECT_TRUE(F().bFunUtworzKatalog(Data("kalibracja")));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(F().bFunUtworzKatalog(Data("a/b")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Funkcja: bFunUtworzKatalog\n\nBłąd podczas tworzenia katalogu:\n" + Data("a/b") + "\nKod błędu: 2");
  ui.messages.clear();
  EXPECT_FALSE(F().bFunUsunAtrybutyPliku(Data("brak")));
  EXPECT_TRUE(F().bFunSkasujPlikTymczasowy());
  EXPECT_TRUE(ui.messages.empty());
  fs::create_directory(Data("data_temp.tmp"));
  EXPECT_FALSE(F().bFunSkasujPlikTymczasowy());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(
      ui.messages[0].text.rfind(
          "Funkcja: WinMain()\n\nBłąd podczas próby kasowania pliku\n" + Data("data_temp.tmp") + "\nKod błędu: ", 0),
      0u);
}

// A plain file where the data folder belongs makes the path lookup try to create the folder and
// fail. It reports the failure and sets bZamknijProgram, and the application ends up terminated.
TEST_F(FunkcjeTest, DataFolderThatCannotBeCreatedEndsTheProgram) {
  fs::remove_all(folders.DataFolder());
  WriteBytes(folders.DataFolder(), "a file in the folder's place");
  F().strFunSciezkaGlownegoKatalogu();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind("Funkcja: bFunUtworzKatalog\n\nBłąd podczas tworzenia katalogu:\n", 0), 0u);
  EXPECT_TRUE(FGlowna->bZamknijProgram);
  EXPECT_TRUE(app->Terminated());
}
