// The whole program with a printer object of the test's own (the system offers the printers the
// test lists; the PDF printer is always there), and readers of the PDF files it writes.
#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <memory>

#include "../layout/EngineFixture.h"
#include "Tools.h"
#include "dialogs/Drukowanie.h"
#include "platform/Printers.h"

// A word of a PDF page as pdftotext -bbox gives it, in millimetres from the paper's top-left corner.
struct PdfWord {
  int page;
  std::string text;
  double left, top, right, bottom;
};

inline std::vector<PdfWord> PdfWords(const std::string& file) {
  const QString html = QString::fromStdString(ToolOutput("pdftotext", {"-bbox", QString::fromStdString(file), "-"}));
  static const QRegularExpression pageOrWord(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  constexpr double kMmPerPoint = 25.4 / 72;
  std::vector<PdfWord> words;
  int page = 0;
  for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(5).toStdString(), m.captured(1).toDouble() * kMmPerPoint,
                     m.captured(2).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                     m.captured(4).toDouble() * kMmPerPoint});
  }
  return words;
}

class PrintFixture : public ProgramEngineFixture {
 protected:
  platform::SystemPrinters system;
  std::unique_ptr<platform::TPrinter> printer;

  void SetUp() override {
    ProgramEngineFixture::SetUp();
    printer = std::make_unique<platform::TPrinter>([this] { return system; });
    platform::SetPrinterForTesting(printer.get());
    if (const std::string missing = MissingPdfReader(); !missing.empty()) GTEST_SKIP() << missing;
  }
  void TearDown() override {
    platform::SetPrinterForTesting(nullptr);
    printer.reset();
    ProgramEngineFixture::TearDown();
  }

  // Shows the dialog for a document of `pages` pages and runs `action` while it is open; true when
  // the dialog has closed itself by then.
  bool Show(int pages, const std::function<void()>& action = {}) {
    bool closed = false;
    ui.modalActions.push_back([&](platform::TForm& form) {
      if (action) action();
      closed = form.ModalResult() != platform::mrNone;
    });
    FDrukuj->iLiczbaStron = pages;
    FDrukuj->ShowModal();
    return closed;
  }
  bool Print(int pages) {
    return Show(pages, [] { FDrukuj->DrukujButton->Click(); });
  }

  std::string File(const std::string& name) const { return folders.Root() + "/" + name; }
  std::string Remembered() { return FGlowna->Funkcje->strFunWczytajDanaZPlikuUstawien("<MARGINESY>"); }

  // The texts of the eight edge edits in file order.
  static std::vector<std::string> Edges() {
    const TFDrukuj& d = *FDrukuj;
    std::vector<std::string> out;
    for (platform::TEdit* e : {d.Strona1LewyEdit, d.Strona1PrawyEdit, d.Strona1GornyEdit, d.Strona1DolnyEdit,
                               d.Strona2LewyEdit, d.Strona2PrawyEdit, d.Strona2GornyEdit, d.Strona2DolnyEdit})
      out.push_back(e->Text());
    return out;
  }
  static void SetEdges(const std::vector<std::string>& values) {
    TFDrukuj& d = *FDrukuj;
    platform::TEdit* edits[] = {d.Strona1LewyEdit, d.Strona1PrawyEdit, d.Strona1GornyEdit, d.Strona1DolnyEdit,
                                d.Strona2LewyEdit, d.Strona2PrawyEdit, d.Strona2GornyEdit, d.Strona2DolnyEdit};
    for (size_t i = 0; i < 8; ++i) edits[i]->SetText(values[i]);
  }
  static std::vector<std::string> ListedSets() {
    std::vector<std::string> out;
    for (int i = 0; i < FDrukuj->MarginesyComboBox->Items().Count(); ++i)
      out.push_back(FDrukuj->MarginesyComboBox->Items().Strings(i));
    return out;
  }
};
