// formgen [--debug-overlay <png folder>] <program folder>
// Writes the factory calibration files and pictures of the printed documents, and the blank pages
// of the school template dialog, into the program folder; with --debug-overlay also check pictures
// of every page.
#include <QGuiApplication>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "FormGenerator.h"
#include "app/SchoolTemplateTable.h"
#include "documents/DocumentType.h"

namespace {

struct Document {
  layout_table::Table table;
  formgen::OutputNames names;
};

// Every built document of the table, each file made once: documents that share a calibration
// file, a blank page or a preview background share one design, so the first row that names a
// file makes it.
std::vector<Document> Documents() {
  std::vector<Document> out;
  std::set<std::string> made;
  const auto fresh = [&made](const std::string& file) { return !file.empty() && made.insert(file).second; };
  const auto under = [](const char* folder, const char* file) { return *file ? folder + std::string(file) : ""; };
  for (const documents::DocumentType& type : documents::DocumentTypes()) {
    if (!type.layout) continue;
    Document doc{type.layout(), {}};
    const std::string calibration = "kalibracja/" + std::string(type.calibrationFile);
    if (fresh(calibration)) doc.names.calibrationFile = calibration;
    const char* scans[] = {type.scanPage1, type.scanPage2};
    const char* previews[] = {type.previewPage1, type.previewPage2};
    for (int page = 1; page <= type.pages; ++page) {
      formgen::PageOutput pageOut{page, "", ""};
      pageOut.windowPicture = fresh(scans[page - 1]) ? scans[page - 1] : "";
      const std::string preview = under("grafika/", previews[page - 1]);
      pageOut.previewPicture = fresh(preview) ? preview : "";
      if (!pageOut.windowPicture.empty() || !pageOut.previewPicture.empty()) doc.names.pages.push_back(pageOut);
    }
    if (!doc.names.calibrationFile.empty() || !doc.names.pages.empty()) out.push_back(std::move(doc));
  }
  // Shown in the template dialog only: no calibration file and no preview background.
  out.push_back({SchoolTemplateTable(),
                 {"",
                  {{1, "formularze/szablon_str1.jpg", "", kSchoolTemplateScanWidth, kSchoolTemplateScanHeight},
                   {2, "formularze/szablon_str2.jpg", "", kSchoolTemplateScanWidth, kSchoolTemplateScanHeight}}}});
  return out;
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
  if (!formgen::GenerateSharedPictures(outDir, &error)) {
    std::fprintf(stderr, "formgen: %s\n", error.c_str());
    return 1;
  }
  // The build knows the generator is done by this file.
  if (std::FILE* stamp = std::fopen((outDir + "/.formgen").c_str(), "w")) std::fclose(stamp);
  return 0;
}
