// The calibration dialog: moves, resizes and restyles each printed object of a document type,
// writes every change into the type's calibration file at once and redraws the main window's
// preview with sample values and the chosen object framed.
#pragma once

#include <string>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TFKalibracja : public platform::TForm {
 public:
  explicit TFKalibracja(platform::TComponent* owner);

  // True: every object of the calibration file is offered; false: the variable fields only. The
  // main window sets it before each showing.
  bool bWszystkieObiekty = false;

  platform::TLabel *Label1, *Label2;
  platform::TComboBox* TypZuzevidaraComboBox;
  // The object list; its text is the name of the object framed in the preview.
  platform::TComboBox* VariableComboBox;
  platform::TGroupBox* GroupBox1;
  platform::TLabel *LabelX1, *LabelY1, *LabelX2, *LabelY2, *Label3, *Label4;
  platform::TEdit *X1Edit, *Y1Edit, *X2Edit, *Y2Edit;
  platform::TSpeedButton *LeftSpeedButton, *RightSpeedButton, *UpSpeedButton, *DownSpeedButton;
  platform::TGroupBox* GroupBox2;
  platform::TLabel *Label5, *Label6, *Label7;
  platform::TSpeedButton* UpFontSizeSpeedButton;
  platform::TEdit* FontSizeEdit;
  platform::TSpeedButton* DownFontSizeSpeedButton;
  platform::TComboBox* FontsNameComboBox;
  platform::TComboBox* AdjustmentComboBox;
  platform::TCheckBox *PogrubienieCheckBox, *KursywaCheckBox, *PodkreslenieCheckBox, *PrzekreslenieCheckBox;
  platform::TButton* PrzywrocUstawieniaButton;
  platform::TButton* SaveButton;
  platform::TButton* CloseButton;
  platform::TButton *ZastosujGrupa0Button, *ZastosujGrupa1Button, *ZastosujGrupa2Button, *ZastosujGrupa3Button;

  // The calibration file of a document type (0-7) in the data folder; "" for any other type.
  std::string strFunSciezkaPlikuKalibracji(int iTyp);
  // Draws the type's document into the preview (nothing for an unknown type).
  void vFunOdswiezPodglad(int iTyp);
  // Fills the object list from the current type's calibration file.
  void vFunWczytajZmienneKalibracji();
  // Fills the font list with the installed fonts.
  void vFunWczytajCzcionki();
  // Gives every entry of a group (0-3) of the current type the font, size, alignment and style the
  // dialog shows.
  void vFunZastosujGrupowo(int iGrupa);

  void FormShow(platform::TObject* Sender);
  void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
  void TypZuzevidaraComboBoxChange(platform::TObject* Sender);
  void VariableComboBoxChange(platform::TObject* Sender);
  void X1EditKeyDown(platform::TObject* Sender, uint16_t& Key, platform::TShiftState Shift);
  void LeftSpeedButtonClick(platform::TObject* Sender);
  void RightSpeedButtonClick(platform::TObject* Sender);
  void UpSpeedButtonClick(platform::TObject* Sender);
  void DownSpeedButtonClick(platform::TObject* Sender);
  void UpFontSizeSpeedButtonClick(platform::TObject* Sender);
  void DownFontSizeSpeedButtnClick(platform::TObject* Sender);
  void SaveButtonClick(platform::TObject* Sender);
  void CloseButtonClick(platform::TObject* Sender);
  void PrzywrocUstawieniaButtonClick(platform::TObject* Sender);
  void ZastosujGrupa0ButtonClick(platform::TObject* Sender);
  void ZastosujGrupa1ButtonClick(platform::TObject* Sender);
  void ZastosujGrupa2ButtonClick(platform::TObject* Sender);
  void ZastosujGrupa3ButtonClick(platform::TObject* Sender);

 private:
  void vFunZbudujOkno();
  // False, after saying why, when the font name cannot stand in a calibration entry.
  bool bFunCzcionkaDoZapisu();
  // Adds a change to one or two of the number boxes.
  void vFunZmien(platform::TEdit* Edit1, platform::TEdit* Edit2, int iZmiana);
};

extern TFKalibracja* FKalibracja;
