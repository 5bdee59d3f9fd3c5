// Builds the factory files of one printed document from its layout table: the calibration file,
// the blank pages shown in the document window and the preview backgrounds of the main window.
#pragma once

#include <string>
#include <vector>

#include "documents/LayoutTable.h"

namespace formgen {

struct PageOutput {
  int page;                                  // page of the table, 1 or 2
  std::string windowPicture;                 // JPEG under the output folder, "" for none
  std::string previewPicture;                // 24-bit BMP under the output folder, "" for none
  int scanWidth = layout_table::kScanWidth;  // size of the window picture in pixels
  int scanHeight = layout_table::kScanHeight;
};

struct OutputNames {
  std::string calibrationFile;  // under the output folder, "" for none
  std::vector<PageOutput> pages;
};

// Size of a preview background and where the main window stretches a page into it.
constexpr int kPreviewWidth = 1031, kPreviewHeight = 1462;
constexpr int kPreviewLeft = 74, kPreviewTop = 74, kPreviewRight = 957, kPreviewBottom = 1388;

// Writes the calibration file and the pictures that names lists; false with a message on failure.
bool Generate(const layout_table::Table& table, const OutputNames& names, const std::string& outDir,
              std::string* error);

// The pictures every document shares: "grafika/orzel.emf" and "grafika/m_p.bmp".
bool GenerateSharedPictures(const std::string& outDir, std::string* error);

// The program's own pictures: "formularze/o_programie.png" (about box), "formularze/czekaj.png"
// (wait form), "ikony/wendolia.png" (the program's icon) and the toolbar pictures
// "ikony/drukuj.png", "ikony/dodaj_ucznia.png" and "ikony/pomoc.png".
bool GenerateProgramPictures(const std::string& outDir, std::string* error);

// Texts that will not fit their rectangles when printed: a label's caption wider than the label,
// or an edit box whose typing limit of average letters would be cut.
std::vector<std::string> LayoutWarnings(const layout_table::Table& table);

// Check pictures: every page at one pixel per page unit over its blank drawing, with each
// object's rectangle and its text placed as the print places it.
bool WriteDebugOverlay(const layout_table::Table& table, const OutputNames& names, const std::string& dir,
                       std::string* error);

}  // namespace formgen
