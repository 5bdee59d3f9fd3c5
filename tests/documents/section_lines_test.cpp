#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "DocumentsFixture.h"
#include "platform/StdCtrls.h"

using namespace platform;

namespace {
class SectionLinesTest : public DocumentsFixture {};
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
