/*
 * Exercises the school template dialog TFDaneSzkoly. It covers its boxes over the scanned blank
 * pages, filling empty school years at showing, the settings flag each showing writes, and reading
 * and writing the template file. It also covers failure reports and typing limits. SetUp copies
 * the shipped settings and empty template into the data folder, and Show queues a callback that
 * runs while the dialog is modal. kBoxes lists the 37 edit boxes in file order with their typing
 * limits. Several tests loop over it, so it must match the dialog.
 */
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "AppFixture.h"
#include "TestFolders.h"
#include "app/DaneSzkoly.h"
#include "app/Funkcjeunit.h"
#include "app/SchoolTemplateTable.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The boxes in the order the template file keeps them, with their typing limits (0: none).
const std::pair<const char*, int> kBoxes[] = {
    {"ZMIENNA_SzkolaWoj_DATA_EDIT", 32},
    {"ZMIENNA_SzkolaMiasto_DATA_EDIT", 30},
    {"ZMIENNA_RokSzkolny2_DATA_EDIT", 4},
    {"ZMIENNA_RokSzkolny1_DATA_EDIT", 4},
    {"ZMIENNA_PromocjaDoKlasy_DATA_EDIT", 32},
    {"ZMIENNA_Miejscowosc_DATA_EDIT", 34},
    {"ZMIENNA_MiejscowoscRok_DATA_EDIT", 4},
    {"ZMIENNA_MiejscowoscDnia_DATA_EDIT", 20},
    {"ZMIENNA_Klasa_DATA_EDIT", 18},
    {"ZMIENNA_ImieSzkoly1_DATA_EDIT", 57},
    {"ZMIENNA_Szkola2_DATA_EDIT", 72},
    {"ZMIENNA_Szkola1_DATA_EDIT", 64},
    {"ZMIENNA_Nadobowiazkowe3_DATA_EDIT", 40},
    {"ZMIENNA_Nadobowiazkowe2_DATA_EDIT", 40},
    {"ZMIENNA_Nadobowiazkowe1_DATA_EDIT", 40},
    {"ZMIENNA_ObowiazkoweEdu3_DATA_EDIT", 40},
    {"ZMIENNA_ObowiazkoweEdu2_DATA_EDIT", 40},
    {"ZMIENNA_ObowiazkoweEdu1_DATA_EDIT", 40},
    {"ZMIENNA_ImieSzkoly2_DATA_EDIT", 57},
    {"ZMIENNA_SzkolaWE_DATA_EDIT", 30},
    {"ZMIENNA_KierunekWydzial_DATA_EDIT", 40},
    {"ZMIENNA_OLetnim_DATA_EDIT", 32},
    {"ZMIENNA_ObowiazkoweEdu4_DATA_EDIT", 40},
    {"ZMIENNA_ObowiazkoweEdu5_DATA_EDIT", 40},
    {"ZMIENNA_ObowiazkoweEdu6_DATA_EDIT", 40},
    {"ZMIENNA_Nadobowiazkowe4_DATA_EDIT", 40},
    {"ZMIENNA_Nadobowiazkowe5_DATA_EDIT", 40},
    {"ZMIENNA_NazwaSzkoly_DATA_EDIT", 0},
    {"ZMIENNA_NazwaSzkoly1_DATA_EDIT", 0},
    {"ZMIENNA_NazwaSzkoly2_DATA_EDIT", 0},
    {"ZMIENNA_NazwaSzkoly3_DATA_EDIT", 0},
    {"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT", 0},
    {"ZMIENNA_SzkolaNiepPodNr_DATA_EDIT", 0},
    {"ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT", 0},
    {"ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT", 0},
    {"ZMIENNA_DecyzjaNr_DATA_EDIT", 0},
    {"ZMIENNA_DecyzjaZDnia_DATA_EDIT", 0},
};

// Settings key under which showing records that the template exists, as 'TRUE' or 'FALSE'.
const std::string kKlucz = "<SZABLON DANYCH SZKOLY>";

}  // namespace

class SchoolTemplateTest : public AppFixture {
 protected:
  // Alias of the global dialog FDaneSzkoly, set in SetUp.
  TFDaneSzkoly* f = nullptr;

  void SetUp() override {
    AppFixture::SetUp();
    // The data folder as the start-up leaves it: shipped settings and an empty template.
    fs::create_directories(folders.DataFolder());
    // Both files are copied byte for byte from the program folder; the shipped template is empty,
    // which the first showing test relies on.
    for (const char* name : {"ustawienia.set", "dane_szkoly.set"}) WriteBytes(Data(name), ReadBytes(Program(name)));
    f = FDaneSzkoly;
  }

