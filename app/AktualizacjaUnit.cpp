#include "app/AktualizacjaUnit.h"

#include <algorithm>
#include <functional>
#include <mutex>

#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"
#include "app/Version.h"
#include "platform/BinaryFile.h"
#include "platform/Files.h"
#include "platform/Internet.h"
#include "platform/Process.h"
#include "platform/Threads.h"
#include "platform/Trust.h"

using namespace platform;

TFAktualizacja* FAktualizacja = nullptr;

namespace {

const char* const kKluczSerwera = "<SERWER AKTUALIZACJI>";
// The maker's server when the settings name none (the same host as the maker's web pages).
const char* const kDomyslnySerwer = "http://norwel.example";
const char* const kSciezkaWersji = "/norwel/wendolia/program/wendolia_wersja.bin";
const char* const kSciezkaInstalatora = "/norwel/wendolia/program/wdlsetup.exe";
const char* const kAgent = "UPDATE CHECK";
// The publisher's public key lies in the program folder, which only the installation writes.
const char* const kKluczWydawcy = "/klucz_wydawcy.pem";

const char* const kBladPolaczenia = "Błąd połączenia...";
const char* const kBladCzytania = "Błąd podczas próby czytania pliku...";
const char* const kBladZapisu = "Błąd zapisu do pliku";
const char* const kPobieranie = "Pobieranie nowej wersji programu";
const char* const kNieUruchomiony = "\nProgram instalacyjny nie został uruchomiony.";

std::string strFunAdresSerwera() {
  std::string adres = FGlowna->Funkcje->strFunWczytajDanaZPlikuUstawien(kKluczSerwera);
  if (adres.empty()) adres = kDomyslnySerwer;
  while (!adres.empty() && adres.back() == '/') adres.pop_back();
  return adres;
}

bool bOdpowiedz2xx(int status) { return status >= 200 && status <= 299; }

// A question about a newer version is open; another check's outcome does not ask again meanwhile.
bool g_bPytanie = false;

// Held by the worker that downloads or checks the setup program, for its whole run: a download
// stopped by closing the window removes its partial file before the next one deletes and creates
// the file anew, and no check reads a file that a download writes.
std::mutex g_mPlikInstalatora;

}  // namespace

LimityPobierania& LimityAktualizacji() {
  static LimityPobierania limity;
  return limity;
}

HttpLimits LimityZapytania(bool bInstalator) {
  const LimityPobierania& l = LimityAktualizacji();
  HttpLimits limity;
  limity.maxBody = bInstalator ? l.iMaksRozmiar : -1;
  limity.floorBytesPerSecond = l.iMinBajtowNaSekunde;
  limity.floorWindow = l.okno;
  return limity;
}

// ---- The check

void vFunRozpocznijSprawdzanieAktualizacji(bool bCicho) {
  // The address is read here: the worker touches no setting.
  const std::string adres = strFunAdresSerwera() + kSciezkaWersji;
  std::weak_ptr<void> odbiorca = FAktualizacja->Odbiorca();
  const HttpLimits limity = LimityZapytania(false);
  StartThread([bCicho, adres, odbiorca, limity] { vFunSprawdzAktualizacje(bCicho, adres, odbiorca, limity); });
}

void vFunSprawdzAktualizacje(bool bCicho, std::string strAdres, std::weak_ptr<void> odbiorca, HttpLimits limity) {
  std::string rekord;
  int status = 0;
  HttpHandlers h;
  h.onHeaders = [&status](int s, long long) {
    status = s;
    return bOdpowiedz2xx(s);
  };
  h.onData = [&rekord](const char* data, size_t size) {
    rekord.append(data, std::min(size, 12 - rekord.size()));
    return rekord.size() < 12;
  };
  const HttpOutcome wynik = HttpGet(strAdres, kAgent, h, limity);
  // Fetched: a success answer that arrived whole, or whose 12 bytes are in.
  const bool pobrano = bOdpowiedz2xx(status) && (wynik.result == HttpResult::Complete ||
                                                 (wynik.result == HttpResult::Stopped && rekord.size() == 12));
  const Wersja wersja = WersjaZRekordu(pobrano ? rekord : std::string());
  PostToGui(odbiorca, [bCicho, pobrano, wersja] { vFunWynikSprawdzania(bCicho, pobrano, wersja); });
}

