/*
 * Tests how the FDrukuj form lists, loads, stores, deletes and restores margin sets kept in a sets
 * file in the test's data folder. Each line of that file holds a name between "<" and ">", then
 * eight comma-separated values. The edits show these values as page 1 left, right, top and bottom,
 * then the same four for page 2. Sets and WriteSets read and replace the file directly, Pick and
 * Press drive the form as a user would, and Show runs a showing with an optional action inside it.
 * Each test checks the file's bytes, the listed names, the edits, the remembered name and
 * ui.messages.
 */
#include <filesystem>
#include <memory>

#include "PrintFixture.h"
#include "TestFolders.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// The two lines of the factory file, as the first test checks. The Edges vectors hold the same
// values as text, because the edits hold text and a value such as "b>10" must be comparable too.
const std::string kLaser = "<Drukarka laserowa A4>10,200,8,290,10,200,8,290";
const std::string kBez = "<Bez marginesów>0,210,0,297,0,210,0,297";
const std::vector<std::string> kLaserEdges = {"10", "200", "8", "290", "10", "200", "8", "290"};
const std::vector<std::string> kBezEdges = {"0", "210", "0", "297", "0", "210", "0", "297"};
}  // namespace

class MarginSetsTest : public PrintFixture {
 protected:
  // The copy the form works on; the factory original sits under Program() instead, as the byte
  // comparisons show.
  std::string SetsPath() const { return Data("marginesy.set"); }
  std::vector<std::string> Sets() const {
    std::vector<std::string> lines;
    // Reads the file as it is on disk, without going through the form, so the checks see exactly
    // what was written.
    ReadAllLines(SetsPath(), lines);
    return lines;
  }
  void WriteSets(const std::vector<std::string>& lines) {
    // Rewrite mode replaces the whole file, so a test starts from exactly the lines it passes.
    TextWriter out(SetsPath(), TextWriter::Mode::Rewrite);
    for (const auto& l : lines) out.WriteLine(l);
    out.Close();
  }
  // Runs the combo's change handler after setting the index, so the load and remember steps take
  // effect as they do for a user's pick.
  static void Pick(int index) {
    FDrukuj->MarginesyComboBox->SetItemIndex(index);
    FDrukuj->MarginesyComboBoxChange(FDrukuj->MarginesyComboBox);
  }
  static void Press(TButton* button) { button->Click(); }
};

// Before any showing, SetsPath already holds a byte-for-byte copy of the factory file.
TEST_F(MarginSetsTest, FactoryFileIsCopiedAndShowingLoadsAndRemembersTheSet) {
  EXPECT_EQ(Sets(), (std::vector<std::string>{kLaser, kBez}));
  EXPECT_EQ(ReadBytes(SetsPath()), ReadBytes(Program("marginesy.set")));
  // The factory set keeps the page's proportions: 190 x 282 mm for 885 x 1314 units.
  EXPECT_NEAR(190.0 / 282.0, 885.0 / 1314.0, 0.001);

  // With nothing remembered yet, the showing selects index 0, loads its values and remembers its
  // name.
  Show(2);
  EXPECT_EQ(ListedSets(), (std::vector<std::string>{"Drukarka laserowa A4", "Bez marginesów"}));
  EXPECT_EQ(FDrukuj->MarginesyComboBox->ItemIndex(), 0);
  EXPECT_EQ(Edges(), kLaserEdges);
  EXPECT_EQ(Remembered(), "Drukarka laserowa A4");

  // Writing the name straight under <MARGINESY> shows that the next showing selects by the
  // remembered name, not by index.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<MARGINESY>", "Bez marginesów");
  Show(2);
  EXPECT_EQ(FDrukuj->MarginesyComboBox->Text(), "Bez marginesów");
  EXPECT_EQ(Edges(), kBezEdges);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MarginSetsTest, PickingASetLoadsItAndRemembersIt) {
  // A pick both loads the line's values into the edits and replaces the remembered name.
  Show(2, [&] { Pick(1); });
  EXPECT_EQ(Edges(), kBezEdges);
  EXPECT_EQ(Remembered(), "Bez marginesów");
}