  std::string TemplatePath() const { return Data("dane_szkoly.set"); }

  TEdit* Box(const std::string& name) const {
    // Boxes are found by component name; a missing or non-edit component fails the test with its
    // name.
    auto* edit = dynamic_cast<TEdit*>(f->FindComponent(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
  }

  // Lines in the program's file form: Windows-1250, CR LF.
  void WriteTemplate(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, ends in CR LF.
    for (const auto& l : lines) text += l + "\r\n";
    WriteBytes(TemplatePath(), ToCp1250(text));
  }

  // Shows the dialog modally and runs `inside` while it is open; the dialog is closed afterwards
  // unless `inside` pressed a button.
  void Show(std::function<void()> inside) {
    ui.modalActions.push_back([inside = std::move(inside)](TForm&) { inside(); });
    // The modal result is dropped here; tests that need it read ModalResult inside `inside`.
    f->ShowModal();
  }

  // Reads the flag stored under kKlucz back from the settings file.
  std::string Setting() { return classFunkcje().strFunWczytajDanaZPlikuUstawien(kKlucz); }
};

// ---- The window

TEST_F(SchoolTemplateTest, BoxesLieOverTheBlankPagesWithoutCoveringEachOther) {
  for (TImage* image : {f->Image1, f->Image2}) {
    EXPECT_EQ(image->Picture().width(), kSchoolTemplateScanWidth) << image->Name();
    EXPECT_EQ(image->Picture().height(), kSchoolTemplateScanHeight) << image->Name();
  }
  const layout_table::Table table = SchoolTemplateTable();
  std::vector<const layout_table::Object*> boxes;
  size_t edits = 0;
  for (int i = 0; i < table.count; ++i) {
    const layout_table::Object& o = table.objects[i];
    // Only edit boxes and labels are checked; other kinds of object are skipped.
    if (o.kind != layout_table::Kind::Edit && o.kind != layout_table::Kind::Label) continue;
    // Each box must have positive width and height and lie inside the page.
    EXPECT_TRUE(o.x1 >= 0 && o.x1 < o.x2 && o.x2 <= layout_table::kPageWidth) << o.name;
    EXPECT_TRUE(o.y1 >= 0 && o.y1 < o.y2 && o.y2 <= layout_table::kPageHeight) << o.name;
    for (const layout_table::Object* other : boxes) {
      // Boxes overlap only when they are on the same page and their ranges cross on both axes;
      // edges that touch count as apart because the comparisons use <=.
      const bool apart =
          o.page != other->page || o.x2 <= other->x1 || other->x2 <= o.x1 || o.y2 <= other->y1 || other->y2 <= o.y1;
      EXPECT_TRUE(apart) << o.name << " covers " << other->name;
    }
    boxes.push_back(&o);
    if (o.kind == layout_table::Kind::Edit) ++edits;
  }
  // Each entry of kBoxes has one edit object in the table: 37 in all.
  EXPECT_EQ(edits, std::size(kBoxes));
}

// ---- Showing

TEST_F(SchoolTemplateTest, EmptyTemplateShowsThisYearAndNextAndOnlyOkWritesThem) {
  std::string first, second;
  // The shipped template is empty, so both years are filled at showing with the current year and
  // the next, as the expected strings below show.
  Show([&] {
    first = f->ZMIENNA_RokSzkolny1_DATA_EDIT->Text();
    second = f->ZMIENNA_RokSzkolny2_DATA_EDIT->Text();
    f->AnulujButton->Click();
  });
  EXPECT_EQ(first, "2015");
  EXPECT_EQ(second, "2016");
  // Cancel writes nothing; the file stays empty.
  EXPECT_EQ(ReadBytes(TemplatePath()), "");
  EXPECT_TRUE(ui.messages.empty());

  int resultAfterOk = mrNone;
  Show([&] {
    f->OKButton->Click();
    resultAfterOk = f->ModalResult();
  });
  EXPECT_NE(resultAfterOk, mrNone);  // OK closed the dialog
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(TemplatePath(), lines));
  // OK writes all 37 boxes, one line each in kBoxes order. Index 2 is the second year, index 3 the
  // first, and the empty first box still gets its line.
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[2], "<ZMIENNA_RokSzkolny2_DATA_EDIT>2016");
  EXPECT_EQ(lines[3], "<ZMIENNA_RokSzkolny1_DATA_EDIT>2015");
  EXPECT_EQ(lines[0], "<ZMIENNA_SzkolaWoj_DATA_EDIT>");
}

