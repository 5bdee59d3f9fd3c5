/*
 * Creates the calibration form, titled "Formatowanie", with its object list as a drop-down list.
 */
#include "layout/Kalibracja.h"

TFKalibracja* FKalibracja = nullptr;

TFKalibracja::TFKalibracja(platform::TComponent* owner) : TForm(owner, "FKalibracja") {
  SetCaption("Formatowanie");
  VariableComboBox = new platform::TComboBox(this, this, "VariableComboBox", platform::TComboBoxStyle::csDropDownList);
}
