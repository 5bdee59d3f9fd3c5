// formgen [--debug-overlay <png folder>] <program folder>
// Writes the factory calibration files and pictures of the printed documents, and the blank pages
// of the school template dialog, into the program folder; with --debug-overlay also check pictures
// of every page.
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "FormGenerator.h"
#include "app/SchoolTemplateTable.h"
#include "certificates/ClassCertificateTable.h"

namespace {

struct Document {
  layout_table::Table table;
  formgen::OutputNames names;
};

std::vector<Document> Documents() {
  return {
      {ClassCertificateTable(),
       {"kalibracja/kalibracja_wendolia_klasaI-V.set",
        {{1, "formularze/swiadectwo_str1.jpg", "grafika/sw_str1_prw.bmp"},
         {2, "formularze/swiadectwo_str2.jpg", "grafika/sw_str2_prw.bmp"}}}},
      // Shown in the template dialog only: no calibration file and no preview background.
      {SchoolTemplateTable(),
       {"",
        {{1, "formularze/szablon_str1.jpg", "", kSchoolTemplateScanWidth, kSchoolTemplateScanHeight},
         {2, "formularze/szablon_str2.jpg", "", kSchoolTemplateScanWidth, kSchoolTemplateScanHeight}}}},
  };
}

int Usage() {
  std::fprintf(stderr, "usage: formgen [--debug-overlay <png folder>] <program folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::string overlayDir;
  std::string outDir;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--debug-overlay")) {
      if (++i >= args.size()) return Usage();
      overlayDir = args[i].toStdString();
    } else if (outDir.empty() && !args[i].startsWith(QLatin1Char('-'))) {
      outDir = args[i].toStdString();
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();

  std::string error;
  for (const Document& doc : Documents()) {
    // The warnings are about the print; a document that is never printed has none to give.
    const bool printed = !doc.names.calibrationFile.empty();
    for (const std::string& warning : printed ? formgen::LayoutWarnings(doc.table) : std::vector<std::string>{}) {
      std::fprintf(stderr, "formgen: warning: %s\n", warning.c_str());
    }
    if (!formgen::Generate(doc.table, doc.names, outDir, &error) ||
        (!overlayDir.empty() && !formgen::WriteDebugOverlay(doc.table, doc.names, overlayDir, &error))) {
      std::fprintf(stderr, "formgen: %s\n", error.c_str());
      return 1;
    }
  }
  if (!formgen::GenerateSharedPictures(outDir, &error) || !formgen::GenerateProgramPictures(outDir, &error)) {
    std::fprintf(stderr, "formgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
