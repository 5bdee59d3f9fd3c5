// Open and the pupil-record store over any data file: existence, load, replace and delete never crash,
// a replaced pupil is found afterwards, and a delete takes every record of its key at once.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FuzzProgram.h"
#include "app/DaneUczniaUnit.h"
#include "app/GlownaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Program();
  const std::string_view bytes = fuzz::Bytes(data, size);
  // The bytes are a data file the user opens: the working copy is its exact copy, and the pupil
  // list learnt on the way is the one a plain pass over the copy gives.
  const std::string file = fuzz::DataPath("szkola.wdl");
  fuzz::PutFile(file, bytes);
  classWczytajZapiszDane& store = *FGlowna->WczytajZapiszDane;
  if (!FGlowna->bFunOtworzPlikSwiadectw(file)) fuzz::Broken("open failed");
  if (fuzz::GetFile(fuzz::DataPath("data_temp.tmp")) != bytes) fuzz::Broken("the working copy differs from the file");
  std::vector<std::string> learnt, read;
  store.bFunPobierzListeUczniow(learnt);
  const timespec later[2] = {{0, UTIME_OMIT}, {1, 0}};  // another time: the list is read again
  ::utimensat(AT_FDCWD, fuzz::DataPath("data_temp.tmp").c_str(), later, 0);
  store.bFunPobierzListeUczniow(read);
  if (learnt != read) fuzz::Broken("the list learnt while opening differs from a pass over the copy");

  // The key of the file's first header, as the tree would show it, and a fixed one.
  std::string key = "Nowak Jan";
  const std::string marker = "<DANE SWIADECTW DLA: ";
  if (const auto at = bytes.find(marker); at != std::string_view::npos) {
    const auto end = bytes.find('\n', at);
    std::string header(bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (!header.empty() && header.back() == '\r') header.pop_back();
    if (header.size() > marker.size()) key = platform::FromCp1250(header.substr(21, header.size() - 22));
  }

  store.bFunSprawdzCzyInstnieje(key);
  store.bFunWczytajUcznia(key);
  // Whatever the forms now hold is stored back under the pupil form's key.
  store.vFunZastapUcznia(key);
  const std::string replaced = FDaneUcznia->strKluczUcznia;
  if (!store.bFunSprawdzCzyInstnieje(replaced)) fuzz::Broken("replaced pupil not found");
  if (!store.bFunUsunUcznia(replaced)) fuzz::Broken("delete failed");
  // Every record of the key went at once: a second delete finds nothing more to take. (The
  // existence test may still see a line that only the lenient load would take.)
  const std::string once = fuzz::GetFile(fuzz::DataPath("data_temp.tmp"));
  if (!store.bFunUsunUcznia(replaced) || fuzz::GetFile(fuzz::DataPath("data_temp.tmp")) != once)
    fuzz::Broken("a second delete changed the file");
  return 0;
}
