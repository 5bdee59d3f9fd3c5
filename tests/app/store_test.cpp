#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DaneUczniaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "platform/Files.h"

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
  std::string r = "<DANE SWIADECTW DLA: " + (key.empty() ? nazwisko + " " + imie : key) +
                  ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t\t<Imie_DATA_EDIT>" + imie + "\r\n\t\t<Nazwisko_DATA_EDIT>" +
                  nazwisko + "\r\n\t</DANE UCZNIA WENDOLIA>\r\n";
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

}  // namespace

class StoreTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    FDaneUcznia->strKluczUcznia = "Nowak Jan";
  }
  void TearDown() override {
    SetUnwritableFolderForTesting("");
    AppFixture::TearDown();
  }
  classWczytajZapiszDane& S() { return *FGlowna->WczytajZapiszDane; }
  std::string Wc() const { return Data("data_temp.tmp"); }
  std::string Temp() const { return Data("temp.tsl"); }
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
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  // The document sections: their tag lines in order; whatever lies between them is a control's line.
  std::vector<std::string> tags;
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

  for (auto* c : std::initializer_list<TControl*>{
           f->Imie_DATA_EDIT, f->UrodzonyDnia_DATA_EDIT, f->UrodzonyRok_DATA_COMBOBOX, f->UrodzonyMiasto_DATA_COMBOBOX,
           f->UrodzonyWoj_DATA_COMBOBOX, f->NrDziennika_DATA_EDIT, f->Nazwisko_DATA_EDIT, f->NrPesel_DATA_EDIT})
    c->SetText("inne");
  f->Plec_DATA_COMBOBOX->SetItemIndex(0);
  f->strKluczUcznia.clear();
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
  for (const char* key : {"Kowalska Anna", "KOWALSKA ANNA", "kowalska anna", "Łukasz Jan", "ŁUKASZ JAN"}) {
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje(key)) << key;
    EXPECT_TRUE(S().bFunWczytajUcznia(key)) << key;
  }
  for (const char* key : {"łukasz jan", "łUKASZ JAN", "Kowalska", "Kowalska Anna ", "Kowalska  Anna"}) {
    EXPECT_FALSE(S().bFunSprawdzCzyInstnieje(key)) << key;
    EXPECT_FALSE(S().bFunWczytajUcznia(key)) << key;
  }
  // A key without a record leaves the forms as they are.
  FDaneUcznia->Imie_DATA_EDIT->SetText("bez zmian");
  EXPECT_FALSE(S().bFunWczytajUcznia("łukasz jan"));
  EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "bez zmian");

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
  WriteBytes(Wc(), outside + Rekord("Kowalska", "Pierwsza", "Kowalska Anna") + other +
                       Rekord("Kowalska", "Druga", "KOWALSKA anna") + "\r\n" + outside);
  EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Kowalska Anna"));
  ASSERT_TRUE(S().bFunWczytajUcznia("Kowalska Anna"));
  EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Pierwsza");

  ASSERT_TRUE(S().bFunUsunUcznia("Kowalska Anna"));
  EXPECT_EQ(ReadBytes(Wc()), outside + other + "\r\n" + outside);
  EXPECT_TRUE(FileExists(Temp()));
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
    EXPECT_NE(bytes.find(std::string("\t\t<Imie_DATA_EDIT>") + c.imie + "\r\n", c.kept.size()), std::string::npos)
        << c.name;
    EXPECT_EQ(bytes.substr(bytes.size() - 28), "</KONIEC DANYCH SWIADECTW>\r\n") << c.name;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, FailuresAreReportedExactlyAndLeaveTheWorkingCopyWhole) {
  enum class Op { Exists, Append, Load, Delete, Replace };
  enum class Copy { Missing, File, Folder, FullDevice };
  struct Case {
    const char* name;
    Copy copy;
    const char* obstacle;  // a folder put in a file's place
    bool unwritable;       // renames in the data folder fail
    Op op;
    std::function<std::string(const std::string& wc, const std::string& temp)> text;  // "" = no report
    bool logged;
  };
  const Case cases[] = {
      {"exists without a working copy", Copy::Missing, "", false, Op::Exists,
       [](auto&, auto&) { return std::string(); }, false},
      {"exists on a folder", Copy::Folder, "", false, Op::Exists,
       [](auto& wc, auto&) {
         return "Funkcja: bFunSprawdzCzyInstnieje()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" + wc +
                "\nKod błędu: 21";
       },
       false},
      {"append to a folder", Copy::Folder, "", false, Op::Append,
       [](auto& wc, auto&) { return "Błąd podczas próby otwarcia pliku do zapisu\n" + wc + "\nKod błędu: 21"; }, true},
      {"append that cannot be written", Copy::FullDevice, "", false, Op::Append,
       [](auto& wc, auto&) { return "Błąd podczas próby otwarcia pliku do zapisu\n" + wc + "\nKod błędu: 28"; }, true},
      {"load without a working copy", Copy::Missing, "", false, Op::Load,
       [](auto& wc, auto&) { return "Błąd otwarcia pliku do odczytu:\n" + wc + "\nKod błędu: 2"; }, true},
      {"delete without a working copy", Copy::Missing, "", false, Op::Delete,
       [](auto& wc, auto&) { return "Błąd podczas otwarcia pliku do odczytu\n" + wc + "\nKod błędu: 2"; }, false},
      {"replace without a working copy", Copy::Missing, "", false, Op::Replace,
       [](auto& wc, auto&) { return "Błąd podczas otwarcia pliku do odczytu\n" + wc + "\nKod błędu: 2"; }, false},
      {"folder in temp.tsl's place", Copy::File, "temp.tsl", false, Op::Delete,
       [](auto&, auto& temp) { return "Błąd podczas otwarcia pliku do zapisu\n" + temp + "\nKod błędu: 21"; }, false},
      {"replace whose rename fails", Copy::File, "", true, Op::Replace,
       [](auto& wc, auto&) { return "Błąd podczas próby kasowania pliku\n" + wc + "\nKod błędu: 13"; }, false},
      {"replace whose copy back fails", Copy::File, "data_temp.tmp.new", false, Op::Replace,
       [](auto& wc, auto& temp) {
         return "Błąd podczas próby przeniesienia pliku\nCel: " + wc + "\nŹródło: " + temp + "\nKod błędu: 21";
       },
       false},
  };
  const std::string content = Rekord("Nowak", "Jan") + Rekord("Kowalska", "Anna");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Wc());
    fs::remove_all(Temp());
    fs::remove_all(Wc() + ".new");
    if (c.copy == Copy::File) WriteBytes(Wc(), content);
    if (c.copy == Copy::Folder) fs::create_directory(Wc());
    if (c.copy == Copy::FullDevice) fs::create_symlink("/dev/full", Wc());
    if (*c.obstacle) fs::create_directory(Data(c.obstacle));
    if (c.unwritable) SetUnwritableFolderForTesting(folders.DataFolder());
    const std::string logBefore = PathExists(Data("logi.txt")) ? ReadBytes(Data("logi.txt")) : "";
    ui.messages.clear();

    bool result = true;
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
        result = false;
        break;
    }
    SetUnwritableFolderForTesting("");

    EXPECT_FALSE(result);
    const std::string text = c.text(Wc(), Temp());
    if (text.empty()) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, text);
      EXPECT_EQ(ui.messages[0].caption, "Błąd");
      EXPECT_EQ(ui.messages[0].flags, 16);
    }
    const std::string logAfter = PathExists(Data("logi.txt")) ? ReadBytes(Data("logi.txt")) : "";
    EXPECT_EQ(logAfter != logBefore, c.logged);
    // Nothing is appended after a failed delete, and a failed replace keeps the old file whole.
    if (c.copy == Copy::Missing) {
      EXPECT_FALSE(PathExists(Wc()));
    } else if (c.copy == Copy::File) {
      EXPECT_EQ(ReadBytes(Wc()), content);
    }
  }
}

