// The record-sheet pages' sample texts for the calibration preview. The wording is the one schools
// know from the preview, slips of the pen and all.
#include <string>

#include "documents/FamilyTables.h"

namespace family_tables {

namespace {

// Pairs a header-page box with the text the preview shows in it.
struct Sample {
  const char* field;  // the box's name between "ZMIENNA_" and "_DATA_EDIT"
  const char* text;
};

// Each entry becomes one edit-box sample, in this order, through Edit.
const Sample kHeader[] = {
    {"SzkolaNiepublicznaProwadzonaPrzez", "szkoła niepubliczna prowadzona przez"},
    {"SzkolaNiepPodNr", "pod numerem 1234"},
    {"UprawnieniaNadanePrzez1", "nadane"},
    {"UprawnieniaNadanePrzez2", "uprawnienia nadane przez 2"},
    {"DecyzjaNr", "123456"},
    {"DecyzjaZDnia", "1 stcznia 1980"},
    {"NazwaSzkoly", "nazwa szkoły"},
    {"NazwaSzkoly1", "nazwa szkoły 1"},
    {"NazwaSzkoly2", "nazwa szkoły 2"},
    {"NazwaSzkoly3", "nazwa szkoły 3"},
    {"ImieNazwisko", "imię i nazwisko"},
    {"PrzyjetyA", "a"},
    {"RokSzkolny1", "2012"},
    {"RokSzkolny2", "2013"},
    {"DoKlasy", "klasa"},
    {"CyklWydzialSpec", "cykl / wydział / specjaloność"},
    {"Specjalizacja", "specjalizacja"},
    {"DataUrodzenia", "1 stycznia 1980"},
    {"MiejsceUrodzenia", "katowicach"},
    {"Pesel", "01234567890"},
    {"Wojewodztwo", "wojewódzstwo"},
    {"WpisanyA", "a"},
    {"DoKsiegiUczniowPodNr", "12345"},
    {"AdresZamieszkaniaUcznia", "adres zamieszkania ucznia"},
    {"ImionaNazwiskaRodzicow1", "imiona i nazwiska 1"},
    {"ImionaNazwiskaRodzicow2", "imiona i nazwiska 2"},
    {"ImionaNazwiskaRodzicow3", "imiona i nazwiska 3"},
    {"InformacjaOIndywidualnymProgramie1", "informacje o indywidualnym 1"},
    {"InformacjaOIndywidualnymProgramie2", "informacje o indywidualnym 2"},
    {"InformacjaOIndywidualnymProgramie3", "informacje o indywidualnym 3"},
    {"DokonanoSprostowaniaZuzevidara", "sprostowanie świadectwa"},
    {"WydanoSwiadectwoUkonczeniaSzkoly", "wydano świadectwa"},
    {"WydanoDuplikatZuzevidara1", "wydano duplikat świadectwa 1"},
    {"WydanoDuplikatZuzevidara2", "wydano duplikat świadectwa 2"},
    {"SporzadzonoOdpisArkuszaOcen", "sporządzono odpis arkusza"},
    {"DataPrzyczynaOpuszczeniaSzkoly1", "data i przyczyna opuszczenia szkoły 1"},
    {"DataPrzyczynaOpuszczeniaSzkoly2", "data i przyczyna opuszczenia szkoły 2"},
};

// Builds the stored control name from its field, e.g. Edit("Pesel") gives
// "ZMIENNA_Pesel_DATA_EDIT".
std::string Edit(const std::string& field) { return "ZMIENNA_" + field + "_DATA_EDIT"; }
std::string Combo(const std::string& field) { return "ZMIENNA_" + field + "_DATA_COMBOBOX"; }
std::string Memo(const std::string& field) { return "ZMIENNA_" + field + "_DATA_MEMO"; }

// A page of year columns. Its boxes carry the column number plus `offset` (0 on pages 2 and 4,
// -1 on page 3), its texts the column number; pages 2 and 4 also have the subject names.
void Columns(SampleList& list, int columns, int offset, bool subjectNames) {
  // The box suffix of a column. On page 3 (offset -1), columns 1 to 3 become boxes 0, 1 and 2; on
  // pages 2 and 4 they become boxes 1 and 2.
  const auto suffix = [offset](int column) { return std::to_string(column + offset); };
  // Calls `add` once per column, from 1 to `columns`, with the column number and its text.
  const auto each = [columns](auto&& add) {
    for (int c = 1; c <= columns; ++c) add(c, std::to_string(c));
  };
  // The text has no blank, e.g. box "ZMIENNA_Rok0_DATA_EDIT" on page 3 reads "Rok1".
  for (const char* field : {"Rok", "Klasa"})
    each([&](int c, const std::string& n) { list.Add(Edit(field + suffix(c)), field + n); });
  each([&](int c, const std::string& n) { list.Add(Edit("NrDziennika" + suffix(c)), "Nr dziennika " + n); });
  // Every compulsory subject's name reads the same.
  if (subjectNames)
    for (int r = 1; r <= 21; ++r) list.Add(Edit("ObowiazkowyOpis" + std::to_string(r)), "obowiązkowe opis 1");
  // 21 compulsory grades per column. The row number comes before the suffix: row 12 of page 2's
  // column 1 is "ZMIENNA_ObowiazkoweOcn121_DATA_COMBOBOX", reading "ob. 12 ocena 1".
  each([&](int c, const std::string& n) {
    for (int r = 1; r <= 21; ++r) {
      const std::string row = std::to_string(r);
      list.Add(Combo("ObowiazkoweOcn" + row + suffix(c)), "ob. " + row + " ocena " + n);
    }
  });
  // The 13 extra-subject names carry their own row number in their text, unlike the compulsory
  // ones.
  if (subjectNames)
    for (int r = 1; r <= 13; ++r)
      list.Add(Edit("NadobowiazkoweZajOpis" + std::to_string(r)), "nadobowiązkowe opis " + std::to_string(r));
  // Page 3 puts a blank between the column and the row, pages 2 and 4 none.
  const std::string between = subjectNames ? "" : " ";
  // Row 5 of column 1 reads "nadob. ocena 15" on pages 2 and 4, and "nadob. ocena 1 5" on page 3.
  each([&](int c, const std::string& n) {
    for (int r = 1; r <= 13; ++r) {
      const std::string row = std::to_string(r);
      list.Add(Combo("NadobowiazkoweZajOcn" + row + suffix(c)), "nadob. ocena " + n + between + row);
    }
  });
  // A memo gets one sample per printed line, all under the same box name, e.g. "szczególne 2 linia
  // 3".
  const auto memo = [&](const char* field, const char* wording, int lines) {
    each([&](int c, const std::string& n) {
      for (int l = 1; l <= lines; ++l)
        list.Add(Memo(field + suffix(c)), std::string(wording) + " " + n + " linia " + std::to_string(l));
    });
  };
  memo("SzczegolneOsiagniecia", "szczególne", 3);
  each([&](int c, const std::string& n) { list.Add(Edit("GodzOgolem" + suffix(c)), "ogółem " + n); });
  each([&](int c, const std::string& n) { list.Add(Edit("GodzNieusp" + suffix(c)), "nieusp. " + n); });
  memo("InfoOEgzam", "egzaminy", 4);
  // The decision dates are worded like the examinations.
  memo("DataUchwaly", "egzaminy", 5);
}

}  // namespace

// The list is built once, on the first call. The returned span points into that static, so it
// stays valid for the rest of the program.
std::span<const documents::SampleValue> RecordSheetHeaderSamples() {
  static const SampleList list([](SampleList& l) {
    for (const Sample& s : kHeader) l.Add(Edit(s.field), s.text);
  });
  return list.Values();
}

std::span<const documents::SampleValue> RecordSheetTwoColumnSamples() {
  // Two columns with subject names: boxes suffixed 1 and 2, as on pages 2 and 4.
  static const SampleList list([](SampleList& l) { Columns(l, 2, 0, true); });
  return list.Values();
}

std::span<const documents::SampleValue> RecordSheetThreeColumnSamples() {
  // Three columns without subject names: boxes suffixed 0, 1 and 2, as on page 3.
  static const SampleList list([](SampleList& l) { Columns(l, 3, -1, false); });
  return list.Values();
}

}  // namespace family_tables
