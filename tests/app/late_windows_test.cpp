// The windows that make their boxes and labels when first shown (those over blank pages, the pupil
// form, the calibration and print dialogs): filled while still without them, they show then
// exactly what windows made at the start show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "WidgetLayout.h"
#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "dialogs/Drukowanie.h"
#include "dialogs/Kalibracja.h"
#include "documents/DocumentType.h"
#include "platform/Controls.h"
#include "platform/Forms.h"

using namespace platform;

namespace {

class LateWindowsTest : public AppFixture {
 protected:
  // Each window that makes its widgets late, filled as a session fills it, as the user sees it.
  std::vector<std::vector<std::string>> Windows() {
    FGlowna->vFunInicjalizujProgram();
    // The pupil form as a pupil's load fills it.
    FDaneUcznia->Nazwisko_DATA_EDIT->SetText("Nowak");
    FDaneUcznia->Plec_DATA_COMBOBOX->SetText("mężczyzna");
    FDaneUcznia->UrodzonyMiasto_DATA_COMBOBOX->SetText("Bielsko-Biała");
    std::vector<TForm*> forms = {FDaneSzkoly, FDaneUcznia, FKalibracja, FDrukuj};
    for (const documents::DocumentType& type : documents::DocumentTypes()) {
      TDocumentForm* form = FormaDokumentu(type);
      form->vFunWypelnijDanymiTestowymi();
      form->vFunWczytajSzablonDanychSzkoly();
      forms.push_back(form);
    }
    std::vector<std::vector<std::string>> windows;
    for (TForm* form : forms) {
      form->Show();
      QApplication::processEvents();
      std::vector<std::string> window = {form->Name()};
      QWidget* focused = QApplication::focusWidget();
      window.push_back("focus " + (focused ? focused->objectName().toStdString() : std::string()));
      // What is drawn, without a blinking cursor, on every page as the user leafs through them.
      if (focused) focused->clearFocus();
      const auto picture = [&] {
        const QImage image = form->Widget()->grab().toImage();
        window.push_back("picture " + QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                                               QCryptographicHash::Md5)
                                          .toHex()
                                          .toStdString());
      };
      picture();
      for (QTabWidget* tabs : form->Widget()->findChildren<QTabWidget*>()) {
        for (int page = tabs->count() - 1; page >= 0; --page) {
          tabs->setCurrentIndex(page);
          QApplication::processEvents();
          picture();
        }
      }
      const auto layout = WidgetLayout(form->Widget());
      window.insert(window.end(), layout.begin(), layout.end());
      windows.push_back(window);
      form->Hide();
    }
    return windows;
  }
};

}  // namespace

TEST_F(LateWindowsTest, EachShowsWhatItWouldHadItsWidgetsBeenMadeAtTheStart) {
  int late = 0;
  for (const documents::DocumentType& type : documents::DocumentTypes()) {
    TDocumentForm* form = FormaDokumentu(type);
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* control = dynamic_cast<TControl*>(form->Components(i)); control && !control->HasWidget()) ++late;
  }
  EXPECT_GT(late, 1000) << "the document windows' boxes and labels wait for their first showing";
  const auto made = Windows();

  app.reset();
  SetLateWidgetsForTesting(false);
  app = std::make_unique<TApplication>();
  app->Title = "Norwel - Wendolia";
  vFunUtworzFormularze();
  const auto reference = Windows();
  SetLateWidgetsForTesting(true);

  ASSERT_EQ(made.size(), reference.size());
  for (size_t w = 0; w < made.size(); ++w) {
    ASSERT_EQ(made[w].size(), reference[w].size()) << made[w][0];
    for (size_t i = 0; i < made[w].size(); ++i) EXPECT_EQ(made[w][i], reference[w][i]) << made[w][0] << " line " << i;
  }
}

TEST_F(LateWindowsTest, ClicksOnThePupilTreeMakeNoWidgetOfTheWindowsThatWait) {
  FGlowna->vFunInicjalizujProgram();
  const auto waiting = [] {
    int n = 0;
    for (TForm* form : std::vector<TForm*>{FDaneUcznia, FDaneSzkoly, FKalibracja, FDrukuj}) {
      for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(form->Components(i)); c && !c->HasWidget()) ++n;
    }
    for (const documents::DocumentType& type : documents::DocumentTypes()) {
      TDocumentForm* form = FormaDokumentu(type);
      for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(form->Components(i)); c && !c->HasWidget()) ++n;
    }
    return n;
  };
  const int before = waiting();
  WriteBytes(folders.Root() + "/szkola.wdl",
             "<DANE SWIADECTW DLA: Nowak Jan>\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t\t<Imie_DATA_EDIT>Jan\r\n"
             "\t</DANE UCZNIA WENDOLIA>\r\n</KONIEC DANYCH SWIADECTW>\r\n");
  ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(folders.Root() + "/szkola.wdl"));
  TTreeNode* pupil = FGlowna->TreeView->Root(0);
  ASSERT_EQ(pupil->Count(), 16);
  // Every document loaded and drawn: the forms are filled and read through their controls alone.
  for (int d = 0; d < pupil->Count(); ++d) FGlowna->TreeView->ClickNode(pupil->Item(d));
  EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), "Jan");
  EXPECT_EQ(waiting(), before);
  EXPECT_GT(before, 1000);
}