TEST_F(StoreTest, DamagedWorkingCopiesNeverCrashAndDeletingKeepsTheOtherRecords) {
  struct Case {
    const char* name;
    std::string damaged;
    std::string rewritten;  // the damaged lines as a delete of another pupil writes them back
    bool tailReadable;      // whether the record after it is still inside the text
  };
  auto without = [](std::string s, const std::string& part) { return s.erase(s.find(part), part.size()); };
  const std::string zly = Rekord("Zly", "Uczen");
  // The five byte values Windows-1250 leaves undefined, a NUL, and CRs that do not end a line.
  const std::string bytes = "\t\t<Imie_DATA_EDIT>\x81\x83\x88\x90\x98" + std::string(1, '\0') + "\xFF\r\x1B\r\r\n";
  std::string unknown = zly;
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
    for (const char* key : {"Zly Uczen", "", " ", "Zly Uce", "Omega Ola", "Alfa Ala"}) {
      S().bFunSprawdzCzyInstnieje(key);
      S().bFunWczytajUcznia(key);
    }
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Alfa Ala"));
    ASSERT_TRUE(S().bFunWczytajUcznia("Alfa Ala"));
    EXPECT_EQ(FDaneUcznia->Nazwisko_DATA_EDIT->Text(), "Alfa");
    EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Ala");
    EXPECT_EQ(S().bFunSprawdzCzyInstnieje("Omega Ola"), c.tailReadable);

    ASSERT_TRUE(S().bFunUsunUcznia("Usun Mnie"));
    EXPECT_EQ(ReadBytes(Wc()), alfa + c.rewritten + (c.tailReadable ? omega : ""));
    for (const char* key : {"Zly Uczen", "", "Zly Uce"}) EXPECT_TRUE(S().bFunUsunUcznia(key));
    EXPECT_TRUE(S().bFunSprawdzCzyInstnieje("Alfa Ala"));
    EXPECT_TRUE(ui.messages.empty());
  }
}