TEST_F(MarginSetsTest, StoreAsNewAppendsTheEditsAndKeepsTheSelection) {
  Show(2, [&] {
    Press(FDrukuj->SpeedButton4);  // page 1 one millimetre to the right
    ui.inputs.push_back("Moja drukarka");
    // The name comes from the queued input. The appended line carries the edits' current values,
    // 11 and 201 after the nudge from 10 and 200.
    Press(FDrukuj->ZapiszButton);
  });
  ASSERT_EQ(ui.inputRequests.size(), 1u);
  EXPECT_EQ(ui.inputRequests[0], (std::pair<std::string, std::string>{"Nowe ustawienia", "Nazwa"}));
  EXPECT_EQ(Sets(), (std::vector<std::string>{kLaser, kBez, "<Moja drukarka>11,201,8,290,10,200,8,290"}));
  EXPECT_EQ(ListedSets().back(), "Moja drukarka");
  // After storing, the combo stays on the remembered set rather than the new one.
  EXPECT_EQ(FDrukuj->MarginesyComboBox->Text(), "Drukarka laserowa A4");
  EXPECT_EQ(Edges(), kLaserEdges) << "the remembered set is loaded again";

  // The same name again stores nothing and says nothing; a cancelled name does nothing.
  const std::string before = ReadBytes(SetsPath());
  // The nudge raises 10 to 11 again. The cancelled input leaves the value at 11. The existing name
  // then stores nothing, but the remembered set is still reloaded, giving back 10.
  Show(2, [&] {
    Press(FDrukuj->SpeedButton4);
    ui.inputs.push_back(std::nullopt);
    Press(FDrukuj->ZapiszButton);
    EXPECT_EQ(Edges()[0], "11") << "a cancelled name leaves the nudged values";
    ui.inputs.push_back("Moja drukarka");
    Press(FDrukuj->ZapiszButton);
    EXPECT_EQ(Edges()[0], "10");
  });
  EXPECT_EQ(ReadBytes(SetsPath()), before);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MarginSetsTest, StoreEditsReplacesTheSetAtTheEndOfTheFile) {
  // Two lines share a name. Pick(1) selects the first of them in a list of four names.
  WriteSets({kLaser, "<Podwójny>1,2,3,4,5,6,7,8", kBez, "<Podwójny>9,9,9,9,9,9,9,9"});
  Show(2, [&] {
    Pick(1);
    EXPECT_EQ(Edges(), std::vector<std::string>(8, "9")) << "the later line decides";
    Press(FDrukuj->SpeedButton16);  // page 2 taller
    // Store edits drops every line named Podwójny and appends one line with the current values.
    // The taller nudge changed the last two values from 9 and 9 to 8 and 10.
    Press(FDrukuj->BitBtn1);
    EXPECT_EQ(ListedSets().size(), 4u) << "the list is not reloaded";
  });
  EXPECT_EQ(Sets(), (std::vector<std::string>{kLaser, kBez, "<Podwójny>9,9,9,9,9,9,8,10"}));
  // The rewrite goes through marginesy.bak, which stays beside the sets file afterwards.
  EXPECT_TRUE(fs::exists(Data("marginesy.bak")));
}

TEST_F(MarginSetsTest, DeleteRemovesEveryLineOfTheSetWithoutAskingAndSelectsTheFirst) {
  WriteSets({kLaser, "<Stary>1,2,3,4,5,6,7,8", kBez, "<Stary>1,1,1,1,1,1,1,1"});
  Show(2, [&] {
    // Index 3 is the second Stary line; the delete still removes both.
    Pick(3);
    Press(FDrukuj->BitBtn2);
  });
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Sets(), (std::vector<std::string>{kLaser, kBez}));
  EXPECT_EQ(ListedSets(), (std::vector<std::string>{"Drukarka laserowa A4", "Bez marginesów"}));
  EXPECT_EQ(FDrukuj->MarginesyComboBox->ItemIndex(), 0);
  EXPECT_EQ(Edges(), kLaserEdges);
  EXPECT_EQ(Remembered(), "Drukarka laserowa A4");
}

