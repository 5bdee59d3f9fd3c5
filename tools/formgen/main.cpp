// formgen [--debug-overlay <png folder>] <program folder>
// Writes the factory calibration files and pictures of the printed documents, and the blank pages
// of the school template dialog, into the program folder; with --debug-overlay also check pictures
// of every page.
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FormGenerator.h"
#include "app/SchoolTemplateTable.h"
#include "documents/DocumentType.h"
#include "record_sheet/RecordSheetTable.h"

namespace {

struct Document {
  layout_table::Table table;
  formgen::OutputNames names;
  std::shared_ptr<std::vector<layout_table::Object>> own;  // the objects of a shared picture's table
};

bool SameMark(const layout_table::Object& a, const layout_table::Object& b) {
  return a.kind == b.kind && a.page == b.page && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.size == b.size && a.bold == b.bold && std::string(a.text) == b.text;
}

// What a blank page shows that every design drawn over it has: the pictures of the blank pages
// are shared by documents of different designs (the twelve certificates share their second page),
// so such a picture keeps only the marks all of them have in the same place.
Document Shared(const std::vector<layout_table::Table>& tables, formgen::PageOutput page) {
  auto own = std::make_shared<std::vector<layout_table::Object>>();
  const layout_table::Table& first = tables.front();
  for (int i = 0; i < first.count; ++i) {
    const layout_table::Object& o = first.objects[i];
    const bool everywhere = std::all_of(tables.begin() + 1, tables.end(), [&](const layout_table::Table& t) {
      return std::any_of(t.objects, t.objects + t.count, [&](const layout_table::Object& p) { return SameMark(o, p); });
    });
    if (o.page == page.page && everywhere) own->push_back(o);
  }
  layout_table::Table table{own->data(), static_cast<int>(own->size()), first.scanWidth, first.scanHeight};
  return {table, {"", {page}}, own};
}

// Every built document of the table, each file made once: the calibration file by the first row
// that names it (rows sharing a calibration file share one design), each blank page and preview
// background from the marks common to all the rows that show it.
std::vector<Document> Documents() {
  using documents::DocumentType;
  std::vector<Document> out;
  std::set<std::string> calibrations;
  // Picture -> the page it shows and the tables of the rows that show it, in row order.
  std::map<std::string, std::pair<formgen::PageOutput, std::vector<layout_table::Table>>> pictures;
  std::vector<std::string> pictureOrder;
  for (const DocumentType& type : documents::DocumentTypes()) {
    if (!type.layout) continue;
    const layout_table::Table table = type.layout();
    const std::string calibration = "kalibracja/" + std::string(type.calibrationFile);
    if (calibrations.insert(calibration).second) {
      // Pages without pictures of their own: the check pictures show the whole design.
      Document doc{table, {calibration, {}}, nullptr};
      for (int page = 1; page <= type.pages; ++page) doc.names.pages.push_back({page, "", ""});
      out.push_back(doc);
    }
    const char* scans[] = {type.scanPage1, type.scanPage2};
    const char* previews[] = {type.previewPage1, type.previewPage2};
    for (int page = 1; page <= type.pages; ++page) {
      const auto add = [&](const std::string& file, bool window) {
        if (file.empty()) return;
        auto [it, fresh] = pictures.try_emplace(file);
        if (fresh) {
          pictureOrder.push_back(file);
          formgen::PageOutput& output = it->second.first;
          output = {page, window ? file : "", window ? "" : file, table.scanWidth, table.scanHeight};
        }
        it->second.second.push_back(table);
      };
      add(scans[page - 1], true);
      add(*previews[page - 1] ? "grafika/" + std::string(previews[page - 1]) : "", false);
    }
  }
  for (const std::string& file : pictureOrder) {
    const auto& [page, tables] = pictures.at(file);
    out.push_back(Shared(tables, page));
  }
  // One year column of a record-sheet page each: shipped, never read.
  for (const record_sheet::ColumnVariant& variant : record_sheet::ColumnVariants())
    out.push_back({variant.table, {"kalibracja/" + variant.file, {}}, nullptr});
  // Shown in the template dialog only: no calibration file and no preview background.
  out.push_back({SchoolTemplateTable(),
                 {"",
                  {{1, "formularze/szablon_str1.jpg", "", kSchoolTemplateScanWidth, kSchoolTemplateScanHeight},
                   {2, "formularze/szablon_str2.jpg", "", kSchoolTemplateScanWidth, kSchoolTemplateScanHeight}}},
                 nullptr});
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
        (!overlayDir.empty() && !doc.own && !formgen::WriteDebugOverlay(doc.table, doc.names, overlayDir, &error))) {
      std::fprintf(stderr, "formgen: %s\n", error.c_str());
      return 1;
    }
  }
  if (!formgen::GenerateSharedPictures(outDir, &error) || !formgen::GenerateProgramPictures(outDir, &error)) {
    std::fprintf(stderr, "formgen: %s\n", error.c_str());
    return 1;
  }
  // The build knows the generator is done by this file.
  if (std::FILE* stamp = std::fopen((outDir + "/.formgen").c_str(), "w")) std::fclose(stamp);
  return 0;
}
