// The school data template: school-wide values kept once in "dane_szkoly.set" and copied into a
// document by its load-template button.
#pragma once

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TFDaneSzkoly : public platform::TForm {
 public:
  explicit TFDaneSzkoly(platform::TComponent* owner);

  platform::TPanel* Panel1;
  platform::TButton* OKButton;
  platform::TButton* AnulujButton;
  platform::TPageControl* PageControl1;
  platform::TTabSheet *TabSheet1, *TabSheet2;
  platform::TScrollBox *ScrollBox1, *ScrollBox2;
  platform::TImage *Image1, *Image2;

  // The template's boxes, in component order (the order of the template file's lines).
  platform::TEdit* ZMIENNA_SzkolaWoj_DATA_EDIT;
  platform::TEdit* ZMIENNA_SzkolaMiasto_DATA_EDIT;
  platform::TEdit* ZMIENNA_RokSzkolny2_DATA_EDIT;
  platform::TEdit* ZMIENNA_RokSzkolny1_DATA_EDIT;
  platform::TEdit* ZMIENNA_PromocjaDoKlasy_DATA_EDIT;
  platform::TEdit* ZMIENNA_Miejscowosc_DATA_EDIT;
  platform::TEdit* ZMIENNA_MiejscowoscRok_DATA_EDIT;
  platform::TEdit* ZMIENNA_MiejscowoscDnia_DATA_EDIT;
  platform::TEdit* ZMIENNA_Klasa_DATA_EDIT;
  platform::TEdit* ZMIENNA_ImieSzkoly1_DATA_EDIT;
  platform::TEdit* ZMIENNA_Szkola2_DATA_EDIT;
  platform::TEdit* ZMIENNA_Szkola1_DATA_EDIT;
  platform::TEdit* ZMIENNA_Nadobowiazkowe3_DATA_EDIT;
  platform::TEdit* ZMIENNA_Nadobowiazkowe2_DATA_EDIT;
  platform::TEdit* ZMIENNA_Nadobowiazkowe1_DATA_EDIT;
  platform::TEdit* ZMIENNA_ObowiazkoweEdu3_DATA_EDIT;
  platform::TEdit* ZMIENNA_ObowiazkoweEdu2_DATA_EDIT;
  platform::TEdit* ZMIENNA_ObowiazkoweEdu1_DATA_EDIT;
  platform::TEdit* ZMIENNA_ImieSzkoly2_DATA_EDIT;
  platform::TEdit* ZMIENNA_SzkolaWE_DATA_EDIT;
  platform::TEdit* ZMIENNA_KierunekWydzial_DATA_EDIT;
  platform::TEdit* ZMIENNA_OLetnim_DATA_EDIT;
  platform::TEdit* ZMIENNA_ObowiazkoweEdu4_DATA_EDIT;
  platform::TEdit* ZMIENNA_ObowiazkoweEdu5_DATA_EDIT;
  platform::TEdit* ZMIENNA_ObowiazkoweEdu6_DATA_EDIT;
  platform::TEdit* ZMIENNA_Nadobowiazkowe4_DATA_EDIT;
  platform::TEdit* ZMIENNA_Nadobowiazkowe5_DATA_EDIT;

  platform::TEdit* ZMIENNA_NazwaSzkoly_DATA_EDIT;
  platform::TEdit* ZMIENNA_NazwaSzkoly1_DATA_EDIT;
  platform::TEdit* ZMIENNA_NazwaSzkoly2_DATA_EDIT;
  platform::TEdit* ZMIENNA_NazwaSzkoly3_DATA_EDIT;
  platform::TEdit* ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT;
  platform::TEdit* ZMIENNA_SzkolaNiepPodNr_DATA_EDIT;
  platform::TEdit* ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT;
  platform::TEdit* ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT;
  platform::TEdit* ZMIENNA_DecyzjaNr_DATA_EDIT;
  platform::TEdit* ZMIENNA_DecyzjaZDnia_DATA_EDIT;

  void FormShow(platform::TObject* Sender);
  void OKButtonClick(platform::TObject* Sender);
  void AnulujButtonClick(platform::TObject* Sender);
  // Empties every "_DATA_EDIT" box.
  void vFunWyczyscFormularz();
  // Writes the boxes to the template file, then closes the dialog.
  void vFunZapiszSzablonDanychSzkoly();
  // Empties the boxes and fills them from the template file.
  void vFunWczytajSzablonDanychSzkoly();
};

extern TFDaneSzkoly* FDaneSzkoly;
