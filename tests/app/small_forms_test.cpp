// The log viewer, the about box and the wait form.
#include <filesystem>

#include "AppFixture.h"
#include "app/LogiUnit.h"
#include "app/OProgramieUnit.h"
#include "app/WaitUnit.h"
#include "platform/TextFile.h"

using namespace platform;
namespace fs = std::filesystem;

// Fixture that starts the program before each test and then clears the messages start-up recorded,
// so each test checks only the messages raised by its own steps.
class SmallFormsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
  }
  // Reads the viewer's rich-edit lines from index 0 up to Count()-1, in order; an empty control
  // gives an empty vector.
  static std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    for (int i = 0; i < FLogi->RichEdit1->Lines().Count(); ++i) lines.push_back(FLogi->RichEdit1->Lines().Strings(i));
    return lines;
  }
};

TEST_F(SmallFormsTest, LogViewerShowsTheLogsLinesInOrderAtEveryShowing) {
  EXPECT_EQ(FLogi->Caption(), "Logi programu");
  // Deleting the log first makes the first showing exercise the case where there is no log file.
  fs::remove(Data("logi.txt"));
  FGlowna->Logiprogramu1Click(nullptr);
  EXPECT_EQ(ui.modalForms, std::vector<std::string>{"FLogi"});
  EXPECT_TRUE(Shown().empty()) << "no log: empty, the design text never seen";

  FGlowna->Funkcje->vFunZglosBlad("Funkcja: x()\n\nBłąd podczas tworzenia katalogu:\n/a/b\nKod błędu: 2");
  // Reporting an error shows a message as well as writing the log entry; clearing it keeps the
  // final emptiness check about the viewer alone.
  ui.messages.clear();
  const std::vector<std::string> entry = {"Data: 2015.02.03, Czas: 09:05:07",
                                          "Funkcja: x()",
                                          "",
                                          "Błąd podczas tworzenia katalogu:",
                                          "/a/b",
                                          "Kod błędu: 2",
                                          "-----"};
  // Showing twice must give the same seven lines both times, so each showing replaces the text
  // rather than appending the log to it again.
  for (int showing = 0; showing < 2; ++showing) {
    FLogi->ShowModal();
    EXPECT_EQ(Shown(), entry) << "showing " << showing << " is not doubled";
  }
  FGlowna->Funkcje->vFunZapiszLog("drugi");
  FLogi->ShowModal();
  std::vector<std::string> both = entry;
  both.insert(both.end(), {"Data: 2015.02.03, Czas: 09:05:07", "drugi", "-----"});
  EXPECT_EQ(Shown(), both) << "entries added since are shown";

  // Typing into the viewer and then closing it with BitBtn1 must leave logi.txt holding exactly
  // the two entries.
  FLogi->RichEdit1->SetText("wpisane przez użytkownika");
  ui.modalActions.push_back([](TForm&) { FLogi->BitBtn1->Click(); });
  FLogi->ShowModal();
  EXPECT_FALSE(FLogi->Modal());
  std::vector<std::string> log;
  ReadAllLines(Data("logi.txt"), log);
  EXPECT_EQ(log, both) << "the viewer only reads";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SmallFormsTest, AboutBoxAndWaitFormShowTheirOwnPictures) {
  EXPECT_EQ(FOProgramie->Caption(), "O programie");
  EXPECT_EQ(FOProgramie->Image1->Picture().size(), QSize(33, 33));
  EXPECT_EQ(FOProgramie->Image1->Left(), 275);
  const auto* name = dynamic_cast<TLabel*>(FOProgramie->FindComponent("WersjaLabel"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->Caption(), "wersja 1.0.2");
  ui.modalActions.push_back([](TForm&) { FOProgramie->ZamknijButton->Click(); });
  FGlowna->Oprogramie1Click(nullptr);
  EXPECT_EQ(ui.modalForms, std::vector<std::string>{"FOProgramie"});
  EXPECT_EQ(FOProgramie->ModalResult(), mrCancel);

  EXPECT_EQ(FWait->Image1->Picture().size(), QSize(193, 49));
  // Start-up alone never makes the wait form visible.
  EXPECT_FALSE(FWait->Visible()) << "nothing shows it";
}
