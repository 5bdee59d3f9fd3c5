/*
 * Checks that bFunZapiszUstawieniaPola rewrites a calibration file. Matching lines become the
 * entry rebuilt from the parsed record, other lines keep their bytes, and every line comes out
 * CRLF-ended. The new contents go to temp.tmp in the data folder, which is then moved over the
 * file. A failure at any step returns false, leaves the old file as it was, leaves no temp.tmp
 * file, and gives one message whose text also reaches logi.txt. Each test fills the file first,
 * then calls SetRecord, then saves.
 */
#include <filesystem>
#include <memory>

#include "EngineFixture.h"
#include "TestFolders.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"

using namespace platform;
namespace fs = std::filesystem;

class CalibrationWriteTest : public EngineFixture {
 protected:
  std::string File() { return Data("kalibracja/kalibracja_wendolia_klasaI-V.set"); }
  // Parsing strips the brackets from the name, as the last test shows with <Ćma>, so the bracketed
  // form is set after parsing; swapping the two calls would leave the bare name.
  void SetRecord() {
    g->vFunWczytajUstawieniaPola("<ZMIENNA_A_STR1_DATA_EDIT>10,20,30,40,Times New Roman,12,3,1,0,1,0");
    g->strNazwaObiektu = "<ZMIENNA_A_STR1_DATA_EDIT>";  // as the dialog stores it
  }
  void TearDown() override {
    // Both injections are cleared here too, so a forced failure does not carry into a later test
    // when this one stops early.
    SetUnwritableFolderForTesting("");
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    EngineFixture::TearDown();
  }
};

TEST_F(CalibrationWriteTest, EntryIsRewrittenAndEveryOtherLineKeptByteForByte) {
  // A 600-character line shows that long lines are copied whole rather than cut or split.
  const std::string longLine = "<ZMIENNA_A_STR1_DATA_EDIT>" + std::string(600, 'x');
  // The input mixes CRLF and LF endings, an empty line, bytes that are not UTF-8, the name inside
  // other text, a longer name that starts with it, and a last line with no ending.
  WriteBytes(File(),
             "<ZMIENNA_B_STR1_DATA_EDIT>1STR1 ZMIENNA:,2,3,4,Arial,10,0,0,0,0,0\r\n"
             "<ZMIENNA_A_STR1_DATA_EDIT>1STR1 ZMIENNA:,2,3,4,Arial,10,0,0,0,0,0\r\n"
             "\r\n"
             "pi\xB3ka \x98\x81 ;-)\n" +  // Windows-1250 bytes, defined or not; a line ended by LF alone
                 longLine +
                 "\r\n"
                 "kopia <ZMIENNA_A_STR1_DATA_EDIT> w tek\x9c\x63ie\r\n"
                 "<ZMIENNA_A_STR1_DATA_EDITX>9,9,9,9,F,9,9,9,9,9,9");
  SetRecord();
  ASSERT_TRUE(g->bFunZapiszUstawieniaPola(File()));
  // Every line holding the name becomes the whole entry from the record: the group marker of the
  // first is gone with the rest of the old line.
  const std::string entry = "<ZMIENNA_A_STR1_DATA_EDIT>10,20,30,40,Times New Roman,12,3,1,0,1,0\r\n";
  // Traced: the B line stays. The A line and the kopia line each become the entry. The empty line
  // is gone. The LF-ended line and the unended last line gain CRLF. The long line stays, and so
  // does the EDITX line, because its name is followed by X and not by '>'.
  EXPECT_EQ(ReadBytes(File()), "<ZMIENNA_B_STR1_DATA_EDIT>1STR1 ZMIENNA:,2,3,4,Arial,10,0,0,0,0,0\r\n" + entry +
                                   "pi\xB3ka \x98\x81 ;-)\r\n" + longLine + "\r\n" + entry +
                                   "<ZMIENNA_A_STR1_DATA_EDITX>9,9,9,9,F,9,9,9,9,9,9\r\n");
  EXPECT_TRUE(ui.messages.empty());
  // temp.tmp is where the new contents are written before they replace the calibration file, as
  // the failure reports show, so none may remain after success.
  EXPECT_FALSE(PathExists(Data("temp.tmp")));
}