TEST_F(MarginSetsTest, RestoreBringsTheFactoryFileBack) {
  // Loading this lone user line proves the showing read this file before the restore.
  WriteSets({"<Tylko mój>1,2,3,4,5,6,7,8"});
  Show(2, [&] {
    EXPECT_EQ(Edges(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Reset copies the factory file over the user's, then reloads the list, the edits and the
    // remembered name.
    Press(FDrukuj->ResetButton);
  });
  EXPECT_EQ(ReadBytes(SetsPath()), ReadBytes(Program("marginesy.set")));
  EXPECT_EQ(ListedSets(), (std::vector<std::string>{"Drukarka laserowa A4", "Bez marginesów"}));
  EXPECT_EQ(Edges(), kLaserEdges);
  EXPECT_EQ(Remembered(), "Drukarka laserowa A4");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MarginSetsTest, MissingFileIsReportedAndTheFactoryCopyBringsItBack) {
  // Without the file, the showing reports a read error and the store reports it again from its
  // existence check, with the same message tail.
  fs::remove(SetsPath());
  const std::string readError = "\n\nBłąd otwarcia pliku do odczytu\n" + SetsPath() + "\nKod błędu: 2";
  Show(2, [&] {
    ui.inputs.push_back("Nowy");
    Press(FDrukuj->ZapiszButton);
  });
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: bFunWczytajListeUstawienMarginesow()" + readError);
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_EQ(ui.messages[1].text, "Funkcja: iFunSprawdzCzyIstnieje()" + readError);
  EXPECT_FALSE(fs::exists(SetsPath())) << "nothing stored";
  EXPECT_TRUE(ListedSets().empty());
  // Nothing could be loaded, so the edits keep their initial "0".
  EXPECT_EQ(Edges(), std::vector<std::string>(8, "0"));
  // The showing's error is also written to logi.txt.
  EXPECT_NE(ReadBytes(Data("logi.txt")).find("bFunWczytajListeUstawienMarginesow"), std::string::npos);

  ui.messages.clear();
  // This showing still finds no file and reports once; the reset then copies the factory file in
  // and loads the first set.
  Show(2, [&] { Press(FDrukuj->ResetButton); });
  EXPECT_EQ(Sets(), (std::vector<std::string>{kLaser, kBez}));
  EXPECT_EQ(Edges(), kLaserEdges);
  EXPECT_EQ(ui.messages.size(), 1u) << "only the showing's report";
}

// Every case below fails, so SetsPath must stay byte for byte as it was before any of them.
TEST_F(MarginSetsTest, FailedRewritesLeaveTheFileWholeAndSayWhichStepFailed) {
  Show(2);
  const std::string before = ReadBytes(SetsPath());
  const std::string bak = Data("marginesy.bak");
  const std::string header = "Funkcja: bFunSkasujWpis()\n\n";
  // One failing store or delete: the handler to call, the rewrite step to fail, an optional size
  // limit (0 for none) and the one message expected.
  struct Case {
    const char* name;
    void (TFDrukuj::*command)(TObject*);
    RewriteStep inject;  // on the sets themselves, after marginesy.bak
    rlim_t limit;
    std::string text;
  };
  // The header names bFunSkasujWpis for the edit cases too, so store edits reaches the file
  // through the same removal as delete.
  const Case cases[] = {
      // An edit removes the set and appends it again: a write that fails part-way must leave
      // neither a lost set nor a torn line such as "<Drukarka laserowa A4>10,200,8".
      {"edit whose write fails part-way", &TFDrukuj::BitBtn1Click, RewriteStep::None, before.size() + 2,
       header + "Błąd zapisu pliku\n" + SetsPath() + "\nKod błędu: 27"},
      {"edit whose new file cannot take the old one's place", &TFDrukuj::BitBtn1Click, RewriteStep::Replace, 0,
       header + "Błąd kopiowania pliku z\n" + bak + "\ndo\n" + SetsPath() + "\nKod błędu: 18"},
      {"delete whose new file cannot be made", &TFDrukuj::BitBtn2Click, RewriteStep::Open, 0,
       header + "Błąd otwarcia pliku do zapisu\n" + SetsPath() + "\nKod błędu: 28"},
      {"delete whose write fails", &TFDrukuj::BitBtn2Click, RewriteStep::Write, 0,
       header + "Błąd zapisu pliku\n" + SetsPath() + "\nKod błędu: 18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    // The edited set is longer than it was.
    FDrukuj->Strona1LewyEdit->SetText("100000");
    if (c.inject != RewriteStep::None)
      SetRewriteFailureForTesting(c.inject, c.inject == RewriteStep::Open ? 28 : 18, 1);
    {
      // The limit lives only for the handler's call; leaving the block lifts it before the file is
      // read back.
      std::unique_ptr<FileSizeLimit> limit;
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      (FDrukuj->*c.command)(nullptr);
    }
    // Clears the injection so that it cannot hit the next case or the checks.
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(ReadBytes(SetsPath()), before);
  }

  // The temporary copy cannot be written.
  ui.messages.clear();
  // A folder in the place of marginesy.bak makes its open for writing fail before SetsPath is
  // touched.
  fs::remove(bak);
  fs::create_directory(bak);
  EXPECT_FALSE(FDrukuj->bFunSkasujWpis("Bez marginesów"));
  EXPECT_EQ(ui.Texts(),
            (std::vector<std::string>{header + "Błąd otwarcia pliku do zapisu\n" + bak + "\nKod błędu: 21"}));
  EXPECT_EQ(ReadBytes(SetsPath()), before);

  // The factory file is missing: the restore reports and leaves the user's file.
  ui.messages.clear();
  // Without the factory copy under Program(), the restore reports the failed copy and leaves the
  // user's file as it was.
  fs::remove(Program("marginesy.set"));
  FDrukuj->ResetButtonClick(nullptr);
  EXPECT_EQ(ui.Texts(),
            (std::vector<std::string>{"Funkcja: ResetButtonClick()\n\nBłąd kopiowania plik z\n" +
                                      Program("marginesy.set") + "\ndo\n" + SetsPath() + "\nKod błędu :2"}));
  EXPECT_EQ(ReadBytes(SetsPath()), before);
}

TEST_F(MarginSetsTest, ANameStartingWithAPolishLetterLosesTheWholeCharacterAndStaysOneLine) {
  // The first line has no "<", yet it still loses its first character. The dropped Ż goes as a
  // whole letter, not as one byte of it.
  WriteSets({"Żółw>1,2,3,4,5,6,7,8", "<Ąb>9,9,9,9,9,9,9,9"});
  Show(2);
  EXPECT_EQ(ListedSets(), (std::vector<std::string>{"ółw", "Ąb"}));
  // A name typed with a line break is stored on one line.
  ui.inputs.push_back(std::string("Nowy\r\n<Ąb>1"));
  // The CR LF pair in the typed name ends up as one space, so the new set stays a single line of
  // the file.
  FDrukuj->ZapiszButtonClick(nullptr);
  EXPECT_EQ(Sets().back(), "<Nowy <Ąb>1>0,0,0,0,0,0,0,0");  // the first set has no key to load it by
  EXPECT_EQ(Sets().size(), 3u);
}

TEST_F(MarginSetsTest, AppendThatCannotOpenTheFileIsReported) {
  fs::remove(SetsPath());
  // A folder at SetsPath makes the append's open fail, so the store returns false with one
  // message.
  fs::create_directory(SetsPath());
  EXPECT_FALSE(FDrukuj->bFunZapiszUstawieniaMarginesow("Nowy"));
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Funkcja: bFunZapiszUstawieniaMarginesow()\n\nBłąd otwarcia pliku "
                                                  "do zapisu\n" +
                                                  SetsPath() + "\nKod błędu :21"}));
}

