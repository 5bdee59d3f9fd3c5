// The certificate form design: one window laid over the two scanned blank pages, with its controls
// and labels made from a layout table. Every certificate form is this design with its own table
// and member row.
#pragma once

#include <string>

#include "platform/ComCtrls.h"
#include "documents/DocumentForm.h"
#include "platform/ExtCtrls.h"
#include "documents/LayoutTable.h"
#include "platform/StdCtrls.h"

// What tells one certificate form from another.
struct CertificateMembers {
  const char* caption;              // window caption
  const char* sectionTag;           // tag of its section in the pupil record; "" for none
  bool firstClassGradeOrder;        // grade lists end "zwolniony", "zwolniona"
  bool pageControlFirstInTabOrder;  // else the bottom panel comes first
  const char* calibrationFile;      // in the data folder's "kalibracja" folder
  const char* previewPage1;         // preview backgrounds in the data folder's "grafika" folder
  const char* previewPage2;
  const char* scanPage1;            // blank-page pictures in the program folder
  const char* scanPage2;
};

class TCertificateForm : public TDocumentForm {
 public:
  TCertificateForm(platform::TComponent* owner, std::string name, const layout_table::Table& table,
                   const CertificateMembers& members);

  platform::TPanel* Panel1;
  platform::TButton* LoadSchoolDataButton;
  platform::TButton* OKButton;
  platform::TButton* CancelButton;
  platform::TPageControl* PageControl1;
  platform::TTabSheet *TabSheet1, *TabSheet2;
  platform::TScrollBox *ScrollBox1, *ScrollBox2;
  platform::TImage *ImageSide1, *ImageSide2;

  void FormShow(platform::TObject* Sender);
  void OKButtonClick(platform::TObject* Sender);
  void CancelButtonClick(platform::TObject* Sender);
  void LoadSchoolDataButtonClick(platform::TObject* Sender);

  void vFunWyczyscFormularz() override;
  void vFunRysujSwiadectwo(bool bDrukuj);
  void vFunRysujDokument(bool bDrukuj) override { vFunRysujSwiadectwo(bDrukuj); }
  void vFunZapiszDoPliku(platform::TextWriter& out) override;
  void vFunWczytajZPliku(platform::TextReader& in) override;
  // Fills the name, birth date and place, PESEL, number and gender endings from the pupil form.
  void vFunWypelnijDaneOsobowe() override;

  const CertificateMembers& Members() const { return members_; }
  // The stored control of that name (edit or grade box), or nullptr.
  platform::TControl* StoredControl(const std::string& name) const;

 private:
  void vFunZbudujOkno(const layout_table::Table& table);
  CertificateMembers members_;
};

// The name parts that make a control stored, cleared and drawn.
extern const std::initializer_list<const char*> kStoredKinds;
