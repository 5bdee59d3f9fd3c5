/*
 * Exercises the pupil dialog TFDaneUcznia through AppFixture. It covers what OK checks,
 * capitalises and keys, what clearing keeps, the fixed and loaded lists, the section reader and
 * writer, and storing records into the working copy in add and edit mode. SetUp copies the two
 * shipped list files into the data folder before each test. Tests that need the dialog open queue
 * a callback in ui.modalActions, which runs while ShowModal is in its modal loop. Answers to
 * questions go into ui.answers beforehand, and shown messages are read back from ui.messages,
 * which tests clear before the step they check.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "AppFixture.h"
#include "app/DaneUczniaUnit.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Tail of the replace question. Tests put 'Uczeń "' and the key in front of it, so the full text
// quotes the key and then continues with this tail.
const std::string kPytanie =
    "\" już istnieje.\nCzy chcesz zastąpić istniejącego ucznia ?\n\nUwaga wszystkie dane zostaną nadpisane.";

// A minimal record as the store writes it: header, the pupil section, closing line (CR LF, cp1250).
std::string Record(const std::string& key, const std::string& surname, const std::string& first,
                   const std::string& pesel) {
  // The header key is passed apart from the names, so a test can store a key such as 'nowak jan'
  // with lower-case names. ToCp1250 converts the UTF-8 literals to the on-disk encoding before the
  // bytes are written.
  return ToCp1250("<DANE SWIADECTW DLA: " + key + ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t\t<Imie_DATA_EDIT>" + first +
                  "\r\n\t\t<Plec_DATA_COMBOBOX>kobieta\r\n\t\t<Nazwisko_DATA_EDIT>" + surname +
                  "\r\n\t\t<NrPesel_DATA_EDIT>" + pesel +
                  "\r\n\t</DANE UCZNIA WENDOLIA>\r\n</KONIEC DANYCH SWIADECTW>\r\n");
}

}  // namespace

class PupilFormTest : public AppFixture {
 protected:
  // Alias of the global dialog FDaneUcznia, set in SetUp; tests drive its fields and buttons
  // directly.
  TFDaneUcznia* f = nullptr;

  void SetUp() override {
    AppFixture::SetUp();
    // The data folder with the two shipped lists, as the start-up leaves it.
    fs::create_directories(folders.DataFolder());
    // Each list is copied byte for byte from the program folder, so showing the form finds both
    // files unless a test removes or rewrites one.
    for (const char* list : {"lista_miast.txt", "lista_woj.txt"}) WriteBytes(Data(list), ReadBytes(Program(list)));
    f = FDaneUcznia;
  }

  void Fill(const std::string& surname, const std::string& first, int sex, const std::string& pesel) {
    f->Nazwisko_DATA_EDIT->SetText(surname);
    f->Imie_DATA_EDIT->SetText(first);
    f->Plec_DATA_COMBOBOX->SetItemIndex(sex);
    f->NrPesel_DATA_EDIT->SetText(pesel);
  }

  // Shows the form modally, runs `inside` while it is open and returns the modal result.
  int ShowModal(std::function<void()> inside) {
    // `inside` is moved into the queued action so it outlives this call's argument; the harness
    // runs the action once the dialog is modal.
    ui.modalActions.push_back([inside = std::move(inside)](TForm&) { inside(); });
    return f->ShowModal();
  }

  // Fills the form and presses OK in it; returns the modal result (mrOk: OK closed it).
  int Submit(const std::string& surname, const std::string& first, const std::string& pesel = "12345678901") {
    // The reference captures stay valid because the action runs within ShowModal, before Submit
    // returns.
    return ShowModal([&] {
      // Sex index 0 is the first list item, 'kobieta'.
      Fill(surname, first, 0, pesel);
      f->OKButton->Click();
    });
  }

  // Path of the temporary working copy as the main form's Funkcje object reports it; storing on OK
  // writes to this file.
  std::string WorkingCopy() const { return FGlowna->Funkcje->strFunSciezkaPlikuTymczasowego(); }

  std::vector<std::string> Headers() const {
    std::vector<std::string> lines, headers;
    ReadAllLines(WorkingCopy(), lines);
    // rfind at position 0 matches only at the start, so this keeps the lines that begin with the
    // record header prefix, in file order.
    for (const auto& l : lines)
      if (l.rfind("<DANE SWIADECTW DLA: ", 0) == 0) headers.push_back(l);
    return headers;
  }

  std::string WriteSection(const std::vector<std::string>& lines) {
    // Every call rewrites the same file under the test root, so a later ReadSection reads only its
    // own lines.
    const std::string path = folders.Root() + "/section.txt";
    TextWriter out(path, TextWriter::Mode::Rewrite);
    for (const auto& l : lines) out.WriteLine(l);
    EXPECT_TRUE(out.Close());
    return path;
  }

  void ReadSection(const std::vector<std::string>& lines) {
    TextReader in(WriteSection(lines));
    // vFunWczytajZPliku reads from the stream's current position, which here is the section's
    // opening line.
    f->vFunWczytajZPliku(in);
  }
};

TEST_F(PupilFormTest, ValidationStopsAtTheFirstMissingFieldAndFocusesIt) {
  struct Case {
    const char* surname;
    const char* first;
    int sex;
    const char* pesel;
    const char* message;
    TControl* focus;
  };
  // The cases run in order on the same open form, and each refills all four fields. Every case
  // therefore proves which check comes first, in the order surname, first name, sex, PESEL. Ten
  // characters fail where the PESEL needs eleven.
  const Case cases[] = {
      {"", "", -1, "", "Nazwisko ucznia jest wymagane", f->Nazwisko_DATA_EDIT},
      {"", "Anna", 0, "12345678901", "Nazwisko ucznia jest wymagane", f->Nazwisko_DATA_EDIT},
      {"Kowalska", "", 0, "12345678901", "Imię ucznia jest wymagane", f->Imie_DATA_EDIT},
      {"Kowalska", "Anna", -1, "12345678901", "Płeć ucznia jest wymagana", f->Plec_DATA_COMBOBOX},
      {"Kowalska", "Anna", 1, "", "Numer PESEL jest wymagany", f->NrPesel_DATA_EDIT},
      {"Kowalska", "Anna", 1, "1234567890", "Numer PESEL jest wymagany", f->NrPesel_DATA_EDIT},
      // Ten characters that take twenty bytes: the length is counted in characters.
      {"Kowalska", "Anna", 1, "ąąąąąąąąąą", "Numer PESEL jest wymagany", f->NrPesel_DATA_EDIT},
  };

  f->Show();
  // Focused() can only report the field validation moved focus to while the window is active.
  f->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f->Widget()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + std::string(" / ") + c.pesel);
    ui.messages.clear();
    Fill(c.surname, c.first, c.sex, c.pesel);
    // Focus is put on OK first, so a passing Focused() check can only come from validation moving
    // it.
    f->OKButton->SetFocus();
    f->OKButton->Click();
    // Exactly one message per failing press, since validation stops at the first missing field.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].caption, "Brak danych");
    EXPECT_EQ(ui.messages[0].flags, 48);
    EXPECT_TRUE(c.focus->Focused());
    EXPECT_TRUE(f->Visible());
    // The surname is still as typed, so capitalising happens only after every check passes.
    EXPECT_EQ(f->Nazwisko_DATA_EDIT->Text(), c.surname);  // nothing capitalised yet
  }
  // No press passed validation, so the working copy was never created.
  EXPECT_FALSE(FileExists(WorkingCopy()));
}

TEST_F(PupilFormTest, OkCapitalisesOnlyAToZAndBuildsTheKey) {
  struct Case {
    const char* surname;
    const char* first;
    const char* pesel;
    const char* wantSurname;
    const char* wantFirst;
  };
  // Only a first character from a to z is upper-cased, and the rest is left as typed. 'nOWAK'
  // gives 'NOWAK', 'van der berg' gives 'Van der berg', and 'łęcka' keeps its first letter.
  // 'ŁŁŁŁŁŁŁŁŁŁŁ' is eleven characters but twenty-two UTF-8 bytes, and it passes, so the PESEL
  // length is counted in characters.
  const Case cases[] = {
      {"kowalska", "anna", "12345678901", "Kowalska", "Anna"},
      {"łęcka", "łucja", "12345678901", "łęcka", "łucja"},
      {"van der berg", "ewa maria", "12345678901", "Van der berg", "Ewa maria"},
      {"nOWAK", "JAN", "12345678901", "NOWAK", "JAN"},
      // Any eleven characters pass: only the length is checked.
      {"zieliński", "piotr", "abcdefghijk", "Zieliński", "Piotr"},
      {"ćwik", "ola", "ŁŁŁŁŁŁŁŁŁŁŁ", "ćwik", "Ola"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surname);
    ui.messages.clear();
    // Reset to add mode before every case.
    f->bTrybEdycji = false;
    EXPECT_EQ(Submit(c.surname, c.first, c.pesel), mrOk);
    EXPECT_EQ(f->Nazwisko_DATA_EDIT->Text(), c.wantSurname);
    EXPECT_EQ(f->Imie_DATA_EDIT->Text(), c.wantFirst);
    // The key is the capitalised surname, one space and the capitalised first name, e.g. 'Kowalska
    // Anna'.
    EXPECT_EQ(f->strKluczUcznia, std::string(c.wantSurname) + " " + c.wantFirst);
    // Any message allowed here comes from storing, never from validation.
    for (const auto& m : ui.messages) EXPECT_NE(m.caption, "Brak danych") << m.text;
  }
}

TEST_F(PupilFormTest, ClearEmptiesThePupilButKeepsYearTownAndVoivodeship) {
  Fill("Kowalska", "Anna", 1, "12345678901");
  f->UrodzonyDnia_DATA_EDIT->SetText("3 maja");
  f->NrDziennika_DATA_EDIT->SetText("17");
  f->UrodzonyRok_DATA_COMBOBOX->SetText("2001 r.");
  f->UrodzonyMiasto_DATA_COMBOBOX->SetText("Wólka Dolna");  // typed, not on the list
  f->UrodzonyWoj_DATA_COMBOBOX->SetText("mazowieckie");

  // Clearing empties the five edit boxes and drops sex back to no selection with empty text. Year,
  // town and voivodeship keep their text, even a typed town that is not on the list.
  f->vFunWyczyscFormularz();

  for (TEdit* e : {f->Imie_DATA_EDIT, f->UrodzonyDnia_DATA_EDIT, f->NrDziennika_DATA_EDIT, f->Nazwisko_DATA_EDIT,
                   f->NrPesel_DATA_EDIT})
    EXPECT_EQ(e->Text(), "") << e->Name();
  EXPECT_EQ(f->Plec_DATA_COMBOBOX->ItemIndex(), -1);
  EXPECT_EQ(f->Plec_DATA_COMBOBOX->Text(), "");
  EXPECT_EQ(f->UrodzonyRok_DATA_COMBOBOX->Text(), "2001 r.");
  EXPECT_EQ(f->UrodzonyMiasto_DATA_COMBOBOX->Text(), "Wólka Dolna");
  EXPECT_EQ(f->UrodzonyWoj_DATA_COMBOBOX->Text(), "mazowieckie");
}

TEST_F(PupilFormTest, FixedListsAndTheSexListTakesNoTyping) {
  TComboBox* sex = f->Plec_DATA_COMBOBOX;
  ASSERT_EQ(sex->Items().Count(), 2);
  EXPECT_EQ(sex->Items().Strings(0), "kobieta");
  EXPECT_EQ(sex->Items().Strings(1), "mężczyzna");
  // The sex list cannot be typed into, while the year, town and voivodeship lists can.
  EXPECT_FALSE(sex->Combo()->isEditable());
  TComboBox* year = f->UrodzonyRok_DATA_COMBOBOX;
  ASSERT_EQ(year->Items().Count(), 21);
  // Year items run from 1990 upward with an ' r.' suffix: index 0 gives '1990 r.', index 20 gives
  // '2010 r.'.
  for (int i = 0; i < 21; ++i) EXPECT_EQ(year->Items().Strings(i), std::to_string(1990 + i) + " r.");
  for (TComboBox* c : {year, f->UrodzonyMiasto_DATA_COMBOBOX, f->UrodzonyWoj_DATA_COMBOBOX})
    EXPECT_TRUE(c->Combo()->isEditable()) << c->Name();
}

TEST_F(PupilFormTest, TypingStopsAtTheLimitButProgramTextsStayWhole) {
  // Typing limit per edit box; PESEL's limit of 11 matches the length validation requires.
  const std::pair<TEdit*, int> limits[] = {{f->Imie_DATA_EDIT, 48},
                                           {f->UrodzonyDnia_DATA_EDIT, 46},
                                           {f->NrDziennika_DATA_EDIT, 48},
                                           {f->Nazwisko_DATA_EDIT, 48},
                                           {f->NrPesel_DATA_EDIT, 11}};
  f->Show();
  const std::string longer(60, 'x');
  for (const auto& [edit, limit] : limits) {
    SCOPED_TRACE(edit->Name());
    edit->SetText("");
    // keyClicks types sixty characters; the line edit keeps only the first `limit` of them, e.g.
    // 11 for PESEL.
    QTest::keyClicks(edit->LineEdit(), QString::fromStdString(longer));
    EXPECT_EQ(edit->Text(), std::string(static_cast<size_t>(limit), 'x'));
    // SetText is not held to the typing limit, so texts set by the program, such as loaded values,
    // keep their full length.
    edit->SetText(longer);
    EXPECT_EQ(edit->Text(), longer);
  }
}

// ---- The section

TEST_F(PupilFormTest, WriterGivesNineLinesInComponentOrder) {
  Fill("Kowalska", "Anna", 1, "12345678901");
  f->UrodzonyDnia_DATA_EDIT->SetText("3 maja");
  f->UrodzonyRok_DATA_COMBOBOX->SetText("2001 r.");
  f->UrodzonyMiasto_DATA_COMBOBOX->SetText("Łódź");
  f->UrodzonyWoj_DATA_COMBOBOX->SetText("");
  f->NrDziennika_DATA_EDIT->SetText("a<b>c " + std::string(70, '7'));  // longer than the box's limit

  const std::string path = folders.Root() + "/out.txt";
  TextWriter out(path, TextWriter::Mode::Rewrite);
  // Writes only the pupil section: its opening and closing tags around nine field lines. The lines
  // are in component order, not the window's order, and values go out as they are, including '<',
  // '>' and the over-limit diary number.
  f->vFunZapiszDoPliku(out);
  ASSERT_TRUE(out.Close());

  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(path, lines));
  const std::vector<std::string> want = {
      "\t<DANE UCZNIA WENDOLIA>",
      "\t\t<Imie_DATA_EDIT>Anna",
      "\t\t<UrodzonyDnia_DATA_EDIT>3 maja",
      "\t\t<Plec_DATA_COMBOBOX>mężczyzna",
      "\t\t<UrodzonyRok_DATA_COMBOBOX>2001 r.",
      "\t\t<UrodzonyMiasto_DATA_COMBOBOX>Łódź",
      "\t\t<UrodzonyWoj_DATA_COMBOBOX>",
      "\t\t<NrDziennika_DATA_EDIT>a<b>c " + std::string(70, '7'),
      "\t\t<Nazwisko_DATA_EDIT>Kowalska",
      "\t\t<NrPesel_DATA_EDIT>12345678901",
      "\t</DANE UCZNIA WENDOLIA>",
  };
  EXPECT_EQ(lines, want);
  // The raw bytes check the town line's on-disk encoding and its CR LF ending, both of which
  // ReadAllLines hides.
  EXPECT_NE(ReadBytes(path).find("\t\t<UrodzonyMiasto_DATA_COMBOBOX>\xA3\xF3"
                                 "d\x9F\r\n"),
            std::string::npos);
}

TEST_F(PupilFormTest, ReaderClearsFillsSkipsUnknownNamesAndStopsAtItsClosingTag) {
  Fill("Stara", "Ola", 1, "99999999999");
  f->NrDziennika_DATA_EDIT->SetText("5");
  f->UrodzonyWoj_DATA_COMBOBOX->SetText("śląskie");
  // The section lists fields out of component order and holds an unknown name and a line without a
  // closing bracket. It ends with the start of the next section, which the reader must not
  // consume.
  ReadSection({
      "\t<DANE UCZNIA WENDOLIA>",
      "\t\t<Nazwisko_DATA_EDIT>kowalska",
      "\t\t<Imie_DATA_EDIT>Anna",
      "\t\t<Plec_DATA_COMBOBOX>mężczyzna",
      "\t\t<UrodzonyDnia_DATA_EDIT>3 > 2 maja",
      "\t\t<UrodzonyRok_DATA_COMBOBOX>1985 r.",
      "\t\t<UrodzonyMiasto_DATA_COMBOBOX>Kraków",
      "\t\t<Drugie_DATA_EDIT>nie stąd",
      "a line without a closing bracket",
      "\t\t<NrPesel_DATA_EDIT>" + std::string(15, '1'),
      "\t</DANE UCZNIA WENDOLIA>",
      "\t<KLASA I WENDOLIA>",
  });
  EXPECT_EQ(f->Nazwisko_DATA_EDIT->Text(), "kowalska");  // as stored, not capitalised
  EXPECT_EQ(f->Imie_DATA_EDIT->Text(), "Anna");
  EXPECT_EQ(f->Plec_DATA_COMBOBOX->Text(), "mężczyzna");
  // The value is everything after the first '>', so a later '>' stays in the text.
  EXPECT_EQ(f->UrodzonyDnia_DATA_EDIT->Text(), "3 > 2 maja");
  EXPECT_EQ(f->UrodzonyRok_DATA_COMBOBOX->Text(), "1985 r.");
  EXPECT_EQ(f->UrodzonyMiasto_DATA_COMBOBOX->Text(), "Kraków");
  // Fifteen characters load, although typing stops at eleven.
  EXPECT_EQ(f->NrPesel_DATA_EDIT->Text(), std::string(15, '1'));
  EXPECT_EQ(f->NrDziennika_DATA_EDIT->Text(), "");             // cleared, not in the section
  EXPECT_EQ(f->UrodzonyWoj_DATA_COMBOBOX->Text(), "śląskie");  // kept by the clear
  // The key is built from the loaded names without capitalising them.
  EXPECT_EQ(f->strKluczUcznia, "kowalska Anna");
  EXPECT_TRUE(ui.messages.empty());

  // The stream stands at the next section.
  TextReader in(folders.Root() + "/section.txt");
  f->vFunWczytajZPliku(in);
  std::string next;
  ASSERT_TRUE(in.ReadLine(next));
  EXPECT_EQ(next, "\t<KLASA I WENDOLIA>");
}

TEST_F(PupilFormTest, ReaderShowsMezczyznaOnlyForTheExactWord) {
  // Only the exact word 'mężczyzna' selects it. Trailing spaces, other letter case, other words
  // and an empty value all show 'kobieta'.
  const std::pair<const char*, const char*> cases[] = {
      {"", "kobieta"},          {"kobieta ", "kobieta"},   {"kobieta", "kobieta"},     {"inna", "kobieta"},
      {"Mężczyzna", "kobieta"}, {"mężczyzna ", "kobieta"}, {"mężczyzna", "mężczyzna"},
  };
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(std::string("value '") + value + "'");
    // The box is preset to the opposite of the expected result, so each case shows the reader set
    // it: index 1 ('mężczyzna') when 'kobieta' is expected, index 0 otherwise.
    f->Plec_DATA_COMBOBOX->SetItemIndex(std::string(shown) == "kobieta" ? 1 : 0);
    ReadSection(
        {"\t<DANE UCZNIA WENDOLIA>", std::string("\t\t<Plec_DATA_COMBOBOX>") + value, "\t</DANE UCZNIA WENDOLIA>"});
    EXPECT_EQ(f->Plec_DATA_COMBOBOX->Text(), shown);
  }
}

TEST_F(PupilFormTest, WrittenSectionReadsBackTheSame) {
  Fill("Nowak", "Jan", 0, "12345678901");
  // Angle brackets in a value must survive the round trip.
  f->UrodzonyDnia_DATA_EDIT->SetText("1 <stycznia>");
  f->UrodzonyMiasto_DATA_COMBOBOX->SetText("");
  const std::string path = folders.Root() + "/round.txt";
  {
    TextWriter out(path, TextWriter::Mode::Rewrite);
    f->vFunZapiszDoPliku(out);
    ASSERT_TRUE(out.Close());
  }
  // Different values are set first, so each expectation shows the reader overwrote them; the empty
  // town in the file must replace 'Radom'.
  Fill("X", "Y", 1, "0");
  f->UrodzonyDnia_DATA_EDIT->SetText("");
  f->UrodzonyMiasto_DATA_COMBOBOX->SetText("Radom");
  TextReader in(path);
  f->vFunWczytajZPliku(in);
  EXPECT_EQ(f->strKluczUcznia, "Nowak Jan");
  EXPECT_EQ(f->Plec_DATA_COMBOBOX->Text(), "kobieta");
  EXPECT_EQ(f->UrodzonyDnia_DATA_EDIT->Text(), "1 <stycznia>");
  EXPECT_EQ(f->UrodzonyMiasto_DATA_COMBOBOX->Text(), "");
  EXPECT_EQ(f->NrPesel_DATA_EDIT->Text(), "12345678901");
}

// ---- Town and voivodeship lists

TEST_F(PupilFormTest, ShowingReloadsBothListsLineByLineAndTakesTheStartingKey) {
  // Raw list bytes in the on-disk encoding: the town list has an empty middle line and a final CR
  // LF, and the voivodeship list's last line has no line break.
  WriteBytes(Data("lista_miast.txt"),
             "Krak\xF3w\r\n\r\n\xA3\xF3"
             "d\x9F\r\n");
  WriteBytes(Data("lista_woj.txt"), "ma\xb3opolskie\r\nmazowieckie");
  f->UrodzonyMiasto_DATA_COMBOBOX->SetText("Wólka");
  Fill("nowak", "jan", 0, "");

  // Showing twice proves a showing replaces the items instead of adding to them: three towns
  // remain, not six.
  for (int showing = 0; showing < 2; ++showing) ShowModal([] {});

  const auto items = [](TComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->Items().Count(); ++i) v.push_back(c->Items().Strings(i));
    return v;
  };
  // The empty line becomes an empty item, and a last line without a line break still becomes an
  // item.
  EXPECT_EQ(items(f->UrodzonyMiasto_DATA_COMBOBOX), (std::vector<std::string>{"Kraków", "", "Łódź"}));
  EXPECT_EQ(items(f->UrodzonyWoj_DATA_COMBOBOX), (std::vector<std::string>{"małopolskie", "mazowieckie"}));
  // Reloading the items keeps the typed town text.
  EXPECT_EQ(f->UrodzonyMiasto_DATA_COMBOBOX->Text(), "Wólka");
  // The starting key is taken at showing from the names as typed, before any capitalising: 'nowak'
  // and 'jan' give 'nowak jan'.
  EXPECT_EQ(f->strKluczPoczatkowy, "nowak jan");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PupilFormTest, MissingListIsReportedAndTheFormShowsWithTheOldItems) {
  struct Case {
    const char* file;
    const char* otherFile;
    const char* function;
    // Pointers to members let one loop check both whichever box lost its file and the other box.
    TComboBox* TFDaneUcznia::*box;
    TComboBox* TFDaneUcznia::*other;
  };
  const Case cases[] = {
      {"lista_miast.txt", "lista_woj.txt", "vFunWczytajMiasta", &TFDaneUcznia::UrodzonyMiasto_DATA_COMBOBOX,
       &TFDaneUcznia::UrodzonyWoj_DATA_COMBOBOX},
      {"lista_woj.txt", "lista_miast.txt", "vFunWczytajWoj", &TFDaneUcznia::UrodzonyWoj_DATA_COMBOBOX,
       &TFDaneUcznia::UrodzonyMiasto_DATA_COMBOBOX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(Data("lista_miast.txt"), "Radom\r\n");
    WriteBytes(Data("lista_woj.txt"), "opolskie\r\n");
    // A first showing loads one item into each box, the baseline the failure must keep.
    ShowModal([] {});
    fs::remove(Data(c.file));
    // The other file gets a new single item, so its box shows whether it still reloads despite the
    // failure.
    WriteBytes(Data(c.otherFile), "nowa\r\n");
    ui.messages.clear();

    // After reporting the missing list, the showing ends with mrCancel.
    EXPECT_EQ(ShowModal([] {}), mrCancel);

    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string report = "Funkcja: " + std::string(c.function) + "()\n\nBłąd otwarcia pliku do odczytu\n" +
                               Data(c.file) + "\nKod błędu: 2";
    EXPECT_EQ(ui.messages[0].text, report);
    EXPECT_EQ(ui.messages[0].caption, "Błąd");
    EXPECT_EQ(ui.messages[0].flags, 16);
    // The same report also goes to the log file in the data folder.
    EXPECT_NE(ReadBytes(Data("logi.txt")).find("Funkcja: " + std::string(c.function) + "()"), std::string::npos);
    // The harness still records this form as the last one shown modally.
    EXPECT_EQ(ui.modalForms.back(), "FDaneUcznia");
    ASSERT_EQ((f->*c.box)->Items().Count(), 1);  // kept
    EXPECT_NE((f->*c.box)->Items().Strings(0), "nowa");
    ASSERT_EQ((f->*c.other)->Items().Count(), 1);  // the other list still loads
    EXPECT_EQ((f->*c.other)->Items().Strings(0), "nowa");
  }
}

// ---- Storing: add mode

TEST_F(PupilFormTest, AddAppendsTheNewPupilsRecord) {
  // The working copy holds one record before OK.
  WriteBytes(WorkingCopy(), Record("Nowak Jan", "Nowak", "Jan", "11111111111"));
  EXPECT_EQ(Submit("kowalska", "anna"), mrOk);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Headers(),
            (std::vector<std::string>{"<DANE SWIADECTW DLA: Nowak Jan>", "<DANE SWIADECTW DLA: Kowalska Anna>"}));
  const std::string bytes = ReadBytes(WorkingCopy());
  // The stored surname is capitalised.
  EXPECT_NE(bytes.find("\t\t<Nazwisko_DATA_EDIT>Kowalska\r\n"), std::string::npos);
  // The file ends with the closing line: 28 bytes, the 26-character tag plus CR LF.
  EXPECT_EQ(bytes.substr(bytes.size() - 28), "</KONIEC DANYCH SWIADECTW>\r\n");
}

TEST_F(PupilFormTest, AddOfAnExistingKeyAsksAndNoKeepsTheFormOpen) {
  const std::string before =
      Record("Kowalska Anna", "Kowalska", "Anna", "11111111111") + Record("Nowak Jan", "Nowak", "Jan", "22222222222");
  WriteBytes(WorkingCopy(), before);
  ui.answers.push_back(IDNO);
  int resultAfterOk = -1;
  ShowModal([&] {
    // Upper-case names still match the stored 'Kowalska Anna', so the existence check ignores
    // letter case. The question quotes the form's own key, 'KOWALSKA ANNA'.
    Fill("KOWALSKA", "ANNA", 0, "33333333333");
    f->OKButton->Click();
    // Read inside the modal loop: after No the result is still mrNone, so the form stays open.
    resultAfterOk = f->ModalResult();
  });
  EXPECT_EQ(resultAfterOk, mrNone);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Uczeń \"KOWALSKA ANNA" + kPytanie);
  EXPECT_EQ(ui.messages[0].caption, "Edycja");
  EXPECT_EQ(ui.messages[0].flags, 52);
  // Answering No leaves the working copy byte for byte as before.
  EXPECT_EQ(ReadBytes(WorkingCopy()), before);
}

TEST_F(PupilFormTest, AddOfAnExistingKeyReplacesItOnYes) {
  WriteBytes(WorkingCopy(), Record("Kowalska Anna", "Kowalska", "Anna", "11111111111") +
                                Record("Nowak Jan", "Nowak", "Jan", "22222222222"));
  ui.answers.push_back(IDYES);
  EXPECT_EQ(Submit("kowalska", "anna", "33333333333"), mrOk);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Uczeń \"Kowalska Anna" + kPytanie);
  // Yes removes the old Kowalska record and appends the new one after Nowak, so the replaced pupil
  // moves to the end.
  EXPECT_EQ(Headers(),
            (std::vector<std::string>{"<DANE SWIADECTW DLA: Nowak Jan>", "<DANE SWIADECTW DLA: Kowalska Anna>"}));
  const std::string bytes = ReadBytes(WorkingCopy());
  // The old PESEL is gone and the form's PESEL is stored with CR LF.
  EXPECT_EQ(bytes.find("11111111111"), std::string::npos);
  EXPECT_NE(bytes.find("\t\t<NrPesel_DATA_EDIT>33333333333\r\n"), std::string::npos);
}

TEST_F(PupilFormTest, FailedAppendIsReportedAfterTheStoresReportAndTheFormCloses) {
  fs::create_directories(WorkingCopy());  // a folder where the working copy belongs
  // A status bar text is set so the test can see that storing clears it, even on failure.
  FGlowna->StatusBar->SetSimpleText("/home/sekretariat/uczniowie.wdl");

  // The form still closes with mrOk after the failed store.
  EXPECT_EQ(Submit("kowalska", "anna"), mrOk);

  const auto& m = ui.messages;
  // The store's open-for-writing report and the form's own report are found by their opening text.
  const auto store = std::find_if(m.begin(), m.end(), [](const ShownMessage& s) {
    return s.text.rfind("Błąd podczas próby otwarcia pliku do zapisu\n", 0) == 0;
  });
  const auto own = std::find_if(m.begin(), m.end(), [](const ShownMessage& s) {
    return s.text.rfind("Funkcja: OKButtonClick()\n\nBłąd podczas próby zapisu danych ucznia\nKod błędu: ", 0) == 0;
  });
  ASSERT_NE(own, m.end());
  // The store's report must come before the form's.
  EXPECT_LT(store, own);
  EXPECT_EQ(own->caption, "Błąd");
  EXPECT_EQ(own->flags, 16);
  EXPECT_NE(ReadBytes(Data("logi.txt")).find("Funkcja: OKButtonClick()"), std::string::npos);
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), "");
}

// ---- Storing: edit mode

class PupilFormEditTest : public PupilFormTest {
 protected:
  void SetUp() override {
    PupilFormTest::SetUp();
    // Three records in the order Kowalska, Nowak, Wiśniewski; edit mode is switched on after the
    // file is written.
    WriteBytes(WorkingCopy(), Record("Kowalska Anna", "Kowalska", "Anna", "11111111111") +
                                  Record("Nowak Jan", "Nowak", "Jan", "22222222222") +
                                  Record("Wiśniewski Adam", "Wiśniewski", "Adam", "44444444444"));
    f->bTrybEdycji = true;
  }
  // Shows the form holding `surname first`, changes the names and presses OK.
  int Edit(const std::string& surname, const std::string& first, const std::string& newSurname,
           const std::string& newFirst, int* resultAfterOk = nullptr) {
    // The names are filled before showing, so the starting key taken at showing is the old
    // pupil's. Sex 1 and this PESEL are what the stored record should then carry.
    Fill(surname, first, 1, "55555555555");
    return ShowModal([&] {
      f->Nazwisko_DATA_EDIT->SetText(newSurname);
      f->Imie_DATA_EDIT->SetText(newFirst);
      f->OKButton->Click();
      // Read inside the modal loop, where a declined replacement leaves mrNone.
      if (resultAfterOk) *resultAfterOk = f->ModalResult();
    });
  }
};

TEST_F(PupilFormEditTest, RenameReplacesTheOldRecordWithoutAsking) {
  EXPECT_EQ(Edit("Nowak", "Jan", "nowak", "janusz"), mrOk);
  EXPECT_TRUE(ui.messages.empty());
  // Renaming removes Nowak Jan without a question and appends the record at the end under the
  // capitalised new key 'Nowak Janusz'.
  EXPECT_EQ(Headers(),
            (std::vector<std::string>{"<DANE SWIADECTW DLA: Kowalska Anna>", "<DANE SWIADECTW DLA: Wiśniewski Adam>",
                                      "<DANE SWIADECTW DLA: Nowak Janusz>"}));
}

TEST_F(PupilFormEditTest, ChangingOnlyLetterCaseMovesTheRecordWithoutAsking) {
  // The pupil was stored in lower case; OK capitalises, which is no new pupil.
  WriteBytes(WorkingCopy(), Record("nowak jan", "nowak", "jan", "22222222222") +
                                Record("Kowalska Anna", "Kowalska", "Anna", "11111111111"));
  EXPECT_EQ(Edit("nowak", "jan", "nowak", "jan"), mrOk);
  EXPECT_TRUE(ui.messages.empty());
  // The lower-case record is removed and appended as 'Nowak Jan'. The new key differs from the
  // starting key 'nowak jan' only in letter case, so no question is asked.
  EXPECT_EQ(Headers(),
            (std::vector<std::string>{"<DANE SWIADECTW DLA: Kowalska Anna>", "<DANE SWIADECTW DLA: Nowak Jan>"}));
}

TEST_F(PupilFormEditTest, RenameOntoAnotherPupilAsksAndNoStoresNothing) {
  const std::string before = ReadBytes(WorkingCopy());
  ui.answers.push_back(IDNO);
  int resultAfterOk = -1;
  // Renaming onto Kowalska Anna asks, because that key belongs to another pupil; No keeps the form
  // open and the file unchanged.
  Edit("Nowak", "Jan", "kowalska", "anna", &resultAfterOk);
  EXPECT_EQ(resultAfterOk, mrNone);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Uczeń \"Kowalska Anna" + kPytanie);
  EXPECT_EQ(ui.messages[0].caption, "Edycja");
  EXPECT_EQ(ui.messages[0].flags, 52);
  EXPECT_EQ(ReadBytes(WorkingCopy()), before);
}

TEST_F(PupilFormEditTest, RenameOntoAnotherPupilOnYesLeavesOneRecordOfTheKey) {
  ui.answers.push_back(IDYES);
  EXPECT_EQ(Edit("Nowak", "Jan", "Kowalska", "Anna"), mrOk);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Edycja");
  // Both the old Nowak record and the other pupil's Kowalska record are gone. One Kowalska Anna
  // record, holding the form's PESEL, is appended after Wiśniewski Adam.
  EXPECT_EQ(Headers(),
            (std::vector<std::string>{"<DANE SWIADECTW DLA: Wiśniewski Adam>", "<DANE SWIADECTW DLA: Kowalska Anna>"}));
  const std::string bytes = ReadBytes(WorkingCopy());
  EXPECT_EQ(bytes.find("11111111111"), std::string::npos);
  EXPECT_NE(bytes.find("\t\t<NrPesel_DATA_EDIT>55555555555\r\n"), std::string::npos);
}
