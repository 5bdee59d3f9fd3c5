#include "app/AktualizacjaUnit.h"

TFAktualizacja* FAktualizacja = nullptr;

TFAktualizacja::TFAktualizacja(platform::TComponent* owner) : TForm(owner, "FAktualizacja") { SetCaption("Aktualizacja"); }