TEST_F(SchoolTemplateTest, OnlyAnEmptyYearIsFilledEachOnItsOwn) {
  struct Case {
    const char *stored1, *stored2, *shown1, *shown2;
  };
  // Each year is filled only when it is missing or empty, and independently of the other, so a
  // stored first year of 1999 does not change the filled second year.
  const Case cases[] = {
      {"1999", nullptr, "1999", "2016"},  // the second is this year plus one, whatever the first
      {nullptr, "2001", "2015", "2001"},
      {"2010", "2011", "2010", "2011"},
      {"", "", "2015", "2016"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored1 ? c.stored1 : "-") + "/" + (c.stored2 ? c.stored2 : "-"));
    // A Klasa line in every case shows the rest of the file still loads.
    std::vector<std::string> lines = {"<ZMIENNA_Klasa_DATA_EDIT>II"};
    if (c.stored1) lines.push_back(std::string("<ZMIENNA_RokSzkolny1_DATA_EDIT>") + c.stored1);
    if (c.stored2) lines.push_back(std::string("<ZMIENNA_RokSzkolny2_DATA_EDIT>") + c.stored2);
    WriteTemplate(lines);
    Show([&] {
      EXPECT_EQ(f->ZMIENNA_RokSzkolny1_DATA_EDIT->Text(), c.shown1);
      EXPECT_EQ(f->ZMIENNA_RokSzkolny2_DATA_EDIT->Text(), c.shown2);
      EXPECT_EQ(f->ZMIENNA_Klasa_DATA_EDIT->Text(), "II");
      f->AnulujButton->Click();
    });
  }
}

TEST_F(SchoolTemplateTest, EveryShowingRecordsThatTheTemplateExists) {
  // The shipped settings hold 'FALSE'.
  ASSERT_EQ(Setting(), "FALSE");
  Show([&] { f->AnulujButton->Click(); });
  EXPECT_EQ(Setting(), "TRUE");

  // The flag is reset before a showing, so the next check proves that showing set it again.
  ASSERT_TRUE(classFunkcje().bFunZapiszDanaDoPlikuUstawien(kKlucz, "FALSE"));
  Show([] {});  // closed without a button
  EXPECT_EQ(Setting(), "TRUE");

  // Even when the template cannot be read.
  ASSERT_TRUE(classFunkcje().bFunZapiszDanaDoPlikuUstawien(kKlucz, "FALSE"));
  fs::remove(TemplatePath());
  Show([&] { f->OKButton->Click(); });
  EXPECT_EQ(Setting(), "TRUE");
}

TEST_F(SchoolTemplateTest, CancelDropsTheEditsAndLeavesTheFile) {
  WriteTemplate({"<ZMIENNA_Szkola1_DATA_EDIT>Państwowa Szkoła Muzyczna", "<ZMIENNA_RokSzkolny1_DATA_EDIT>2014",
                 "<ZMIENNA_RokSzkolny2_DATA_EDIT>2015"});
  const std::string before = ReadBytes(TemplatePath());
  Show([&] {
    f->ZMIENNA_Szkola1_DATA_EDIT->SetText("Inna szkoła");
    f->ZMIENNA_Klasa_DATA_EDIT->SetText("III");
    f->AnulujButton->Click();
  });
  EXPECT_EQ(ReadBytes(TemplatePath()), before);

  // The next showing reads the file again.
  Show([&] {
    EXPECT_EQ(f->ZMIENNA_Szkola1_DATA_EDIT->Text(), "Państwowa Szkoła Muzyczna");
    // The file has no Klasa line, so reloading empties the box that was typed into before Cancel.
    EXPECT_EQ(f->ZMIENNA_Klasa_DATA_EDIT->Text(), "");
  });
}

// ---- The file