void vFunWynikSprawdzania(bool bCicho, bool bPobrano, const Wersja& serwer) {
  // An update under way already: this outcome changes nothing.
  if (g_bPytanie || FAktualizacja->Modal() || FGlowna->AktualizacjaTimer->Enabled()) return;
  if (!bPobrano) {
    if (!bCicho) Ui().MessageBox("Błąd podczas próby połączenia z internetem", "Aktualizacja", MB_ICONWARNING);
    return;
  }
  const Wersja program = WersjaProgramu();
  const std::string wersje = "Aktualna wersja programu to: " + strFunWersja(program) + "\n" +
                             "Wersja dostępna na serwerze to: " + strFunWersja(serwer) + "\n\n";
  if (!bFunNowszaWersja(serwer, program)) {
    if (!bCicho) Ui().MessageBox(wersje + "Brak nowej wersji do pobrania.", "", MB_OK);
    return;
  }
  g_bPytanie = true;
  const int odpowiedz =
      Ui().MessageBox(wersje + "Czy chcesz pobrać nową wersje programu ?", "Nowa wersja", MB_YESNO | MB_ICONQUESTION);
  g_bPytanie = false;
  if (odpowiedz != IDYES) return;
  FAktualizacja->AWersjaLabel->SetCaption(strFunWersja(program));
  FAktualizacja->NWersjaLabel->SetCaption(strFunWersja(serwer));
  if (FGlowna->bZmiany) {
    Ui().MessageBox(
        "Przed aktualizacją programu zapisz dane\a a następnie uruchom aktualizację.\nPomoc->Sprawdź czy jest nowa "
        "wersja",
        "Zapisz dane", MB_OK);
    return;
  }
  FGlowna->AktualizacjaTimer->SetEnabled(true);
}

// ---- The update window

