/*
 * Tests the pupil store, classWczytajZapiszDane, over the working copy data_temp.tmp. Each record
 * there is a header line "<DANE SWIADECTW DLA: key>", a pupil section, fourteen document sections
 * and an end line, all in Windows-1250 with CR LF line ends. The tests cover the record layout,
 * how keys are matched, and append, load, existence check, delete and replace. They also cover
 * failures that must leave the working copy whole, damaged files, and control characters pasted
 * into boxes. Further tests cover the index loads use when the file changes underneath, the
 * temp.tsl copy, tree updates and opening a user's file. The helpers in the anonymous namespace
 * build records and take them apart so expectations can be written byte for byte.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidgetItem>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/GlownaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "certificates/Klasa1Unit.h"
#include "documents/DocumentType.h"
#include "platform/Codec.h"
#include "platform/ComCtrls.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/StdCtrls.h"
#include "record_sheet/ArkuszStr2Unit.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The tags of the fourteen document sections after the pupil data, in record order.
const char* const kTagiDokumentow[] = {
    "KLASA I WENDOLIA",           "KLASA I WYR. WENDOLIA",      "KLASA II WENDOLIA",
    "KLASA II WYR. WENDOLIA",     "KLASA III WENDOLIA",         "KLASA III WYR. WENDOLIA",
    "KLASA IV WENDOLIA",          "KLASA IV WYR. WENDOLIA",     "KLASA I WENDOLIA",
    "KLASA I WENDOLIA",           "ARKUSZ OCEN STR 1 WENDOLIA", "ARKUSZ OCEN STR 2 WENDOLIA",
    "ARKUSZ OCEN STR 3 WENDOLIA", "ARKUSZ OCEN STR 4 WENDOLIA",
};

// A whole record as the file holds it (Windows-1250 bytes), with a short pupil section.
std::string Rekord(const std::string& nazwisko, const std::string& imie, const std::string& key = "") {
  // A non-empty key replaces "surname first-name" in the header, so a header's key can differ from
  // the names stored inside the record.
  std::string r = "<DANE SWIADECTW DLA: " + (key.empty() ? nazwisko + " " + imie : key) +
                  ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t\t<Imie_DATA_EDIT>" + imie + "\r\n\t\t<Nazwisko_DATA_EDIT>" +
                  nazwisko + "\r\n\t</DANE UCZNIA WENDOLIA>\r\n";
  // Each document section is empty: only its opening and closing tag lines, one tab deep.
  for (const char* tag : kTagiDokumentow) r += std::string("\t<") + tag + ">\r\n\t</" + tag + ">\r\n";
  return r + "</KONIEC DANYCH SWIADECTW>\r\n";
}

// The record headers' keys of a working copy, in file order.
std::vector<std::string> Klucze(const std::string& bytes) {
  std::vector<std::string> keys;
  for (const auto& l : CrLfLines(bytes))
    if (l.rfind("<DANE SWIADECTW DLA: ", 0) == 0) keys.push_back(l.substr(21, l.size() - 22));
  return keys;
}

// The sections of a record (its lines from the first opening tag to the last closing one), in
// order, each with its line ends: the opening line, the values, the closing line.
std::vector<std::string> Sekcje(const std::string& record) {
  std::vector<std::string> sections;
  std::string current, tag;
  for (const auto& line : CrLfLines(record)) {
    if (tag.empty()) {
      // Only a one-tab opening line starts a section; value lines begin with two tabs, the header
      // with no tab, and closing lines with "\t</", so all of them are skipped.
      if (line.rfind("\t<", 0) != 0 || line.rfind("\t</", 0) == 0) continue;
      // Strips the leading tab and '<' and the trailing '>': "\t<KLASA I WENDOLIA>" gives "KLASA I
      // WENDOLIA".
      tag = line.substr(2, line.size() - 3);
      current = line + "\r\n";
      continue;
    }
    current += line + "\r\n";
    // A section ends only at the closing line carrying its own tag, so the value lines in between
    // are collected with it.
    if (line == "\t</" + tag + ">") {
      sections.push_back(current);
      tag.clear();
    }
  }
  return sections;
}

// The record of a key in a file's bytes ("" when there is none).
std::string RekordKlucza(const std::string& bytes, const std::string& key) {
  const auto start = bytes.find("<DANE SWIADECTW DLA: " + key + ">\r\n");
  if (start == std::string::npos) return "";
  const std::string end = "</KONIEC DANYCH SWIADECTW>\r\n";
  // The record runs from its header through the first end line after it, end line included.
  return bytes.substr(start, bytes.find(end, start) + end.size() - start);
}

}  // namespace

class StoreTest : public AppFixture {
 protected:
  // Every test starts with Nowak Jan as the pupil form's current key.
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    FDaneUcznia->strKluczUcznia = "Nowak Jan";
  }
  void TearDown() override {
    // An assertion that returns early could leave the data folder marked unwritable, so it is
    // cleared here before the fixture is torn down.
    SetUnwritableFolderForTesting("");
    AppFixture::TearDown();
  }
  classWczytajZapiszDane& S() { return *FGlowna->WczytajZapiszDane; }
  std::string Wc() const { return Data("data_temp.tmp"); }
  std::string Temp() const { return Data("temp.tsl"); }
  // Fills the two name boxes and sets the key in the "surname first-name" form that record headers
  // use.
  void UstawUcznia(const std::string& nazwisko, const std::string& imie) {
    FDaneUcznia->Nazwisko_DATA_EDIT->SetText(nazwisko);
    FDaneUcznia->Imie_DATA_EDIT->SetText(imie);
    FDaneUcznia->strKluczUcznia = nazwisko + " " + imie;
  }
};

TEST_F(StoreTest, AppendWritesTheWholeRecordInWindows1250AndLoadsItBack) {
  auto* f = FDaneUcznia;
  f->Imie_DATA_EDIT->SetText("Anna");
  f->UrodzonyDnia_DATA_EDIT->SetText("5 maja");
  f->Plec_DATA_COMBOBOX->SetItemIndex(1);
  f->UrodzonyRok_DATA_COMBOBOX->SetText("2005 r.");
  f->UrodzonyMiasto_DATA_COMBOBOX->SetText("Łódź");
  f->UrodzonyWoj_DATA_COMBOBOX->SetText("łódzkie");
  f->NrDziennika_DATA_EDIT->SetText("12/2015");
  f->Nazwisko_DATA_EDIT->SetText("Kowalska");
  f->NrPesel_DATA_EDIT->SetText("05250512345");
  // Index 1 of the sex box reads "mężczyzna", the value loaded back below.
  ASSERT_EQ(f->Plec_DATA_COMBOBOX->Text(), "mężczyzna");

  ASSERT_TRUE(S().bFunDopiszUcznia("Kowalska Anna"));
  const std::string bytes = ReadBytes(Wc());
  const std::string head =
      "<DANE SWIADECTW DLA: Kowalska Anna>\r\n"
      "\t<DANE UCZNIA WENDOLIA>\r\n"
      "\t\t<Imie_DATA_EDIT>Anna\r\n"
      "\t\t<UrodzonyDnia_DATA_EDIT>5 maja\r\n"
      "\t\t<Plec_DATA_COMBOBOX>\x6D\xEA\xBF\x63\x7A\x79\x7A\x6E\x61\r\n"
      "\t\t<UrodzonyRok_DATA_COMBOBOX>2005 r.\r\n"
      "\t\t<UrodzonyMiasto_DATA_COMBOBOX>\xA3\xF3\x64\x9F\r\n"
      "\t\t<UrodzonyWoj_DATA_COMBOBOX>\xB3\xF3\x64zkie\r\n"
      "\t\t<NrDziennika_DATA_EDIT>12/2015\r\n"
      "\t\t<Nazwisko_DATA_EDIT>Kowalska\r\n"
      "\t\t<NrPesel_DATA_EDIT>05250512345\r\n"
      "\t</DANE UCZNIA WENDOLIA>\r\n";
  const std::string tail = "</KONIEC DANYCH SWIADECTW>\r\n";
  ASSERT_GE(bytes.size(), head.size() + tail.size());
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  // The first LF in the file comes right after a CR, so the first line ends in CR LF.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  // The document sections: their tag lines in order; whatever lies between them is a control's line.
  std::vector<std::string> tags;
  // Between the pupil section and the end line, two-tab lines are control values and are skipped;
  // what remains must be the 28 tag lines in kTagiDokumentow order.
  for (const auto& l : CrLfLines(bytes.substr(head.size(), bytes.size() - head.size() - tail.size()))) {
    if (l.rfind("\t\t<", 0) == 0) continue;
    tags.push_back(l);
  }
  std::vector<std::string> expected;
  for (const char* tag : kTagiDokumentow) {
    expected.push_back(std::string("\t<") + tag + ">");
    expected.push_back(std::string("\t</") + tag + ">");
  }
  EXPECT_EQ(tags, expected);
  // A second append adds at the end without looking at what is there.
  ASSERT_TRUE(S().bFunDopiszUcznia("Kowalska Anna"));
  ASSERT_EQ(ReadBytes(Wc()), bytes + bytes);

  // Every box is overwritten with other text and the key is cleared, so the checks below show that
  // the load set each of them.
  for (auto* c : std::initializer_list<TControl*>{
           f->Imie_DATA_EDIT, f->UrodzonyDnia_DATA_EDIT, f->UrodzonyRok_DATA_COMBOBOX, f->UrodzonyMiasto_DATA_COMBOBOX,
           f->UrodzonyWoj_DATA_COMBOBOX, f->NrDziennika_DATA_EDIT, f->Nazwisko_DATA_EDIT, f->NrPesel_DATA_EDIT})
    c->SetText("inne");
  f->Plec_DATA_COMBOBOX->SetItemIndex(0);
  f->strKluczUcznia.clear();
  // A lower-case key finds the record, and the form's key takes the header's spelling, "Kowalska
  // Anna".
  ASSERT_TRUE(S().bFunWczytajUcznia("kowalska anna"));
  EXPECT_EQ(f->Imie_DATA_EDIT->Text(), "Anna");
  EXPECT_EQ(f->UrodzonyDnia_DATA_EDIT->Text(), "5 maja");
  EXPECT_EQ(f->Plec_DATA_COMBOBOX->Text(), "mężczyzna");
  EXPECT_EQ(f->UrodzonyRok_DATA_COMBOBOX->Text(), "2005 r.");
  EXPECT_EQ(f->UrodzonyMiasto_DATA_COMBOBOX->Text(), "Łódź");
  EXPECT_EQ(f->UrodzonyWoj_DATA_COMBOBOX->Text(), "łódzkie");
  EXPECT_EQ(f->NrDziennika_DATA_EDIT->Text(), "12/2015");
  EXPECT_EQ(f->Nazwisko_DATA_EDIT->Text(), "Kowalska");
  EXPECT_EQ(f->NrPesel_DATA_EDIT->Text(), "05250512345");
  EXPECT_EQ(f->strKluczUcznia, "Kowalska Anna");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, KeysIgnoreTheCaseOfAToZOnly) {
  WriteBytes(Wc(), Rekord("Kowalska", "Anna") + Rekord("\xA3ukasz", "Jan"));  // Łukasz Jan
  // Upper and lower case of A to Z match, and a UTF-8 "Łukasz Jan" finds the Windows-1250 header.
  for (const char* key : {"Kowalska Anna", "KOWALSKA ANNA", "kowalska anna", "Łukasz Jan", "ŁUKASZ JAN"}) {
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje(key)) << key;
    EXPECT_TRUE(S().bFunWczytajUcznia(key)) << key;
  }
  // A lower-case Polish letter does not match its capital, and a key that is only a prefix or has
  // extra or doubled spaces matches nothing.
  for (const char* key : {"łukasz jan", "łUKASZ JAN", "Kowalska", "Kowalska Anna ", "Kowalska  Anna"}) {
    EXPECT_FALSE(S().bFunSprawdzCzyInstnieje(key)) << key;
    EXPECT_FALSE(S().bFunWczytajUcznia(key)) << key;
  }
  // A key without a record leaves the forms as they are.
  FDaneUcznia->Imie_DATA_EDIT->SetText("bez zmian");
  EXPECT_FALSE(S().bFunWczytajUcznia("łukasz jan"));
  EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "bez zmian");

  // A delete that matches no record still succeeds, and both records stay.
  ASSERT_TRUE(S().bFunUsunUcznia("łukasz jan"));
  EXPECT_EQ(Klucze(ReadBytes(Wc())), (std::vector<std::string>{"Kowalska Anna", "\xA3ukasz Jan"}));
  ASSERT_TRUE(S().bFunUsunUcznia("KOWALSKA anna"));
  EXPECT_EQ(ReadBytes(Wc()), Rekord("\xA3ukasz", "Jan"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, ExistenceFindsEveryRecordTheLoadOrTheDeleteFinds) {
  // Headers the load takes (it looks for the header anywhere in an upper-cased line), one far
  // longer than the 254 characters an old line buffer held.
  const std::string longKey = "Kowalska-" + std::string(400, 'x') + " Anna";
  for (const std::string& header : std::vector<std::string>{
           "<DANE SWIADECTW DLA: " + longKey + ">", "  <DANE SWIADECTW DLA: Kowalska Anna>",
           "<dane swiadectw dla: kowalska anna>", std::string(300, 'z') + "<DANE SWIADECTW DLA: Kowalska Anna>"}) {
    const std::string key = header.find(longKey) != std::string::npos ? longKey : "Kowalska Anna";
    std::string record = Rekord("Kowalska", "Anna");
    // Swaps the record's header line for the variant, leaving the rest of the record as it is.
    record.replace(0, record.find("\r\n"), header);
    WriteBytes(Wc(), Rekord("Nowak", "Jan") + record);
    ASSERT_TRUE(S().bFunWczytajUcznia(key)) << header;
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje(key)) << header;
  }
  // A record only the delete takes: its header ends in something other than ">".
  WriteBytes(Wc(), "<DANE SWIADECTW DLA: Kowalska Anna]\r\n");
  ASSERT_FALSE(S().bFunWczytajUcznia("Kowalska Anna"));
  EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Kowalska Anna"));
  ASSERT_TRUE(S().bFunUsunUcznia("Kowalska Anna"));
  EXPECT_EQ(ReadBytes(Wc()), "");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, TwoRecordsOfOneKeyLoadTheFirstAndDeleteBoth) {
  const std::string outside = "wiersz spoza rekordu <x>\r\n";
  const std::string other = Rekord("Nowak", "Jan");
  // The second record's header differs only in case; lines outside any record and a blank line
  // around them must survive the delete.
  WriteBytes(Wc(), outside + Rekord("Kowalska", "Pierwsza", "Kowalska Anna") + other +
                       Rekord("Kowalska", "Druga", "KOWALSKA anna") + "\r\n" + outside);
  EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Kowalska Anna"));
  ASSERT_TRUE(S().bFunWczytajUcznia("Kowalska Anna"));
  // The load takes the first record of the key.
  EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Pierwsza");

  ASSERT_TRUE(S().bFunUsunUcznia("Kowalska Anna"));
  // Both records go, while the outside lines, the other record and the blank line stay in their
  // order.
  EXPECT_EQ(ReadBytes(Wc()), outside + other + "\r\n" + outside);
  EXPECT_TRUE(FileExists(Temp()));
  // The delete writes temp.tsl and leaves no ".new" file behind.
  EXPECT_FALSE(PathExists(Wc() + ".new"));
  EXPECT_FALSE(S().bFunSprawdzCzyInstnieje("Kowalska Anna"));
  // A key without a record rewrites the file unchanged.
  ASSERT_TRUE(S().bFunUsunUcznia("Brak Ucznia"));
  EXPECT_EQ(ReadBytes(Wc()), outside + other + "\r\n" + outside);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, ReplaceMovesThePupilToTheEndUnderTheFormsKey) {
  struct Case {
    const char* name;
    const char* oldKey;
    const char* nazwisko;
    const char* imie;
    // The old record, if found, is removed and the form's data is appended last under the form's
    // key, which is why kept holds the other records in file order.
    std::string kept;  // the records before the appended one, byte for byte
    std::vector<std::string> keys;
  };
  const std::string nowak = Rekord("Nowak", "Jan"), kowalska = Rekord("Kowalska", "Anna");
  const Case cases[] = {
      {"unchanged key", "NOWAK JAN", "Nowak", "Jan", kowalska, {"Kowalska Anna", "Nowak Jan"}},
      {"renamed", "Nowak Jan", "Nowak", "Janusz", kowalska, {"Kowalska Anna", "Nowak Janusz"}},
      {"old key without a record",
       "Brak Ucznia",
       "Nowak",
       "Janusz",
       nowak + kowalska,
       {"Nowak Jan", "Kowalska Anna", "Nowak Janusz"}},
  };
  for (const Case& c : cases) {
    WriteBytes(Wc(), nowak + kowalska);
    UstawUcznia(c.nazwisko, c.imie);
    S().vFunZastapUcznia(c.oldKey);
    const std::string bytes = ReadBytes(Wc());
    EXPECT_EQ(bytes.substr(0, c.kept.size()), c.kept) << c.name;
    EXPECT_EQ(Klucze(bytes), c.keys) << c.name;
    // The appended record carries the form's first name and comes after the kept bytes.
    EXPECT_NE(bytes.find(std::string("\t\t<Imie_DATA_EDIT>") + c.imie + "\r\n", c.kept.size()), std::string::npos)
        << c.name;
    // 28 is the length of "</KONIEC DANYCH SWIADECTW>\r\n", so the file ends with a complete
    // record.
    EXPECT_EQ(bytes.substr(bytes.size() - 28), "</KONIEC DANYCH SWIADECTW>\r\n") << c.name;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, FailuresAreReportedExactlyAndLeaveTheWorkingCopyWhole) {
  enum class Op { Exists, Append, Load, Delete, Replace };
  enum class Copy { Missing, File, Folder, Device };
  struct Case {
    const char* name;
    Copy copy;
    Op op;
    // The report: from the working copy's path, temp.tsl's and the working copy's new file's.
    std::function<std::string(const std::string& wc, const std::string& temp, const std::string& fresh)> text;
    // Whether the failure also adds to logi.txt.
    bool logged;
    const char* obstacle = "";  // a folder put in a file's place
    bool unwritable = false;    // the data folder takes no new file
    rlim_t limit = 0;           // the file-size limit while it runs (0 none)
    RewriteStep inject = RewriteStep::None;
    int skip = 0;  // rewrites that pass the injected step first
  };
  // Two records, the content that must survive every failed write.
  const std::string content = Rekord("Nowak", "Jan") + Rekord("Kowalska", "Anna");
  const Case cases[] = {
      {"exists without a working copy", Copy::Missing, Op::Exists, [](auto&, auto&, auto&) { return std::string(); },
       false},
      {"exists on a folder", Copy::Folder, Op::Exists,
       [](auto& wc, auto&, auto&) {
         // A folder under the working copy's name makes the existence check fail with this report
         // and no log entry.
         return "Funkcja: bFunSprawdzCzyInstnieje()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" + wc +
                "\nKod błędu: 21";
       },
       false},
      {"append to a folder", Copy::Folder, Op::Append,
       [](auto& wc, auto&, auto&) { return "Błąd podczas próby otwarcia pliku do zapisu\n" + wc + "\nKod błędu: 21"; },
       true},
      {"append to a device", Copy::Device, Op::Append,
       [](auto& wc, auto&, auto&) { return "Błąd podczas próby otwarcia pliku do zapisu\n" + wc + "\nKod błędu: 22"; },
       true},
      {"append that fails part-way", Copy::File, Op::Append,
       [](auto& wc, auto&, auto&) { return "Błąd zapisu pliku\n" + wc + "\nKod błędu: 27"; }, true, "", false,
       content.size() + 100},
      {"append whose new file cannot take the old one's place", Copy::File, Op::Append,
       [](auto& wc, auto&, auto&) { return "Błąd podczas próby zastąpienia pliku\n" + wc + "\nKod błędu: 18"; }, true,
       "", false, 0, RewriteStep::Replace},
      {"load without a working copy", Copy::Missing, Op::Load,
       [](auto& wc, auto&, auto&) { return "Błąd otwarcia pliku do odczytu:\n" + wc + "\nKod błędu: 2"; }, true},
      {"delete without a working copy", Copy::Missing, Op::Delete,
       [](auto& wc, auto&, auto&) { return "Błąd podczas otwarcia pliku do odczytu\n" + wc + "\nKod błędu: 2"; },
       false},
      {"replace without a working copy", Copy::Missing, Op::Replace,
       [](auto& wc, auto&, auto&) { return "Błąd podczas otwarcia pliku do odczytu\n" + wc + "\nKod błędu: 2"; },
       false},
      {"delete whose new file cannot be made", Copy::File, Op::Delete,
       [](auto& wc, auto&, auto&) { return "Błąd podczas otwarcia pliku do zapisu\n" + wc + "\nKod błędu: 28"; }, false,
       "", false, 0, RewriteStep::Open},
      // The disk is full: the report names the working copy, not the new file that went with the failure.
      {"replace that fails part-way", Copy::File, Op::Replace,
       [](auto& wc, auto&, auto&) { return "Błąd zapisu pliku\n" + wc + "\nKod błędu: 27"; }, false, "", false,
       content.size() + 100},
      {"delete on a full disk", Copy::File, Op::Delete,
       [](auto& wc, auto&, auto&) { return "Błąd zapisu pliku\n" + wc + "\nKod błędu: 28"; }, false, "", false, 0,
       RewriteStep::Write},
      {"replace whose new file cannot take the old one's place", Copy::File, Op::Replace,
       [](auto& wc, auto&, auto& fresh) {
         return "Błąd podczas próby przeniesienia pliku\nCel: " + wc + "\nŹródło: " + fresh + "\nKod błędu: 18";
       },
       false, "", false, 0, RewriteStep::Replace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Wc());
    fs::remove_all(Temp());
    if (c.copy == Copy::File) WriteBytes(Wc(), content);
    if (c.copy == Copy::Folder) fs::create_directory(Wc());
    // The working copy's name is pointed at /dev/full, so it leads to a device rather than a
    // regular file.
    if (c.copy == Copy::Device) fs::create_symlink("/dev/full", Wc());
    if (*c.obstacle) fs::create_directory(Data(c.obstacle));
    const std::string logBefore = PathExists(Data("logi.txt")) ? ReadBytes(Data("logi.txt")) : "";
    ui.messages.clear();
    // The working copy's new file is made first, then temp.tsl's.
    SetTemporaryNamesForTesting({"nowy", "tsl"});
    if (c.unwritable) SetUnwritableFolderForTesting(folders.DataFolder());
    if (c.inject != RewriteStep::None)
      SetRewriteFailureForTesting(c.inject, c.inject == RewriteStep::Replace ? 18 : 28, c.skip);

    bool result = true;
    {
      // The limit lives in this block, so it holds only while the operation runs.
      std::unique_ptr<FileSizeLimit> limit;
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      switch (c.op) {
        case Op::Exists:
          result = S().bFunSprawdzCzyInstnieje("Nowak Jan");
          break;
        case Op::Append:
          result = S().bFunDopiszUcznia("Nowak Jan");
          break;
        case Op::Load:
          result = S().bFunWczytajUcznia("Nowak Jan");
          break;
        case Op::Delete:
          result = S().bFunUsunUcznia("Nowak Jan");
          break;
        case Op::Replace:
          S().vFunZastapUcznia("Nowak Jan");
          // vFunZastapUcznia returns nothing, so the result is set to false to keep the shared
          // check true for every case.
          result = false;
          break;
      }
    }
    // Every hook is reset before the checks, so a failing check cannot carry an injection into the
    // next case.
    SetUnwritableFolderForTesting("");
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    SetTemporaryNamesForTesting({});

    EXPECT_FALSE(result);
    const std::string text = c.text(Wc(), Temp(), Data(".data_temp.tmp.nowy.tmp"));
    if (text.empty()) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, text);
      EXPECT_EQ(ui.messages[0].caption, "Błąd");
      EXPECT_EQ(ui.messages[0].flags, 16);
    }
    const std::string logAfter = PathExists(Data("logi.txt")) ? ReadBytes(Data("logi.txt")) : "";
    // The log must change for exactly the cases marked logged.
    EXPECT_EQ(logAfter != logBefore, c.logged);
    // A failed write of any kind leaves the working copy as it was, and no new file behind.
    if (c.copy == Copy::Missing) {
      EXPECT_FALSE(PathExists(Wc()));
    } else if (c.copy == Copy::File) {
      EXPECT_EQ(ReadBytes(Wc()), content);
    }
    // No working-copy new file, named with the ".data_temp.tmp." prefix, may remain in the data
    // folder.
    for (const auto& e : fs::directory_iterator(folders.DataFolder()))
      EXPECT_EQ(e.path().filename().string().rfind(".data_temp.tmp.", 0), std::string::npos) << e.path();
  }
}

TEST_F(StoreTest, DamagedWorkingCopiesNeverCrashAndDeletingKeepsTheOtherRecords) {
  struct Case {
    const char* name;
    std::string damaged;
    std::string rewritten;  // the damaged lines as a delete of another pupil writes them back
    bool tailReadable;      // whether the record after it is still inside the text
  };
  // Removes the first occurrence of part; used to build records that lack one of their closing
  // lines.
  auto without = [](std::string s, const std::string& part) { return s.erase(s.find(part), part.size()); };
  const std::string zly = Rekord("Zly", "Uczen");
  // The five byte values Windows-1250 leaves undefined, a NUL, and CRs that do not end a line.
  const std::string bytes = "\t\t<Imie_DATA_EDIT>\x81\x83\x88\x90\x98" + std::string(1, '\0') + "\xFF\r\x1B\r\r\n";
  std::string unknown = zly;
  // Adds an unknown control name, an empty tag and an unclosed tag before the first-name line.
  unknown.insert(unknown.find("\t\t<Imie"), "\t\t<Nieznany_DATA_EDIT>x\r\n\t\t<>pusto\r\n\t\t<DATA_EDIT\r\n");
  const Case cases[] = {
      {"Ctrl-Z in the middle", "<DANE SWIADECTW DLA: Zly Uczen>\r\n\t\t<Imie_DATA_EDIT>Ur\x1Awany\r\n",
       "<DANE SWIADECTW DLA: Zly Uczen>\r\n\t\t<Imie_DATA_EDIT>Ur\r\n", false},
      {"record without its closing line", without(zly, "</KONIEC DANYCH SWIADECTW>\r\n"),
       without(zly, "</KONIEC DANYCH SWIADECTW>\r\n"), true},
      {"section without its closing tag", without(zly, "\t</DANE UCZNIA WENDOLIA>\r\n"),
       without(zly, "\t</DANE UCZNIA WENDOLIA>\r\n"), true},
      {"headers shorter than their marker",
       "<DANE SWIADECTW DLA:\r\n<DANE SWIADECTW DLA: \r\n<DANE SWIADECTW DLA: >\r\n<DANE SWIADECTW DLA: \xB3\r\n",
       "<DANE SWIADECTW DLA:\r\n<DANE SWIADECTW DLA: \r\n<DANE SWIADECTW DLA: >\r\n<DANE SWIADECTW DLA: \xB3\r\n",
       true},
      {"lines without > or with > before <",
       "<DANE SWIADECTW DLA: Zly Uczen\r\n\t\t<Imie_DATA_EDIT Bez\r\n\t\tNazwisko_DATA_EDIT>x<y\r\n>\r\n<\r\n",
       "<DANE SWIADECTW DLA: Zly Uczen\r\n\t\t<Imie_DATA_EDIT Bez\r\n\t\tNazwisko_DATA_EDIT>x<y\r\n>\r\n<\r\n", true},
      {"unknown control names", unknown, unknown, true},
      {"a 1 MB line", Rekord("Zly", std::string(1 << 20, 'a'), "Zly Uczen"),
       Rekord("Zly", std::string(1 << 20, 'a'), "Zly Uczen"), true},
      {"bytes that are not valid text", "<DANE SWIADECTW DLA: Zly Uczen>\r\n" + bytes,
       "<DANE SWIADECTW DLA: Zly Uczen>\r\n" + bytes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string alfa = Rekord("Alfa", "Ala"), omega = Rekord("Omega", "Ola");
    WriteBytes(Wc(), Rekord("Usun", "Mnie") + alfa + c.damaged + omega);
    // Every key, including empty, blank and prefix keys, is checked and loaded against the damaged
    // file; only the absence of a crash matters here, so the results are not checked.
    for (const char* key : {"Zly Uczen", "", " ", "Zly Uce", "Omega Ola", "Alfa Ala"}) {
      S().bFunSprawdzCzyInstnieje(key);
      S().bFunWczytajUcznia(key);
    }
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Alfa Ala"));
    ASSERT_TRUE(S().bFunWczytajUcznia("Alfa Ala"));
    EXPECT_EQ(FDaneUcznia->Nazwisko_DATA_EDIT->Text(), "Alfa");
    EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Ala");
    // Omega can be found only when reading continues past the damaged lines.
    EXPECT_EQ(S().bFunSprawdzCzyInstnieje("Omega Ola"), c.tailReadable);

    ASSERT_TRUE(S().bFunUsunUcznia("Usun Mnie"));
    // Deleting the first record writes back Alfa, the damaged lines as the case expects them, and
    // Omega only when it was still inside the text.
    EXPECT_EQ(ReadBytes(Wc()), alfa + c.rewritten + (c.tailReadable ? omega : ""));
    // Deletes of the damaged key and of the empty and prefix keys all succeed, and Alfa survives
    // them.
    for (const char* key : {"Zly Uczen", "", "Zly Uce"}) EXPECT_TRUE(S().bFunUsunUcznia(key));
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Alfa Ala"));
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(StoreTest, AReplaceKeepsEveryOtherSectionByteForByte) {
  // A pupil with every stored control of every document filled, Polish letters and brackets
  // included, stored between two others.
  int n = 0;
  // Every control each document stores gets a distinct value with Polish letters and angle
  // brackets; memos get two lines, so a shift of any value between sections would show.
  for (const documents::DocumentType* type : documents::SectionOrder()) {
    TDocumentForm& form = *FormaDokumentu(*type);
    for (int i = 0; i < form.ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(form.Components(i));
      if (!control || !form.bFunZapisywany(control->Name())) continue;
      const std::string value = "łódź <" + std::to_string(++n) + "> ż";
      if (auto* memo = dynamic_cast<TMemo*>(control)) {
        memo->Lines().Clear();
        memo->Lines().Add(value);
        memo->Lines().Add("druga linia");
      } else {
        control->SetText(value);
      }
    }
  }
  UstawUcznia("Kowalska", "Anna");
  FDaneUcznia->Plec_DATA_COMBOBOX->SetItemIndex(0);  // an empty sex reads back as "kobieta"
  // The certificates' personal fields come from the pupil form, on storing as on loading.
  for (const documents::DocumentType* type : documents::SectionOrder())
    FormaDokumentu(*type)->vFunWypelnijDaneOsobowe();
  const std::string nowak = Rekord("Nowak", "Jan"), alfa = Rekord("Alfa", "Ala");
  WriteBytes(Wc(), nowak);
  ASSERT_TRUE(S().bFunDopiszUcznia("Kowalska Anna"));
  // Alfa is appended by hand, so the pupil sits between two other records.
  WriteBytes(Wc(), ReadBytes(Wc()) + alfa);
  const auto original = Sekcje(RekordKlucza(ReadBytes(Wc()), "Kowalska Anna"));
  // 15 sections: the pupil section and the fourteen document sections.
  ASSERT_EQ(original.size(), 15u);
  // The memo's second line is stored in the last section.
  EXPECT_NE(original.back().find("_DATA_MEMO>druga linia"), std::string::npos);

  // The forms hold another pupil, then this one is loaded, one box changed and the pupil stored.
  for (const auto& type : documents::DocumentTypes()) FormaDokumentu(type)->vFunWyczyscFormularz();
  ASSERT_TRUE(S().bFunWczytajUcznia("Kowalska Anna"));
  // The single box changed after the load; it belongs to the first document section.
  dynamic_cast<TControl*>(FKlasa1->FindComponent("ZMIENNA_Szczegolne1_STR2_DATA_EDIT"))->SetText("nowa wartość");
  S().vFunZastapUcznia("Kowalska Anna");
  const std::string bytes = ReadBytes(Wc());
  // The replaced record moves to the end, so the first bytes must be Nowak and Alfa unchanged.
  EXPECT_EQ(bytes.substr(0, nowak.size() + alfa.size()), nowak + alfa);
  const auto sections = Sekcje(RekordKlucza(bytes, "Kowalska Anna"));
  ASSERT_EQ(sections.size(), original.size());
  // Only the changed line differs.
  std::string changed = original[1];
  const std::string line = "\t\t<ZMIENNA_Szczegolne1_STR2_DATA_EDIT>";
  const auto at = changed.find(line) + line.size();
  changed.replace(at, changed.find("\r\n", at) - at, "nowa warto\x9C\xE6");
  EXPECT_EQ(sections[0], original[0]);
  EXPECT_EQ(sections[1], changed);
  for (size_t i = 2; i < sections.size(); ++i) EXPECT_EQ(sections[i], original[i]) << i;
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, PastedLineBreaksAndControlCharactersNeverSplitTheRecord) {
  struct Case {
    std::string pasted, value;
  };
  // Each pasted text and the value it must store: a trailing LF is dropped, CR LF becomes one
  // space, Ctrl-Z and other control bytes disappear.
  const Case cases[] = {{"Nowak\n", "Nowak"}, {"a\r\nb", "a b"}, {"x\x1Ay", "xy"}, {"\x01", ""}};
  auto* certificateBox = dynamic_cast<TEdit*>(FKlasa1->FindComponent("ZMIENNA_Szczegolne1_STR2_DATA_EDIT"));
  auto* gradeBox = dynamic_cast<TComboBox*>(FKlasa1->FindComponent("ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX"));
  auto* memo = dynamic_cast<TMemo*>(FArkuszStr2->FindComponent("ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO"));
  ASSERT_TRUE(certificateBox && gradeBox && memo);
  // Clears the line edit and pastes through the clipboard, so the text enters as a user's paste
  // would.
  const auto paste = [](QLineEdit* line, const std::string& text) {
    line->clear();
    QApplication::clipboard()->setText(QString::fromStdString(text));
    line->paste();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    fs::remove_all(Wc());
    for (const auto& type : documents::DocumentTypes()) FormaDokumentu(type)->vFunWyczyscFormularz();
    FDaneUcznia->Imie_DATA_EDIT->SetText("Jan");
    paste(FDaneUcznia->Nazwisko_DATA_EDIT->LineEdit(), "Kow" + c.pasted);
    paste(certificateBox->LineEdit(), "s" + c.pasted);
    paste(gradeBox->Combo()->lineEdit(), "g" + c.pasted);
    memo->Lines().Clear();
    // The memo gets focus and is filled by a paste too; its resulting lines are what a load must
    // restore.
    memo->Edit()->setFocus();
    QApplication::clipboard()->setText(QString::fromStdString("m" + c.pasted));
    memo->Edit()->paste();
    std::vector<std::string> memoLines;
    for (int l = 0; l < memo->Lines().Count(); ++l) memoLines.push_back(memo->Lines().Strings(l));
    // The key is built from what the surname box holds after the paste, so it carries the cleaned
    // value.
    FDaneUcznia->strKluczUcznia = FDaneUcznia->Nazwisko_DATA_EDIT->Text() + " Jan";
    // An append and then a replace, so both writers meet the pasted text.
    ASSERT_TRUE(S().bFunDopiszUcznia(FDaneUcznia->strKluczUcznia));
    S().vFunZastapUcznia(FDaneUcznia->strKluczUcznia);

    // One record of well-formed lines, nothing but tabs at their start.
    const std::string bytes = ReadBytes(Wc());
    const auto lines = CrLfLines(bytes);
    ASSERT_EQ(Klucze(bytes), std::vector<std::string>{"Kow" + c.value + " Jan"});
    EXPECT_EQ(lines.back(), "</KONIEC DANYCH SWIADECTW>");
    // After its leading tabs each line must start with '<', contain '>' and have no byte below
    // 0x20.
    for (const auto& line : lines) {
      const size_t start = line.find_first_not_of('\t');
      ASSERT_NE(start, std::string::npos);
      EXPECT_TRUE(line[start] == '<' && line.find('>') != std::string::npos) << line;
      for (size_t k = start; k < line.size(); ++k) EXPECT_GE(static_cast<unsigned char>(line[k]), 0x20u) << line;
    }
    for (const auto& type : documents::DocumentTypes()) FormaDokumentu(type)->vFunWyczyscFormularz();
    FDaneUcznia->vFunWyczyscFormularz();
    ASSERT_TRUE(S().bFunWczytajUcznia("Kow" + c.value + " Jan"));
    EXPECT_EQ(FDaneUcznia->Nazwisko_DATA_EDIT->Text(), "Kow" + c.value);
    EXPECT_EQ(certificateBox->Text(), "s" + c.value);
    EXPECT_EQ(gradeBox->Text(), "g" + c.value);
    std::vector<std::string> loaded;
    for (int l = 0; l < memo->Lines().Count(); ++l) loaded.push_back(memo->Lines().Strings(l));
    EXPECT_EQ(loaded, memoLines);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, LoadsSeekToTheRecordYetAFileChangedBehindTheirBackLoadsTheRightPupil) {
  // Records of one length, so that a file can change with its size (and time) kept.
  const std::string jan = Rekord("Nowak", "Jan"), jas = Rekord("Nowak", "Jas"), ewa = Rekord("Kowal", "Ewa");
  std::string jaz = jas;
  // 19 characters, "<Imie_DATA_EDIT>" and a three-letter name, are replaced by the same number,
  // keeping the length.
  jaz.replace(jaz.find("<Imie_DATA_EDIT>Jas"), 19, "<Imie_DATA_EDIT>Jaz");
  struct Case {
    const char* name;
    std::string bytes;
    bool sameTime;  // the file's time set back to what it was
    const char* key;
    const char* imie;
  };
  const Case cases[] = {
      {"records moved, same size and time", ewa + jas + jan, true, "Nowak Jan", "Jan"},
      {"a value changed in place, same size and time", jan + jaz + ewa, true, "Nowak Jas", "Jaz"},
      {"a record gone", jan + ewa, false, "Kowal Ewa", "Ewa"},
      {"a record before the others", jas + jan + jas + ewa, false, "Nowak Jan", "Jan"},
      {"the pupil gone", jan + ewa, true, "Nowak Jas", "Jan"},  // not found: the forms keep Jan
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Wc(), jan + jas + ewa);
    // Loading in turn builds the index that the loads after the change would seek with.
    ASSERT_TRUE(S().bFunWczytajUcznia("Nowak Jan"));  // the index made
    ASSERT_TRUE(S().bFunWczytajUcznia("Kowal Ewa"));
    ASSERT_TRUE(S().bFunWczytajUcznia("Nowak Jan"));
    struct stat before {};
    ::stat(Wc().c_str(), &before);
    WriteBytes(Wc(), c.bytes);
    if (c.sameTime) {
      // Restoring the access and modification times leaves size and time as they were, so only the
      // content shows the change.
      const timespec times[2] = {before.st_atim, before.st_mtim};
      ::utimensat(AT_FDCWD, Wc().c_str(), times, 0);
    }
    // The result is ignored because in the last case the pupil is gone and the forms must keep
    // Jan.
    S().bFunWczytajUcznia(c.key);
    EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), c.imie);
  }
  // The list follows the file too.
  WriteBytes(Wc(), ewa + jan);
  std::vector<std::string> names;
  ASSERT_TRUE(S().bFunPobierzListeUczniow(names));
  EXPECT_EQ(names, (std::vector<std::string>{"Kowal Ewa", "Nowak Jan"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, TempTslHoldsTheWorkingCopyWithoutThePupilAfterADeleteAndAReplace) {
  const std::string jan = Rekord("Nowak", "Jan"), ewa = Rekord("Kowal", "Ewa"), ola = Rekord("Adamska", "Ola");
  WriteBytes(Wc(), jan + ewa + ola);
  // After a delete, temp.tsl and the working copy hold the same bytes, the file without the pupil.
  ASSERT_TRUE(S().bFunUsunUcznia("Kowal Ewa"));
  EXPECT_EQ(ReadBytes(Temp()), jan + ola);
  EXPECT_EQ(ReadBytes(Wc()), jan + ola);
  UstawUcznia("Nowak", "Janusz");
  S().vFunZastapUcznia("Nowak Jan");
  // After a replace, temp.tsl holds the file without the old record, before the new one is
  // appended.
  EXPECT_EQ(ReadBytes(Temp()), ola);
  EXPECT_EQ(Klucze(ReadBytes(Wc())), (std::vector<std::string>{"Adamska Ola", "Nowak Janusz"}));
  // Appending after that, with the index knowing the file, still gives the whole file.
  UstawUcznia("Kowal", "Ewa");
  // An append after those rewrites must keep the whole file and add at its end.
  ASSERT_TRUE(S().bFunDopiszUcznia("Kowal Ewa"));
  const std::string bytes = ReadBytes(Wc());
  EXPECT_EQ(bytes.substr(0, ola.size()), ola);
  EXPECT_EQ(Klucze(bytes), (std::vector<std::string>{"Adamska Ola", "Nowak Janusz", "Kowal Ewa"}));
  ASSERT_TRUE(S().bFunWczytajUcznia("Nowak Janusz"));
  EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Janusz");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, ATempTslThatCannotBeWrittenFailsNeitherTheDeleteNorTheReplaceAndIsLogged) {
  const std::string jan = Rekord("Nowak", "Jan"), ewa = Rekord("Kowal", "Ewa");
  struct Case {
    const char* name;
    bool replace;
    const char* obstacle;  // a folder put in temp.tsl's place
    // In this case the data folder refuses the temp.tsl file as well.
    bool unwritable;       // the data folder takes no new file: the working copy is written in place
    bool replaceFails;     // temp.tsl's new file cannot take its place
    std::string sentence;
    int code;
  };
  const Case cases[] = {
      {"delete, a folder in temp.tsl's place", false, "temp.tsl", false, false, "Błąd podczas otwarcia pliku do zapisu",
       21},
      {"replace, a folder in temp.tsl's place", true, "temp.tsl", false, false, "Błąd podczas otwarcia pliku do zapisu",
       21},
      {"replace in a data folder that takes no new file", true, "", true, false,
       "Błąd podczas otwarcia pliku do zapisu", 13},
      {"delete whose temp.tsl cannot take its place", false, "", false, true, "Błąd zapisu pliku", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Temp());
    WriteBytes(Wc(), jan + ewa);
    if (*c.obstacle) fs::create_directory(Data(c.obstacle));
    const std::string logBefore = ReadBytes(Data("logi.txt"));
    ui.messages.clear();
    UstawUcznia("Kowal", "Ewa");
    bool result = true;
    if (c.unwritable) SetUnwritableFolderForTesting(folders.DataFolder());
    // The working copy's new file takes its place first, then temp.tsl's.
    if (c.replaceFails) SetRewriteFailureForTesting(RewriteStep::Replace, EXDEV, 1);
    if (c.replace)
      S().vFunZastapUcznia("Kowal Ewa");
    else
      result = S().bFunUsunUcznia("Kowal Ewa");
    SetUnwritableFolderForTesting("");
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    // A failing temp.tsl affects neither the result nor the working copy, and no box is shown.
    EXPECT_TRUE(result);
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::string> kept =
        c.replace ? std::vector<std::string>{"Nowak Jan", "Kowal Ewa"} : std::vector<std::string>{"Nowak Jan"};
    EXPECT_EQ(Klucze(ReadBytes(Wc())), kept);
    // The log's new part is read as Windows-1250 and must hold the sentence, temp.tsl's path and
    // the code on CR LF lines.
    const std::string logged = FromCp1250(ReadBytes(Data("logi.txt")).substr(logBefore.size()));
    EXPECT_NE(logged.find(c.sentence + "\r\n" + Temp() + "\r\nKod błędu: " + std::to_string(c.code) + "\r\n"),
              std::string::npos)
        << logged;
    // Without a folder in its way, temp.tsl is not left behind.
    if (!*c.obstacle) {
      EXPECT_FALSE(PathExists(Temp()));
    }
    fs::remove_all(Temp());
    // No temp.tsl new file, named with the ".temp.tsl." prefix, may remain.
    for (const auto& e : fs::directory_iterator(folders.DataFolder()))
      EXPECT_EQ(e.path().filename().string().rfind(".temp.tsl.", 0), std::string::npos) << e.path();
  }
}

TEST_F(StoreTest, TheTreeChangesByTheNodeAndShowsWhatARebuildWould) {
  // Sort ties: Polish letters sort with their base letters, and equal keys keep the file's order.
  std::string file;
  for (const auto& [nazwisko, imie] : std::vector<std::pair<std::string, std::string>>{
           {"Nowak", "Jan"}, {"Łukasz", "Ala"}, {"Lukasz", "Ala"}, {"nowak", "jan"}, {"Żak", "Ola"}, {"Zak", "Ola"}})
    file += ToCp1250(Rekord(nazwisko, imie));
  WriteBytes(Wc(), file);
  TFGlowna& g = *FGlowna;
  // The tree as Open builds it, from the whole list.
  const auto przebuduj = [&] {
    std::vector<std::string> names;
    ASSERT_TRUE(S().bFunPobierzListeUczniow(names));
    g.vFunWypelnijDrzewoUczniow(names, static_cast<int>(names.size()));
  };
  przebuduj();
  // Lists each root's text and child count, so two trees can be compared.
  const auto drzewo = [&] {
    std::vector<std::string> roots;
    for (int i = 0; i < g.TreeView->RootCount(); ++i)
      roots.push_back(g.TreeView->Root(i)->Text() + " /" + std::to_string(g.TreeView->Root(i)->Count()));
    return roots;
  };
  // An opened node of a pupil the change does not touch stays open: the tree is not built anew.
  TTreeNode* zak = nullptr;
  for (int i = 0; i < g.TreeView->RootCount(); ++i)
    if (g.TreeView->Root(i)->Text() == "Zak Ola") zak = g.TreeView->Root(i);
  ASSERT_NE(zak, nullptr);
  // Expanding Zak Ola shows whether the node survives the changes that follow.
  zak->QtItem()->setExpanded(true);

  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"a pupil added",
       [&] {
         UstawUcznia("Adamska", "Ola");
         S().bFunDopiszUcznia("Adamska Ola");
       }},
      {"renamed to the other end",
       [&] {
         UstawUcznia("Źrebiec", "Jan");
         S().vFunZastapUcznia("Nowak Jan");
       }},
      {"stored again under its name",
       [&] {
         UstawUcznia("Łukasz", "Ala");
         S().vFunZastapUcznia("Łukasz Ala");
       }},
      {"a second record of a name",
       [&] {
         UstawUcznia("Lukasz", "Ala");
         S().bFunDopiszUcznia("Lukasz Ala");
       }},
      {"both records of a name deleted", [&] { S().bFunUsunUcznia("LUKASZ ALA"); }},
      {"a tie added before its equal",
       [&] {
         UstawUcznia("Zak", "Ola");
         S().vFunZastapUcznia("Żak Ola");
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run();
    // The update by node clears the selection and must give the same roots and counts as a full
    // rebuild.
    ASSERT_TRUE(g.bFunWczytajListeUczniow());
    EXPECT_EQ(g.TreeView->Selected(), nullptr);
    const auto byNode = drzewo();
    przebuduj();
    EXPECT_EQ(byNode, drzewo());
  }
  // Opening a node survives a change elsewhere.
  for (int i = 0; i < g.TreeView->RootCount(); ++i)
    if (g.TreeView->Root(i)->Text() == "Adamska Ola") g.TreeView->Root(i)->QtItem()->setExpanded(true);
  UstawUcznia("Nowy", "Uczeń");
  S().bFunDopiszUcznia("Nowy Uczeń");
  ASSERT_TRUE(g.bFunWczytajListeUczniow());
  bool open = false;
  for (int i = 0; i < g.TreeView->RootCount(); ++i)
    if (g.TreeView->Root(i)->Text() == "Adamska Ola") open = g.TreeView->Root(i)->QtItem()->isExpanded();
  EXPECT_TRUE(open);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, OpenCopiesThePlainWayWhereTheKernelCannotAndReportsACopyThatFails) {
  const std::string file = Data("szkola.wdl");
  const std::string bytes = Rekord("Nowak", "Jan") + Rekord("Kowal", "Ewa") + "\x1A" + "po";
  struct Case {
    const char* name;
    std::function<void()> inject;
    int code;  // the report's "Kod błędu", 0 for an open that succeeds
  };
  const Case cases[] = {
      {"another file system", [] { SetKernelCopyRefusedForTesting(EXDEV); }, 0},
      {"a kernel without the copy", [] { SetKernelCopyRefusedForTesting(ENOSYS); }, 0},
      {"a disk full part-way", [] { SetRewriteFailureForTesting(RewriteStep::Write, ENOSPC); }, ENOSPC},
      {"a disk full the plain way",
       [] {
         // The plain copy is used after the kernel refuses, and then its own write fails.
         SetKernelCopyRefusedForTesting(EXDEV);
         SetRewriteFailureForTesting(RewriteStep::Write, ENOSPC);
       },
       ENOSPC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file, bytes);
    ::chmod(file.c_str(), 0644);
    ::unlink(Wc().c_str());
    ui.messages.clear();
    std::set<std::string> before;
    for (const auto& e : fs::directory_iterator(folders.DataFolder())) before.insert(e.path().filename().string());
    c.inject();
    const bool opened = FGlowna->bFunOtworzPlikSwiadectw(file);
    SetKernelCopyRefusedForTesting(0);
    SetRewriteFailureForTesting(RewriteStep::None, 0);
    EXPECT_EQ(opened, c.code == 0);
    std::set<std::string> after;
    for (const auto& e : fs::directory_iterator(folders.DataFolder())) after.insert(e.path().filename().string());
    // The log may change in any case, so it is left out of the comparison of names.
    after.erase("logi.txt");
    before.erase("logi.txt");
    if (opened) {
      EXPECT_EQ(ReadBytes(Wc()), bytes);
      struct stat st {};
      ASSERT_EQ(::stat(Wc().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      std::vector<std::string> names;
      ASSERT_TRUE(S().bFunPobierzListeUczniow(names));
      EXPECT_EQ(names, (std::vector<std::string>{"Nowak Jan", "Kowal Ewa"}));
      // A successful open adds only data_temp.tmp to the data folder.
      before.insert("data_temp.tmp");
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      // The report names both paths and the code, and the working copy must not exist.
      EXPECT_EQ(ui.messages[0].text, "Błąd kopiowania pliku\nz :" + file + "\ndo :" + Wc() + "\nKod błędu: " +
                                         std::to_string(c.code) + "\nDane świadectw nie zostały wczytane.");
      EXPECT_FALSE(PathExists(Wc()));
    }
    EXPECT_EQ(after, before);  // no new file left behind
    EXPECT_EQ(ReadBytes(file), bytes);
  }
}

TEST_F(StoreTest, OpenCopiesTheFileByteForByteAndItsIndexServesTheNextChanges) {
  const std::string jan = Rekord("Nowak", "Jan"), ewa = Rekord("Kowal", "Ewa");
  // A line of 3 MB inside a record.
  const std::string longLine = "\t\t<Uwagi_DATA_EDIT>" + std::string(3 << 20, 'x') + "\r\n";
  std::string longRecord = ewa;
  longRecord.insert(longRecord.find("\t</DANE UCZNIA"), longLine);
  // A line of megabytes, longer than the blocks the copy is read back in, before a record and a
  // Ctrl-Z.
  std::string firstPiece = jan;
  firstPiece.insert(firstPiece.find("\t</DANE UCZNIA"),
                    "\t\t<Uwagi_DATA_EDIT>" + std::string((8u << 20) - 10 - jan.size() - 21, 'y') + "\r\n");
  struct Case {
    const char* name;
    std::string file;
    std::string text;  // what an append keeps of it, before the new record
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"records", jan + ewa, jan + ewa, {"Nowak Jan", "Kowal Ewa"}},
      {"an empty file", "", "", {}},
      {"a line of 3 MB across blocks", jan + longRecord, jan + longRecord, {"Nowak Jan", "Kowal Ewa"}},
      {"a last line without its end",
       jan + "<DANE SWIADECTW DLA: Ostatni Bez>",
       jan + "<DANE SWIADECTW DLA: Ostatni Bez>\r\n",
       {"Nowak Jan", "Ostatni Bez"}},
      {"a Ctrl-Z and bytes after it", jan + "\x1A" + ewa, jan, {"Nowak Jan"}},
      {"a Ctrl-Z inside the last line",
       jan + "<DANE SWIADECTW DLA: Ur\x1Awany>\r\n",
       jan + "<DANE SWIADECTW DLA: Ur\r\n",
       {"Nowak Jan", "U"}},
      {"records across the blocks read back",
       firstPiece + ewa + "\x1A" + jan,
       firstPiece + ewa,
       {"Nowak Jan", "Kowal Ewa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Data("szkola.wdl");
    WriteBytes(file, c.file);
    ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(file));
    // The working copy is the file byte for byte, including any Ctrl-Z and the bytes after it.
    EXPECT_EQ(ReadBytes(Wc()), c.file);
    std::vector<std::string> names;
    ASSERT_TRUE(S().bFunPobierzListeUczniow(names));
    EXPECT_EQ(names, c.names);
    UstawUcznia("Nowy", "Uczeń");
    ASSERT_TRUE(S().bFunDopiszUcznia("Nowy Uczeń"));
    const std::string bytes = ReadBytes(Wc());
    // An append keeps the text up to any Ctrl-Z, ends an unfinished last line with CR LF, and adds
    // the new header right after.
    EXPECT_EQ(bytes.substr(0, c.text.size()), c.text);
    const std::string header = ToCp1250("<DANE SWIADECTW DLA: Nowy Uczeń>\r\n");
    EXPECT_EQ(bytes.substr(c.text.size(), header.size()), header);
    ASSERT_TRUE(S().bFunWczytajUcznia("Nowy Uczeń"));
    EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Uczeń");
  }
  // Opening copies only, so the user's file still holds the last case's bytes.
  EXPECT_EQ(ReadBytes(Data("szkola.wdl")), cases[std::size(cases) - 1].file);  // the user's file untouched
  EXPECT_TRUE(ui.messages.empty());
}