TEST_F(SchoolTemplateTest, OkWritesEveryBoxInComponentOrderAsWindows1250WithCrLf) {
  std::string expected;
  Show([&] {
    int i = 0;
    for (const auto& [name, limit] : kBoxes) {
      // Polish letters, a ">" and a text longer than the typing limit go through as they are.
      const std::string value = i == 5    ? "Łódź"
                                : i == 11 ? "Szkoła <I> stopnia " + std::string(80, 'x')
                                : i == 30 ? ""
                                          : "wartość " + std::to_string(i);
      // Index 5 is ZMIENNA_Miejscowosc_DATA_EDIT. Index 11 is ZMIENNA_Szkola1_DATA_EDIT, whose
      // limit of 64 the 80 x's exceed. Index 30 is ZMIENNA_NazwaSzkoly3_DATA_EDIT, written with an
      // empty value.
      Box(name)->SetText(value);
      expected += std::string("<") + name + ">" + value + "\r\n";
      ++i;
    }
    f->OKButton->Click();
  });
  // The whole file equals the expected text in Windows-1250, so nothing else is written.
  EXPECT_EQ(ReadBytes(TemplatePath()), ToCp1250(expected));
  // No temporary file with the .tmp name remains after a successful write.
  EXPECT_FALSE(fs::exists(Data("dane_szkoly.tmp")));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SchoolTemplateTest, ReaderTakesAnyOrderAndSkipsWhatItCannotUse) {
  // Every box holds something first: after the load, boxes the file does not name are empty.
  for (const auto& [name, limit] : kBoxes) Box(name)->SetText("stare");
  std::vector<std::string> lines;
  // Lines are written in reverse kBoxes order, each box's name as its value. Klasa and DecyzjaNr
  // are left out, so only the lower-case line further down can fill DecyzjaNr.
  for (int i = static_cast<int>(std::size(kBoxes)) - 1; i >= 0; --i) {
    const std::string name = kBoxes[i].first;
    if (name == "ZMIENNA_Klasa_DATA_EDIT" || name == "ZMIENNA_DecyzjaNr_DATA_EDIT") continue;
    lines.push_back("<" + name + ">" + (name == "ZMIENNA_Szkola1_DATA_EDIT" ? "Szkoła <Muzyczna> I > II" : name));
  }
  // An unknown name, a line without brackets, a label line and an empty line must all be skipped
  // without a message.
  lines.push_back("<ZMIENNA_Nieznane_DATA_EDIT>nic");
  lines.push_back("ZMIENNA_Klasa_DATA_EDIT bez nawiasu");
  lines.push_back("<STALY_Im_STR1_DATA_LABEL>imienia");
  lines.push_back("<zmienna_decyzjanr_DATA_EDIT>12/2014");  // the box is found whatever the case
  lines.push_back("");
  WriteTemplate(lines);

  f->vFunWczytajSzablonDanychSzkoly();

  for (const auto& [name, limit] : kBoxes) {
    const std::string n = name;
    // Klasa, the one box the file does not name, ends up empty, so loading clears boxes before
    // filling them.
    const std::string want = n == "ZMIENNA_Szkola1_DATA_EDIT"     ? "Szkoła <Muzyczna> I > II"
                             : n == "ZMIENNA_Klasa_DATA_EDIT"     ? ""
                             : n == "ZMIENNA_DecyzjaNr_DATA_EDIT" ? "12/2014"
                                                                  : n;
    EXPECT_EQ(Box(n)->Text(), want) << n;
  }
  auto* label = dynamic_cast<TLabel*>(f->FindComponent("STALY_Im_STR1_DATA_LABEL"));
  ASSERT_NE(label, nullptr);
  // The label shows 'im.', not the file's 'imienia', so label lines are not loaded.
  EXPECT_EQ(label->Caption(), "im.");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SchoolTemplateTest, WrittenTemplateReadsBackTheSame) {
  Show([&] {
    // Each value is twelve characters of the name after 'ZMIENNA_' plus Polish letters and '>'.
    // For example, 'ZMIENNA_SzkolaWoj_DATA_EDIT' gives 'SzkolaWoj_DA ąę>ś'.
    for (const auto& [name, limit] : kBoxes) Box(name)->SetText(std::string(name).substr(8, 12) + " ąę>ś");
    f->OKButton->Click();
  });
  // The boxes are emptied so the check shows the reader filled every one.
  for (const auto& [name, limit] : kBoxes) Box(name)->SetText("");
  f->vFunWczytajSzablonDanychSzkoly();
  for (const auto& [name, limit] : kBoxes) EXPECT_EQ(Box(name)->Text(), std::string(name).substr(8, 12) + " ąę>ś");
}

// ---- Failures

TEST_F(SchoolTemplateTest, MissingTemplateGivesTheReadingReportAndEmptyBoxes) {
  fs::remove(TemplatePath());
  f->ZMIENNA_Szkola1_DATA_EDIT->SetText("stara nazwa");
  Show([&] {
    // The box held text before showing, so an empty box shows loading clears even when the file is
    // missing. The years are then filled as for an empty template.
    EXPECT_EQ(f->ZMIENNA_Szkola1_DATA_EDIT->Text(), "");
    EXPECT_EQ(f->ZMIENNA_RokSzkolny1_DATA_EDIT->Text(), "2015");
    EXPECT_EQ(f->ZMIENNA_RokSzkolny2_DATA_EDIT->Text(), "2016");
    f->AnulujButton->Click();
  });
  const std::string report = "Funkcja: vFunWczytajSzablonDanychSzkoly()\n\nBłąd otwarcia pliku do odczytu\n" +
                             TemplatePath() + "\nKod błędu: 2";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, report);
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  // The log holds the report's first line.
  EXPECT_NE(ReadBytes(Data("logi.txt")).find(report.substr(0, report.find('\n'))), std::string::npos);
  EXPECT_FALSE(fs::exists(TemplatePath()));  // "Anuluj" creates nothing
}

