// The print dialog: printer choice, duplex, the named margin sets that place the two pages on the
// paper, and the print itself.
#pragma once

#include <string>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

// An edge in millimetres from the paper's edge as a printer-canvas coordinate: the fraction is
// cut off before the printable area's offset is subtracted.
int iFunMilimetryNaPiksele(int iMilimetry, int iPikseliNaCal, int iPrzesuniecie);

class TFDrukuj : public platform::TForm {
 public:
  explicit TFDrukuj(platform::TComponent* owner);

  // Pages of the document to print; the caller sets it before every showing.
  int iLiczbaStron = 0;

  platform::TLabel* Label1;
  platform::TComboBox* DrukarkiComboBox;
  platform::TCheckBox* DuplexCheck;
  platform::TLabel* Label3;
  platform::TComboBox* MarginesyComboBox;
  platform::TBitBtn* ZapiszButton;
  platform::TBitBtn* BitBtn1;
  platform::TBitBtn* BitBtn2;
  platform::TButton* ResetButton;
  platform::TGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
  platform::TEdit *Strona1LewyEdit, *Strona1PrawyEdit, *Strona1GornyEdit, *Strona1DolnyEdit;
  platform::TEdit *Strona2LewyEdit, *Strona2PrawyEdit, *Strona2GornyEdit, *Strona2DolnyEdit;
  platform::TLabel *Label2, *Label4, *Label5, *Label6;
  platform::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
      *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13,
      *SpeedButton14, *SpeedButton15, *SpeedButton16;
  platform::TBitBtn* PomocButton;
  platform::TBitBtn* DrukujButton;
  platform::TBitBtn* AnulujButton;

  void FormShow(platform::TObject* Sender);
  void DrukarkiComboBoxChange(platform::TObject* Sender);
  void vFunUstawDrukarke();
  void DrukujButtonClick(platform::TObject* Sender);
  void AnulujButtonClick(platform::TObject* Sender);
  void PomocButtonClick(platform::TObject* Sender);

  // Margin sets.
  int iFunSprawdzCzyIstnieje(std::string strKlucz);
  bool bFunWczytajListeUstawienMarginesow();
  bool bFunWczytajWybraneMarginesy(std::string strKlucz);
  bool bFunSkasujWpis(std::string strNazwa);
  bool bFunZapiszUstawieniaMarginesow(std::string strNazwa);
  void MarginesyComboBoxChange(platform::TObject* Sender);
  void ZapiszButtonClick(platform::TObject* Sender);
  void BitBtn1Click(platform::TObject* Sender);
  void BitBtn2Click(platform::TObject* Sender);
  void ResetButtonClick(platform::TObject* Sender);

  // The nudge buttons: each moves two edges of one page by a millimetre.
  void SpeedButton1Click(platform::TObject* Sender);
  void SpeedButton2Click(platform::TObject* Sender);
  void SpeedButton3Click(platform::TObject* Sender);
  void SpeedButton4Click(platform::TObject* Sender);
  void SpeedButton5Click(platform::TObject* Sender);
  void SpeedButton6Click(platform::TObject* Sender);
  void SpeedButton7Click(platform::TObject* Sender);
  void SpeedButton8Click(platform::TObject* Sender);
  void SpeedButton9Click(platform::TObject* Sender);
  void SpeedButton10Click(platform::TObject* Sender);
  void SpeedButton11Click(platform::TObject* Sender);
  void SpeedButton12Click(platform::TObject* Sender);
  void SpeedButton13Click(platform::TObject* Sender);
  void SpeedButton14Click(platform::TObject* Sender);
  void SpeedButton15Click(platform::TObject* Sender);
  void SpeedButton16Click(platform::TObject* Sender);

 private:
  // Writes the sets anew without the lines of the set and, when given, with a new line at the end;
  // marginesy.bak gets the file without the set. False after the report; the file is then whole.
  bool bFunPrzepiszMarginesy(const std::string& strNazwa, const std::string* strNowaLinia);
  // The line of a set: its name and the eight edits' texts.
  std::string strFunLiniaMarginesow(const std::string& strNazwa) const;
  void vFunZbudujOkno();
  // The eight edits in file order: page 1 left, right, top, bottom, then page 2 the same.
  platform::TEdit* Krawedz(int iIndeks) const;
  void vFunPrzesun(int iPrzycisk);
  std::string strFunSciezkaMarginesow();
};

extern TFDrukuj* FDrukuj;