TEST_F(MarginSetsTest, LinesAreTakenApartByTheFirstBracketAndTheCommas) {
  // "<A>5,6" has two values, and the other six edits show 6. "bez nawiasu" has no ">" and is not
  // listed. "<a>b>..." splits at the first ">", giving name a and first value b>10. "<x,y>" keeps
  // its comma in the name. "<>" and "X>" both give an empty name.
  WriteSets({"<A>5,6", "bez nawiasu", "<a>b>10,20,30,40,50,60,70,80", "<x,y>1,2,3,4,5,6,7,8", "<>0,0,0,0,0,0,0,0",
             "X>7,7,7,7,7,7,7,7"});
  // Remembering A makes the showing load the short line.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<MARGINESY>", "A");
  Show(2, [&] {
    EXPECT_EQ(ListedSets(), (std::vector<std::string>{"A", "a", "x,y", "", ""}));
    EXPECT_EQ(Edges(), (std::vector<std::string>{"5", "6", "6", "6", "6", "6", "6", "6"}));
    Pick(1);
    EXPECT_EQ(Edges(), (std::vector<std::string>{"b>10", "20", "30", "40", "50", "60", "70", "80"}));
    Pick(2);
    EXPECT_EQ(Edges(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  });
  // An empty name from the input box is a set like any other.
  ui.inputs.push_back("");
  FDrukuj->ZapiszButtonClick(nullptr);
  EXPECT_EQ(Sets().size(), 6u) << "\"<>\" is already there";
}

// Each button changes two edges of one page; the stop test ends the handler at the value 1.
struct NudgeCase {
  // Number in the SpeedButton name. before is written into the eight edits, and after is what they
  // must then hold.
  int button;
  std::vector<std::string> before, after;
};

TEST_F(MarginSetsTest, NudgeButtonsMoveOrResizeByOneMillimetre) {
  using V = std::vector<std::string>;
  // Page 2's base values differ from page 1's, so a button that changes the wrong page shows up.
  const V base = {"10", "200", "8", "290", "20", "190", "18", "280"};
  // From base: 1 and 3 move page 1 up and down, 2 and 4 move it left and right. 5 to 8 do the same
  // for page 2. 9 to 12 widen, narrow, heighten and shorten page 1. 13, 14, 16 and 15 do the same
  // for page 2.
  const NudgeCase cases[] = {
      {1, base, {"10", "200", "7", "289", "20", "190", "18", "280"}},
      {3, base, {"10", "200", "9", "291", "20", "190", "18", "280"}},
      {2, base, {"9", "199", "8", "290", "20", "190", "18", "280"}},
      {4, base, {"11", "201", "8", "290", "20", "190", "18", "280"}},
      {5, base, {"10", "200", "8", "290", "20", "190", "17", "279"}},
      {7, base, {"10", "200", "8", "290", "20", "190", "19", "281"}},
      {6, base, {"10", "200", "8", "290", "19", "189", "18", "280"}},
      {8, base, {"10", "200", "8", "290", "21", "191", "18", "280"}},
      {9, base, {"9", "201", "8", "290", "20", "190", "18", "280"}},
      {10, base, {"11", "199", "8", "290", "20", "190", "18", "280"}},
      {11, base, {"10", "200", "7", "291", "20", "190", "18", "280"}},
      {12, base, {"10", "200", "9", "289", "20", "190", "18", "280"}},
      {13, base, {"10", "200", "8", "290", "19", "191", "18", "280"}},
      {14, base, {"10", "200", "8", "290", "21", "189", "18", "280"}},
      {16, base, {"10", "200", "8", "290", "20", "190", "17", "281"}},
      {15, base, {"10", "200", "8", "290", "20", "190", "19", "279"}},
      // The stop tests: the value 1 exactly, not 0 or below; a stop on the second edge comes late.
      {1, {"0", "0", "1", "5", "0", "0", "0", "0"}, {"0", "0", "1", "5", "0", "0", "0", "0"}},
      {1, {"0", "0", "0", "5", "0", "0", "0", "0"}, {"0", "0", "-1", "4", "0", "0", "0", "0"}},
      {2, {"5", "1", "0", "0", "0", "0", "0", "0"}, {"4", "1", "0", "0", "0", "0", "0", "0"}},
      {12, {"0", "0", "3", "1", "0", "0", "0", "0"}, {"0", "0", "4", "1", "0", "0", "0", "0"}},
      {10, {"3", "1", "0", "0", "0", "0", "0", "0"}, {"3", "1", "0", "0", "0", "0", "0", "0"}},
      {6, {"0", "0", "0", "0", "5", "1", "0", "0"}, {"0", "0", "0", "0", "4", "0", "0", "0"}},
      {14, {"0", "0", "0", "0", "5", "1", "0", "0"}, {"0", "0", "0", "0", "6", "0", "0", "0"}},
      {15, {"0", "0", "0", "0", "0", "0", "5", "1"}, {"0", "0", "0", "0", "0", "0", "6", "0"}},
  };
  // Stop rows traced: button 1 with top 1 changes nothing, but with top 0 goes on to -1 and 4.
  // Button 2 lowers left from 5 to 4 before right's 1 stops it. Button 10 stops at right 1 before
  // touching left. In rows 6, 14 and 15, the second edge goes from 1 to 0.
  for (const NudgeCase& c : cases) {
    // Each row starts from its own before values, so the rows do not depend on one another.
    SetEdges(c.before);
    // Buttons are found by name, so the table can list them by number; a missing button fails only
    // that row.
    auto* button = dynamic_cast<TButton*>(FDrukuj->FindComponent("SpeedButton" + std::to_string(c.button)));
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_EQ(Edges(), c.after) << "SpeedButton" << c.button;
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(fs::exists(Data("marginesy.bak"))) << "nudges write nothing";
}

TEST_F(MarginSetsTest, NudgesAreForgottenAtTheNextShowingAndABadValueStaysAsItIs) {
  Show(2, [&] {
    // SpeedButton3 moves page 1 down (8 to 9, 290 to 291) and SpeedButton9 widens it (10 to 9, 200
    // to 201).
    FDrukuj->SpeedButton3->Click();
    FDrukuj->SpeedButton9->Click();
  });
  EXPECT_EQ(Edges(), (std::vector<std::string>{"9", "201", "9", "291", "10", "200", "8", "290"}));
  // The next showing reloads the remembered set over the nudged values.
  Show(2);
  EXPECT_EQ(Edges(), kLaserEdges);

  FDrukuj->Strona1GornyEdit->SetText("abc");
  // The top is converted first and the failure ends the handler, so the bottom keeps 290 and the
  // message is the conversion's own.
  FDrukuj->SpeedButton1->Click();
  EXPECT_EQ(FDrukuj->Strona1GornyEdit->Text(), "abc");
  EXPECT_EQ(FDrukuj->Strona1DolnyEdit->Text(), "290");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "'abc' is not a valid integer value");
}
