// A margin-sets file of any content: the list loads, every set loads, the nudge buttons, editing
// and deleting a set never crash, and an edited set is stored whole.
#include <exception>
#include <string>

#include "FuzzProgram.h"
#include "dialogs/Drukowanie.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptedUi& ui = fuzz::Program();
  const std::string path = fuzz::DataPath("marginesy.set");
  fuzz::PutFile(path, fuzz::Bytes(data, size));
  TFDrukuj& dialog = *FDrukuj;
  if (!dialog.bFunWczytajListeUstawienMarginesow()) return 0;
  const int count = dialog.MarginesyComboBox->Items().Count();
  for (int i = 0; i < count && i < 8; ++i) {
    dialog.MarginesyComboBox->SetItemIndex(i);
    dialog.MarginesyComboBoxChange(dialog.MarginesyComboBox);
    for (auto nudge : {&TFDrukuj::SpeedButton1Click, &TFDrukuj::SpeedButton2Click, &TFDrukuj::SpeedButton9Click,
                       &TFDrukuj::SpeedButton12Click, &TFDrukuj::SpeedButton14Click}) {
      try {
        (dialog.*nudge)(nullptr);
      } catch (const std::exception&) {
        // A value that is no whole number: the conversion error the program shows.
      }
    }
  }
  if (count == 0) return 0;
  dialog.MarginesyComboBox->SetItemIndex(count - 1);
  const std::string name = dialog.MarginesyComboBox->Text();
  dialog.BitBtn1Click(nullptr);
  std::vector<std::string> lines;
  platform::ReadAllLines(path, lines);
  if (lines.empty() || lines.back().rfind("<" + name + ">", 0) != 0) fuzz::Broken("edited set not at the end");
  ui.inputs.push_back(std::string("nowy"));
  dialog.ZapiszButtonClick(nullptr);
  dialog.BitBtn2Click(nullptr);
  return 0;
}