TEST_F(SchoolTemplateTest, FailedWriteSaysWhichStepFailedAndKeepsTheOldTemplate) {
  struct Case {
    const char* what;
    bool folderInItsPlace;  // a folder where the template should be
    RewriteStep inject;
    rlim_t limit;
    std::string sentence, code;
  };
  // One case per way a write fails: a folder at the template's path, an injected failure to make
  // the new file, and a 200-byte file size limit that stops the write part-way. The last is an
  // injected failure to put the new file in place. For injected failures the expected code is the
  // one injected, 28 or 18.
  const Case cases[] = {
      {"the template's place is taken by a folder", true, RewriteStep::None, 0, "Błąd otwarcia pliku do zapisu\n",
       "21"},
      {"the new file cannot be made", false, RewriteStep::Open, 0, "Błąd otwarcia pliku do zapisu\n", "28"},
      {"the write fails part-way", false, RewriteStep::None, 200, "Błąd zapisu pliku\n", "27"},
      {"the new file cannot take the old one's place", false, RewriteStep::Replace, 0,
       "Błąd podczas próby zastąpienia pliku\n", "18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all also clears the folder a previous case left in the template's place.
    fs::remove_all(TemplatePath());
    WriteTemplate({"<ZMIENNA_Szkola1_DATA_EDIT>Stara nazwa"});
    const std::string before = ReadBytes(TemplatePath());
    if (c.folderInItsPlace) {
      fs::remove(TemplatePath());
      fs::create_directory(TemplatePath());
    }
    ui.messages.clear();

    int resultAfterOk = mrNone;
    Show([&] {
      f->ZMIENNA_Szkola1_DATA_EDIT->SetText("Nowa nazwa");
      // Injected inside the dialog, after showing has already loaded the template.
      if (c.inject != RewriteStep::None) SetRewriteFailureForTesting(c.inject, c.inject == RewriteStep::Open ? 28 : 18);
      std::unique_ptr<FileSizeLimit> limit;
      // The limit object lives only until the lambda returns, so it spans just the click.
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      f->OKButton->Click();
      resultAfterOk = f->ModalResult();
    });
    // Cleared after every case so no injected failure carries into the next case or test.
    SetRewriteFailureForTesting(RewriteStep::None, 0);

    EXPECT_NE(resultAfterOk, mrNone);  // the dialog closes after the report
    ASSERT_FALSE(ui.messages.empty());
    const ShownMessage& m = ui.messages.back();
    EXPECT_EQ(m.text,
              "Funkcja: vFunZapiszSzablonDanychSzkoly()\n\n" + c.sentence + TemplatePath() + "\nKod błędu: " + c.code);
    EXPECT_EQ(m.caption, "Błąd");
    EXPECT_EQ(m.flags, 16);
    // The old template keeps its bytes, or the folder stays in its place.
    if (c.folderInItsPlace)
      EXPECT_TRUE(fs::is_directory(TemplatePath()));
    else
      EXPECT_EQ(ReadBytes(TemplatePath()), before);
    // No half-written file is left behind.
    for (const auto& e : fs::directory_iterator(folders.DataFolder()))
      EXPECT_EQ(e.path().filename().string().rfind(".dane_szkoly.set.", 0), std::string::npos);
  }
}

// ---- Typing

TEST_F(SchoolTemplateTest, TypingStopsAtTheLimitButTextsSetByTheProgramStayWhole) {
  f->Show();
  const std::string longer(90, 'y');
  for (const auto& [name, limit] : kBoxes) {
    SCOPED_TRACE(name);
    TEdit* edit = Box(name);
    edit->SetText("");
    QTest::keyClicks(edit->LineEdit(), QString::fromStdString(longer));
    // A limit of 0 means no limit, so all 90 characters stay; otherwise only `limit` characters
    // are typed, e.g. 4 for the year boxes.
    EXPECT_EQ(edit->Text(), limit ? std::string(static_cast<size_t>(limit), 'y') : longer);
    edit->SetText(longer);
    EXPECT_EQ(edit->Text(), longer);
  }
  f->Hide();
}