TFAktualizacja::TFAktualizacja(TComponent* owner) : TForm(owner, "FAktualizacja") {
  SetDialog("Aktualizacja", 402, 118);
  SetWithoutBorderIcons();
  Label1 = new TLabel(this, this, "Label1", "Aktualna wersja:");
  Label1->SetBounds(8, 8, 110, 13);
  AWersjaLabel = new TLabel(this, this, "AWersjaLabel", "1.0.0");
  AWersjaLabel->SetBounds(120, 8, 120, 13);
  Label2 = new TLabel(this, this, "Label2", "Nowa wersja:");
  Label2->SetBounds(8, 26, 110, 13);
  NWersjaLabel = new TLabel(this, this, "NWersjaLabel", "2.0.0");
  NWersjaLabel->SetBounds(120, 26, 120, 13);
  Label3 = new TLabel(this, this, "Label3", "Postęp pobierania:");
  Label3->SetBounds(8, 46, 150, 13);
  Postep = new TCGauge(this, this, "Postep");
  Postep->SetBounds(8, 62, 386, 18);
  StatusLabel = new TLabel(this, this, "StatusLabel", "Status");
  StatusLabel->SetBounds(8, 90, 300, 13);
  ZamknijButton = new TButton(this, this, "ZamknijButton", "Zamknij");
  ZamknijButton->SetBounds(319, 85, 75, 25);
  ZamknijButton->SetEnabled(false);
  ZamknijButton->OnClick = [this](TObject* s) { ZamknijButtonClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TFAktualizacja::~TFAktualizacja() {
  if (zatrzymanie_) zatrzymanie_->Stop();
  const std::lock_guard czekaj(g_mPlikInstalatora);
}

void TFAktualizacja::FormShow(TObject*) {
  ZamknijButton->SetEnabled(false);
  ZamknijButton->SetCaption("Zamknij");
  strSciezkaPliku = FGlowna->Funkcje->strFunSciezkaGlownegoKatalogu() + "/aktualizacja/nowy.exe";
  bPobrano = false;
  bPobieranie_ = true;
  const int numer = ++iPobranie_;
  const std::string adres = strFunAdresSerwera() + kSciezkaInstalatora;
  const std::string sciezka = strSciezkaPliku;
  std::weak_ptr<void> odbiorca = odbiorca_;
  zatrzymanie_ = std::make_shared<HttpStop>();
  HttpLimits limity = LimityZapytania(true);
  limity.stop = zatrzymanie_;
  StartThread(
      [adres, sciezka, numer, odbiorca, limity] { vFunPobierzAktualizacje(adres, sciezka, numer, odbiorca, limity); });
}

void TFAktualizacja::FormClose(TObject*, TCloseAction& Action) {
  // The check reads the file once and is soon over; closing meanwhile could leave a started
  // setup program beside a program that goes on.
  if (bSprawdzanie_) {
    Action = TCloseAction::caNone;
    return;
  }
  // Closing stops a download: its worker removes the partial file, and what it still sends is
  // dropped.
  if (bPobieranie_) {
    zatrzymanie_->Stop();
    bPobieranie_ = false;
    bPobrano = false;
    ++iPobranie_;
    ZamknijButton->SetEnabled(true);
  }
}

void TFAktualizacja::vFunKoniecPobierania(bool bSukces) {
  bPobieranie_ = false;
  bPobrano = bSukces;
  ZamknijButton->SetEnabled(true);
  if (bSukces) ZamknijButton->SetCaption("Uruchom");
}

void TFAktualizacja::ZamknijButtonClick(TObject*) {
  if (!bPobrano) {
    Close();
    return;
  }
  if (bSprawdzanie_) return;
  classFunkcje& funkcje = *FGlowna->Funkcje;
  const std::string sciezkaKlucza = funkcje.strFunSciezkaKataloguProgramu() + kKluczWydawcy;
  std::string klucz;
  if (!ReadFileBytes(sciezkaKlucza, klucz)) {
    funkcje.vFunZglosBlad("Brak klucza wydawcy programu, którym sprawdzany jest podpis pobranego pliku:\n" +
                              sciezkaKlucza + "\nKod błędu: " + KodBledu() + kNieUruchomiony,
                          "Aktualizacja", MB_ICONSTOP);
    Close();
    return;
  }
  // Reading and checking a large file takes a while: a worker does it, the window stays
  // responsive, and the button waits for the verdict.
  bSprawdzanie_ = true;
  ZamknijButton->SetEnabled(false);
  const std::string sciezka = strSciezkaPliku;
  const std::shared_ptr<HttpStop> zatrzymanie = zatrzymanie_;
  std::weak_ptr<void> odbiorca = odbiorca_;
  StartThread([sciezka, klucz, zatrzymanie, odbiorca] {
    const std::lock_guard plik(g_mPlikInstalatora);
    bool sprawdzony = false;
    bool czytany = false;
    TrustResult werdykt = TrustResult::Unsigned;
    // Once the program has ended (its window destroyed), nothing is started any more.
    const bool uruchomiony = StartCheckedProgram(
        sciezka, {},
        [&](const std::string& bajty) {
          czytany = true;
          werdykt = CheckSignedFile(bajty, klucz);
          return werdykt == TrustResult::Trusted && !(zatrzymanie && zatrzymanie->Stopped());
        },
        sprawdzony);
    const int kod = LastError();
    // A file that is not the publisher's is of no use to anyone: it goes at once.
    if (czytany && (werdykt == TrustResult::Unsigned || werdykt == TrustResult::BadSignature)) DeleteFile(sciezka);
    PostToGui(odbiorca, [uruchomiony, czytany, werdykt, kod] {
      if (FAktualizacja) FAktualizacja->vFunKoniecSprawdzania(uruchomiony, czytany, werdykt, kod);
    });
  });
}

void TFAktualizacja::vFunKoniecSprawdzania(bool bUruchomiony, bool bCzytany, TrustResult werdykt, int iKodBledu) {
  bSprawdzanie_ = false;
  ZamknijButton->SetEnabled(true);
  if (bUruchomiony) {
    FGlowna->bZamknijProgram = true;
    Close();
    return;
  }
  SetLastError(iKodBledu);
  const auto odmowa = [&](const std::string& tekst) {
    FGlowna->Funkcje->vFunZglosBlad(tekst + kNieUruchomiony, "Aktualizacja", MB_ICONSTOP);
    Close();
  };
  if (!bCzytany) {
    odmowa("Błąd podczas próby odczytu pobranego pliku:\n" + strSciezkaPliku + "\nKod błędu: " + KodBledu());
  } else if (werdykt == TrustResult::Unsigned) {
    odmowa("Pobrany plik nie jest podpisany przez wydawcę programu:\n" + strSciezkaPliku);
  } else if (werdykt == TrustResult::BadSignature) {
    odmowa(
        "Podpis pobranego pliku jest nieprawidłowy albo nie pochodzi od wydawcy programu.\nPlik mógł zostać "
        "uszkodzony lub podmieniony:\n" +
        strSciezkaPliku);
  } else if (werdykt == TrustResult::BadKey) {
    odmowa("Klucz wydawcy programu jest uszkodzony:\n" + FGlowna->Funkcje->strFunSciezkaKataloguProgramu() +
           kKluczWydawcy);
  } else {
    odmowa("Błąd podczas próby uruchomienia programu instalacyjnego:\n" + strSciezkaPliku +
           "\nKod błędu: " + KodBledu());
  }
}

// ---- The download worker

void vFunPobierzAktualizacje(std::string strAdres, std::string strSciezka, int iPobranie, std::weak_ptr<void> odbiorca,
                             HttpLimits limity) {
  const std::lock_guard kolejka(g_mPlikInstalatora);
  // Every message goes to the window in the order sent, and only to the download that sent it.
  const auto wyslij = [&](std::function<void(TFAktualizacja&)> zmiana) {
    PostToGui(odbiorca, [iPobranie, zmiana = std::move(zmiana)] {
      if (FAktualizacja && FAktualizacja->iPobranie() == iPobranie) zmiana(*FAktualizacja);
    });
  };
  const auto status = [&](const std::string& tekst) {
    wyslij([tekst](TFAktualizacja& okno) { okno.StatusLabel->SetCaption(tekst); });
  };

  TBinaryWriter plik;
  std::string blad;  // status of a failure found while the answer arrives
  HttpHandlers h;
  h.onHeaders = [&](int kod, long long dlugosc) {
    if (!bOdpowiedz2xx(kod)) {
      blad = kBladPolaczenia;
      return false;
    }
    if (dlugosc < 0) {
      blad = kBladCzytania;
      return false;
    }
    wyslij([dlugosc](TFAktualizacja& okno) {
      okno.Postep->SetMinValue(0);
      okno.Postep->SetMaxValue(dlugosc);
      okno.Postep->SetProgress(0);
    });
    if (PathExists(strSciezka)) DeleteFile(strSciezka);
    if (!plik.Create(strSciezka)) {
      blad = kBladZapisu;
      return false;
    }
    status(kPobieranie);
    return true;
  };
  h.onData = [&](const char* dane, size_t ile) {
    if (!plik.Write(dane, ile)) {
      blad = kBladZapisu;
      return false;
    }
    wyslij([ile](TFAktualizacja& okno) { okno.Postep->AddProgress(static_cast<long long>(ile)); });
    return true;
  };
  const HttpOutcome wynik = HttpGet(strAdres, kAgent, h, limity);

  // Stopped by closing the window: nobody waits for a status any more.
  const bool zatrzymany = blad.empty() && wynik.result == HttpResult::Stopped;
  if (blad.empty() && wynik.result == HttpResult::TooLarge)
    // Too large already by its announced length: the length is what could not be taken.
    blad = wynik.contentLength > limity.maxBody ? kBladCzytania : kBladPolaczenia;
  if (blad.empty() && wynik.result != HttpResult::Complete) blad = kBladPolaczenia;
  // A transfer that broke off is no setup program.
  if (blad.empty() && wynik.received != wynik.contentLength) blad = kBladPolaczenia;
  const bool otwarty = plik.IsOpen();
  if (otwarty && !plik.Close() && blad.empty()) blad = kBladZapisu;
  if (!blad.empty() && otwarty) DeleteFile(strSciezka);
  if (zatrzymany) return;
  if (!blad.empty()) status(blad);
  const bool sukces = blad.empty();
  wyslij([sukces](TFAktualizacja& okno) { okno.vFunKoniecPobierania(sukces); });
}
