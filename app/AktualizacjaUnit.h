// The update: the check of the maker's server for a newer version (silent at start-up, or asked
// for from the menu) and the update window that downloads the new setup program and starts it.
// The network work runs on worker threads; everything the user sees happens on the GUI thread.
#pragma once

#include <memory>
#include <string>

#include "app/Version.h"
#include "platform/Forms.h"
#include "platform/Gauge.h"
#include "platform/StdCtrls.h"

class TFAktualizacja : public platform::TForm {
 public:
  explicit TFAktualizacja(platform::TComponent* owner);

  platform::TLabel* Label1;
  platform::TLabel* AWersjaLabel;
  platform::TLabel* Label2;
  platform::TLabel* NWersjaLabel;
  platform::TLabel* Label3;
  platform::TCGauge* Postep;
  platform::TLabel* StatusLabel;
  platform::TButton* ZamknijButton;

  // The last finished download and where it went.
  bool bPobrano = false;
  std::string strSciezkaPliku;

  void FormShow(platform::TObject* Sender);
  void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
  void ZamknijButtonClick(platform::TObject* Sender);

  // Whether a download is under way (the window cannot be closed meanwhile).
  bool bPobieranie() const { return bPobieranie_; }
  // Number of the current download; messages of an earlier one are dropped.
  int iPobranie() const { return iPobranie_; }
  // Lives as long as the window; work the workers hand to the GUI thread is dropped after it.
  std::weak_ptr<void> Odbiorca() const { return odbiorca_; }
  // The download worker's outcome arrived.
  void vFunKoniecPobierania(bool bSukces);

 private:
  std::shared_ptr<int> odbiorca_ = std::make_shared<int>(0);
  bool bPobieranie_ = false;
  int iPobranie_ = 0;
};

extern TFAktualizacja* FAktualizacja;

// Starts a check on a worker thread of its own (GUI thread; silent at start-up, interactive from
// the menu) and returns at once.
void vFunRozpocznijSprawdzanieAktualizacji(bool bCicho);
// The check worker: fetches the version record from `strAdres` and hands the outcome to the GUI
// thread, where the dialogue runs.
void vFunSprawdzAktualizacje(bool bCicho, std::string strAdres, std::weak_ptr<void> odbiorca);
// The dialogue on the check's outcome (GUI thread).
void vFunWynikSprawdzania(bool bCicho, bool bPobrano, const Wersja& serwer);
// The download worker: fetches the setup program into `strSciezka`, handing progress, status texts
// and its outcome to the update window.
void vFunPobierzAktualizacje(std::string strAdres, std::string strSciezka, int iPobranie, std::weak_ptr<void> odbiorca);
