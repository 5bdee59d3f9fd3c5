#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <algorithm>

#include "DocumentsFixture.h"
#include "platform/StdCtrls.h"

using namespace platform;

namespace {
// Forms of the tests' own: none of the documents' is built.
class SectionLinesTest : public DocumentsFixture {
 protected:
  std::vector<const documents::DocumentType*> Forms() const override { return {}; }
};
}  // namespace

TEST_F(SectionLinesTest, NoValueEverSplitsItsLineWhateverAMemoOrALabelHolds) {
  TForm* form = nullptr;
  app->CreateForm(form);
  auto* memo = new TMemo(form, form, "ZMIENNA_Osiagniecia1_DATA_MEMO");
  // A control that cleans nothing itself: the writer still writes one line.
  auto* label = new TLabel(form, form, "ZMIENNA_Etykieta_DATA_EDIT");
  label->SetCaption(
      "a\r\nb\x1A"
      "c\t\x01");
  form->Show();
  memo->Edit()->setFocus();
  QApplication::clipboard()->setText("Nowak\n a\r\nb\tx\x1Ay \x01");
  memo->Edit()->paste();

  const std::string path = folders.Root() + "/sekcja.txt";
  {
    TextWriter out(path, TextWriter::Mode::Rewrite);
    vFunZapiszSekcje(*form, out, "SEKCJA", {"_DATA_MEMO", "_DATA_EDIT"});
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(ReadBytes(path),
            "\t<SEKCJA>\r\n"
            "\t\t<ZMIENNA_Osiagniecia1_DATA_MEMO>Nowak\r\n"
            "\t\t<ZMIENNA_Osiagniecia1_DATA_MEMO> a\r\n"
            "\t\t<ZMIENNA_Osiagniecia1_DATA_MEMO>b xy \r\n"
            "\t\t<ZMIENNA_Etykieta_DATA_EDIT>a bc \r\n"
            "\t</SEKCJA>\r\n");
  // The memo's lines come back as they were written.
  memo->Lines().Clear();
  TextReader in(path);
  vFunCzytajSekcje(in, "SEKCJA", [&](const std::string& name, const std::string& value) {
    if (name == memo->Name()) memo->Lines().Add(value);
  });
  ASSERT_EQ(memo->Lines().Count(), 3);
  EXPECT_EQ(memo->Lines().Strings(2), "b xy ");
}

TEST_F(SectionLinesTest, AFormNotBuiltYetWritesBackWhatItReadAndNothingOfTheRecordsAfterIt) {
  // A document row whose form is not built: its section passes through every store unchanged.
  documents::DocumentType type = documents::DocumentTypes()[1];
  type.layout = nullptr;
  TDocumentForm form(app.get(), type);
  const std::string tag = type.sectionTag;
  const std::string section = "\t<" + tag + ">\r\n\t\t<ZMIENNA_Ocena_STR2_DATA_COMBOBOX>bardzo dobry\r\n" +
                              "\t\t<Nieznany_DATA_EDIT>\xB3\xF3\x64\x9F <x> > 1.\r\nbez nazwy\r\n\t</" + tag + ">\r\n";
  const std::string in = folders.Root() + "/we.txt", out = folders.Root() + "/wy.txt";
  const auto readThenWrite = [&](const std::string& bytes) {
    WriteBytes(in, bytes);
    TextReader reader(in);
    form.vFunWczytajZPliku(reader);
    TextWriter writer(out, TextWriter::Mode::Rewrite);
    form.vFunZapiszDoPliku(writer);
    EXPECT_TRUE(writer.Close());
    return ReadBytes(out);
  };
  EXPECT_EQ(readThenWrite(section + "\t<NASTEPNA>\r\n"), section);
  // A section that lost its closing line reads on into the records after it; those stay out.
  const std::string torn = "\t<" + tag + ">\r\n\t\t<A_DATA_EDIT>zostaje\r\n";
  EXPECT_EQ(readThenWrite(
                torn + "</KONIEC DANYCH SWIADECTW>\r\n<DANE SWIADECTW DLA: Inny Uczen>\r\n\t\t<B_DATA_EDIT>obcy\r\n"),
            torn + "\t</" + tag + ">\r\n");
  // Emptied, as for a new pupil, it writes an empty section.
  form.vFunWyczyscFormularz();
  TextWriter writer(out, TextWriter::Mode::Rewrite);
  form.vFunZapiszDoPliku(writer);
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadBytes(out), "\t<" + tag + ">\r\n\t</" + tag + ">\r\n");
}

TEST_F(SectionLinesTest, AFormsSectionFollowsItsComponentsAndReadsTheirValuesAtEveryStore) {
  // A row whose sections hold edits, drop-down boxes and memos; the form gets controls of the test's own.
  const auto& types = documents::DocumentTypes();
  const auto row = std::find_if(types.begin(), types.end(), [](const documents::DocumentType& type) {
    return &type.family == &documents::kRecordSheetColumns && type.layout && *type.sectionTag;
  });
  ASSERT_NE(row, types.end());
  TDocumentForm form(app.get(), *row);
  auto* edit = new TEdit(&form, &form, "Imie_DATA_EDIT");
  new TLabel(&form, &form, "Napis_DATA_LABEL", "nie zapisywany");
  // A name that holds two kinds is written once for each.
  auto* both = new TMemo(&form, &form, "Uwagi_DATA_EDIT_DATA_MEMO");
  const std::string path = folders.Root() + "/sekcja.txt", tag = row->sectionTag;
  const auto store = [&] {
    TextWriter writer(path, TextWriter::Mode::Rewrite);
    form.vFunZapiszDoPliku(writer);
    EXPECT_TRUE(writer.Close());
    return ReadBytes(path);
  };
  edit->SetText("Łucja");
  both->Lines().Add("a");
  both->Lines().Add("b\tc");
  EXPECT_EQ(store(), "\t<" + tag + ">\r\n\t\t<Imie_DATA_EDIT>\xA3ucja\r\n" +
                         "\t\t<Uwagi_DATA_EDIT_DATA_MEMO>a\r\n\t\t<Uwagi_DATA_EDIT_DATA_MEMO>b c\r\n" +
                         "\t\t<Uwagi_DATA_EDIT_DATA_MEMO>a\r\n\t\t<Uwagi_DATA_EDIT_DATA_MEMO>b c\r\n\t</" + tag +
                         ">\r\n");
  EXPECT_EQ(form.StoredControls().size(), 2u);

  // A later store reads the values anew, and a control made since takes its place.
  edit->SetText("");
  both->Lines().Clear();
  auto* combo = new TComboBox(&form, &form, "Ocena_DATA_COMBOBOX");
  combo->SetText("dobry");
  EXPECT_EQ(store(),
            "\t<" + tag + ">\r\n\t\t<Imie_DATA_EDIT>\r\n\t\t<Ocena_DATA_COMBOBOX>dobry\r\n\t</" + tag + ">\r\n");
  ASSERT_EQ(form.StoredControls().size(), 3u);
  EXPECT_EQ(form.StoredControl("OCENA_data_combobox"), combo);
  EXPECT_EQ(form.StoredControl("Uwagi_DATA_EDIT_DATA_MEMO"), both);
}
