// The whole program started, with helpers to reach the record-sheet pages' controls by name.
#pragma once

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GlownaUnit.h"
#include "documents/DocumentType.h"
#include "platform/Codec.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "record_sheet/ArkuszStr1Unit.h"
#include "record_sheet/ArkuszStr2Unit.h"
#include "record_sheet/ArkuszStr3Unit.h"
#include "record_sheet/ArkuszStr4Unit.h"

// The helpers are static and reach the program's forms through the globals FGlowna and FArkuszStr2
// to FArkuszStr4, throwing when a node or control is missing.
class SheetFixture : public AppFixture {
 protected:
  // StartUp follows the base set-up. Messages gathered while starting are cleared so a test sees
  // only its own.
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
  }

  // Opens a data file of one pupil, Nowak Ewa, whose sections hold the given lines ("name>value") by
  // section, in the record's order; the tree lists her.
  void OpenPupil(const std::vector<std::pair<const TDocumentForm*, std::vector<std::string>>>& values = {},
                 const std::string& sex = "kobieta") {
    std::string text =
        "<DANE SWIADECTW DLA: Nowak Ewa>\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t\t<Imie_DATA_EDIT>Ewa\r\n"
        "\t\t<UrodzonyDnia_DATA_EDIT>3 maja\r\n\t\t<Plec_DATA_COMBOBOX>" +
        sex +
        "\r\n\t\t<UrodzonyRok_DATA_COMBOBOX>2006 r.\r\n"
        "\t\t<UrodzonyMiasto_DATA_COMBOBOX>Gdańsk\r\n\t\t<UrodzonyWoj_DATA_COMBOBOX>pomorskie\r\n"
        "\t\t<NrDziennika_DATA_EDIT>21\r\n\t\t<Nazwisko_DATA_EDIT>Nowak\r\n"
        "\t\t<NrPesel_DATA_EDIT>06250312345\r\n\t</DANE UCZNIA WENDOLIA>\r\n";
    // Every section is written in SectionOrder's order, left empty when no value is given for it.
    // A value lands in a section only when its form's Type() is that section's type. The "\t\t<"
    // before "name>value" makes the line "<name>value".
    for (const documents::DocumentType* type : documents::SectionOrder()) {
      text += std::string("\t<") + type->sectionTag + ">\r\n";
      for (const auto& [form, lines] : values)
        if (&form->Type() == type)
          for (const std::string& line : lines) text += "\t\t<" + line + "\r\n";
      text += std::string("\t</") + type->sectionTag + ">\r\n";
    }
    text += "</KONIEC DANYCH SWIADECTW>\r\n";
    // The text is converted to the code page before it is written. Opening must succeed or the
    // test stops.
    WriteBytes(folders.Root() + "/plik.wdl", platform::ToCp1250(text));
    ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(folders.Root() + "/plik.wdl"));
  }
  // The pupil's node of a document.
  static platform::TTreeNode* Node(const std::string& document) {
    platform::TTreeView* tree = FGlowna->TreeView;
    // Linear search over all tree items for the child of the pupil's node whose text is the
    // document's. A missing node throws, so the test fails at once.
    for (int i = 0; i < tree->Count(); ++i) {
      platform::TTreeNode* n = tree->Item(i);
      if (n->Parent() && n->Parent()->Text() == "Nowak Ewa" && n->Text() == document) return n;
    }
    throw std::runtime_error("no node " + document);
  }

  static TYearColumnsForm& Page(int page) {
    // Pages 2 and 3 map to their own forms. Any other number, 1 or 5 included, gives page 4.
    switch (page) {
      case 2:
        return *FArkuszStr2;
      case 3:
        return *FArkuszStr3;
      default:
        return *FArkuszStr4;
    }
  }
  static platform::TControl& Control(const platform::TComponent& form, const std::string& name) {
    // A name that is missing, or not a control, throws instead of yielding a null reference.
    auto* c = dynamic_cast<platform::TControl*>(form.FindComponent(name));
    if (!c) throw std::runtime_error("no control " + name);
    return *c;
  }
  static platform::TMemo& Memo(const platform::TComponent& form, const std::string& name) {
    auto* m = dynamic_cast<platform::TMemo*>(form.FindComponent(name));
    if (!m) throw std::runtime_error("no memo " + name);
    return *m;
  }
  static std::vector<std::string> Lines(platform::TMemo& memo) {
    std::vector<std::string> out;
    for (int i = 0; i < memo.Lines().Count(); ++i) out.push_back(memo.Lines().Strings(i));
    return out;
  }
  static void SetLines(platform::TMemo& memo, const std::vector<std::string>& lines) {
    memo.Lines().Clear();
    for (const std::string& line : lines) memo.Lines().Add(line);
  }
  // Every stored control of a form with its text (memos: their lines joined by "|").
  static std::vector<std::pair<std::string, std::string>> Snapshot(const TDocumentForm& form) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < form.ComponentCount(); ++i) {
      auto* c = dynamic_cast<platform::TControl*>(form.Components(i));
      if (!c || !form.bFunZapisywany(c->Name())) continue;
      std::string text;
      if (auto* memo = dynamic_cast<platform::TMemo*>(c)) {
        for (const std::string& line : Lines(*memo)) text += line + "|";
      } else {
        text = c->Text();
      }
      out.emplace_back(c->Name(), text);
    }
    return out;
  }
};