TEST_F(CalibrationWriteTest, FileWithoutTheEntryGetsNoNewLine) {
  // The name appears nowhere, so nothing is appended; the only change is the CRLF added to the
  // unended last line.
  WriteBytes(File(), "<ZMIENNA_B_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,0");
  SetRecord();
  ASSERT_TRUE(g->bFunZapiszUstawieniaPola(File()));
  EXPECT_EQ(ReadBytes(File()), "<ZMIENNA_B_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,0\r\n");
}

TEST_F(CalibrationWriteTest, FailureLeavesTheCalibrationFileWholeAndIsReported) {
  // The 3000-byte tail makes the new file larger than the 1000-byte limit of the part-way case, so
  // that write must fail.
  const std::string before = "<ZMIENNA_A_STR1_DATA_EDIT>1,2,3,4,Arial,10,0,0,0,0,0\r\n\r\n" + std::string(3000, 'x');
  const std::string fresh = Data("temp.tmp");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string report;
    rlim_t limit = 0;
  } cases[] = {
      {"new file cannot be made", [] { SetRewriteFailureForTesting(RewriteStep::Open, 28); },
       "Błąd podczas próby otwarcia pliku do zapisu\n" + fresh + "\nKod błędu :28"},
      {"calibration file cannot be read", [&] { fs::remove(File()); },
       "Błąd podczas próby otwarcia pliku do odczytu\n" + File() + "\nKod błędu :2"},
      {"write fails part-way", [] {}, "Błąd zapisu pliku\n" + fresh + "\nKod błędu :27", 1000},
      {"new file cannot replace the old one", [] { SetRewriteFailureForTesting(RewriteStep::Replace, 18); },
       "Błąd podczas próby zastąpienia pliku\nCel: " + File() + "\nŹródło: " + fresh + "\nKod błędu: 18"},
      {"a folder where temp.tmp is written", [&] { fs::create_directory(fresh); },
       "Błąd podczas próby otwarcia pliku do zapisu\n" + fresh + "\nKod błędu :17"},
  };
  for (const Case& c : cases) {
    // The log is removed so only this case's report can be found in it; the file, messages and
    // temporary names are reset for each case.
    fs::remove(Data("logi.txt"));
    WriteBytes(File(), before);
    ui.messages.clear();
    SetTemporaryNamesForTesting({"nowy"});
    // arrange runs after WriteBytes so the read case can delete the file and the folder case can
    // put a directory where temp.tmp goes.
    c.arrange();
    SetRecord();
    {
      // The limit lives only in this block, so it covers the save and none of the checks that
      // follow.
      std::unique_ptr<FileSizeLimit> limit;
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      EXPECT_FALSE(g->bFunZapiszUstawieniaPola(File())) << c.what;
    }
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    SetTemporaryNamesForTesting({});
    // In the read case the file was deleted, so its contents are compared only when it exists.
    if (FileExists(File())) {
      EXPECT_EQ(ReadBytes(File()), before) << c.what;
    }
    EXPECT_FALSE(FileExists(fresh)) << c.what;
    fs::remove_all(fresh);
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, c.report) << c.what;
    EXPECT_EQ(ui.messages[0].caption, "Błąd");
    EXPECT_EQ(ui.messages[0].flags, 16);
    std::string logged;  // each line of a report is a line of the log
    // Each LF becomes CRLF before ToCp1250 converts the text, so "a\nb" is searched for as
    // "a\r\nb".
    for (char ch : c.report) {
      if (ch == '\n') logged += '\r';
      logged += ch;
    }
    EXPECT_NE(ReadBytes(Data("logi.txt")).find(ToCp1250(logged)), std::string::npos) << c.what;
  }
}

// The first line has no '<', yet one character is dropped: the whole two-byte 'Ż' goes, not one
// byte of it. With '<' first, the name starts at 'Ć' intact.
TEST_F(CalibrationWriteTest, ANameStartingWithAPolishLetterLosesTheWholeCharacter) {
  g->vFunWczytajUstawieniaPola("Żółw>1,2,3,4,Arial,10,0,0,0,0,0");
  EXPECT_EQ(g->strNazwaObiektu, "ółw");
  g->vFunWczytajUstawieniaPola("<Ćma>1,2,3,4,Arial,10,0,0,0,0,0");
  EXPECT_EQ(g->strNazwaObiektu, "Ćma");
}
