// The update: the check of the maker's server for a newer version (silent at start-up, or asked
// for from the menu) and the update window that downloads the new setup program and starts it.
// The network work runs on worker threads; everything the user sees happens on the GUI thread.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/Version.h"
#include "platform/Forms.h"
#include "platform/Gauge.h"
#include "platform/Internet.h"
#include "platform/StdCtrls.h"
#include "platform/Trust.h"

// What the update's requests may take: a setup program of at most 256 MiB, and a transfer that
// moves at least 1 kB/s over any 30 s. Read on the GUI thread as each request starts; tests
// shorten the window.
struct LimityPobierania {
  long long iMaksRozmiar = 256LL * 1024 * 1024;
  long long iMinBajtowNaSekunde = 1024;
  std::chrono::milliseconds okno{30000};
};
LimityPobierania& LimityAktualizacji();
// The limits of one request as the program makes it; the size cap binds the setup program only
// (the version record is read up to its 12 bytes).
platform::HttpLimits LimityZapytania(bool bInstalator);

class TFAktualizacja : public platform::TForm {
 public:
  explicit TFAktualizacja(platform::TComponent* owner);
  // Stops a download under way and waits for its worker, so that no partial file stays behind.
  ~TFAktualizacja() override;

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

  // Whether a download is under way (closing the window stops it).
  bool bPobieranie() const { return bPobieranie_; }
  // Whether the downloaded file's signature is being checked (the window stays open meanwhile).
  bool bSprawdzanie() const { return bSprawdzanie_; }
  // Number of the current download; messages of an earlier one are dropped.
  int iPobranie() const { return iPobranie_; }
  // Lives as long as the window; work the workers hand to the GUI thread is dropped after it.
  std::weak_ptr<void> Odbiorca() const { return odbiorca_; }
  // The download worker's outcome arrived.
  void vFunKoniecPobierania(bool bSukces);
  // The signature check's worker ended: the setup program was started, or why not.
  void vFunKoniecSprawdzania(bool bUruchomiony, bool bCzytany, platform::TrustResult werdykt, int iKodBledu);

 private:
  std::shared_ptr<int> odbiorca_ = std::make_shared<int>(0);
  // Stops the current download, or keeps the checked file from starting once the program ends.
  std::shared_ptr<platform::HttpStop> zatrzymanie_;
  bool bPobieranie_ = false;
  bool bSprawdzanie_ = false;
  int iPobranie_ = 0;
};

extern TFAktualizacja* FAktualizacja;

// Starts a check on a worker thread of its own (GUI thread; silent at start-up, interactive from
// the menu) and returns at once.
void vFunRozpocznijSprawdzanieAktualizacji(bool bCicho);
// The check worker: fetches the version record from `strAdres` and hands the outcome to the GUI
// thread, where the dialogue runs. A redirect is followed (http and https only, at most five).
void vFunSprawdzAktualizacje(bool bCicho, std::string strAdres, std::weak_ptr<void> odbiorca,
                             platform::HttpLimits limity = LimityZapytania(false));
// The dialogue on the check's outcome (GUI thread).
void vFunWynikSprawdzania(bool bCicho, bool bPobrano, const Wersja& serwer);
// The download worker: fetches the setup program into `strSciezka`, handing progress, status texts
// and its outcome to the update window. A download that fails, is stopped or goes past `limity`
// leaves no file behind.
void vFunPobierzAktualizacje(std::string strAdres, std::string strSciezka, int iPobranie, std::weak_ptr<void> odbiorca,
                             platform::HttpLimits limity);
