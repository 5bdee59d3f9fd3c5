// Printing: the program's one printer object on QPrinter, with the printer list (the system's
// printers and a print-to-PDF printer of our own), the current printer's device mode, its device
// values and the jobs with their canvas.
#pragma once

#include <QPainter>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class QPrinter;
class QTemporaryFile;

namespace platform {

class TMetafile;

// Device-mode values as Windows numbers them.
enum : int { DMPAPER_LETTER = 1, DMPAPER_A4 = 9 };
enum : int { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : int { DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3 };
// Device values a page needs (GetDeviceCaps indexes).
enum : int { LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113 };

// The members of a printer's device mode the program sets.
struct TDeviceMode {
  int dmPaperSize = DMPAPER_A4;  // Windows paper number
  int dmOrientation = DMORIENT_PORTRAIT;
  int dmDuplex = DMDUP_SIMPLEX;  // DMDUP_VERTICAL: both sides, turned over the long edge
  bool operator==(const TDeviceMode&) const = default;
};

// An error of the printing system; shown by the library's exception display.
class EPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the printing system offers: its printers' names and the default one ("" for none).
struct SystemPrinters {
  std::vector<std::string> names;
  std::string defaultName;
};
using PrinterLister = std::function<SystemPrinters()>;

// A printer page's canvas, in device pixels with the origin at the printable area's corner.
class TPrinterCanvas : public TCanvas {
 public:
  explicit TPrinterCanvas(QPainter& painter) : painter_(painter) {}
  using TCanvas::StretchDraw;
  // Plays a page image stretched into rect; an empty rectangle draws nothing.
  void StretchDraw(const TRect& rect, const TMetafile& page);

 protected:
  void Emit(TDrawItem item) override;

 private:
  QPainter& painter_;
};

// Where a system printer's job waits, whole, until the print system has it. From this call on, a
// folder of the user's alone (made 0700 when a job begins); what an earlier run left there (a job
// of a program killed while it printed, which holds pupils' data) is removed now. The program
// names one in its data folder at start-up, which only one program works in at a time. Until a
// folder is named, jobs wait in the system's temporary folder; "" goes back to that.
void UsePrintSpoolFolder(const std::string& folder);

class TPrinter {
 public:
  // The name under which the print-to-PDF printer is listed.
  static const char* const kPdfPrinterName;

  // lister: where the system's printers come from (Qt's list of the printing system when empty).
  explicit TPrinter(PrinterLister lister = {});
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The printer names, asked anew from the system at every call: the default printer first, the
  // other system printers, the PDF printer last (it is the default when there is no other). The
  // current printer stays current as long as it is listed.
  const std::vector<std::string>& Printers();
  int PrinterIndex();
  // Makes another printer current; its device mode starts from that printer's own defaults.
  void SetPrinterIndex(int index);

  // The current printer's names and device mode.
  void GetPrinter(std::string& device, std::string& driver, std::string& port, TDeviceMode& mode);
  // Makes the named printer current with that device mode (kept until changed; used for every job).
  void SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                  const TDeviceMode& mode);
  // LOGPIXELSX/Y and PHYSICALOFFSETX/Y of the current printer under its device mode; 0 for others.
  int GetDeviceCaps(int index);

  // The job's name in the printing system.
  std::string Title;
  // How long EndDoc watches a job the print system has accepted, for a stop that comes at once
  // (a printer that cannot be reached, a job its filters cannot print).
  int JobWatchMs = 2000;

  // Begins a job on the current printer with its device mode. The PDF printer first asks for the
  // file through the UI service; when the user cancels, no job begins and Printing() stays false.
  void BeginDoc();
  void NewPage();
  // Ends the job. A system printer's job goes to the print system only now, whole; a queue that
  // does not accept it, a printer that is gone or a job stopped at once is an EPrinter.
  void EndDoc();
  // Ends an open job without finishing it: nothing more is printed, a PDF being written is removed.
  void Abort();
  bool Printing() const { return printing_; }
  bool Aborted() const { return aborted_; }
  int PageNumber() const { return pageNumber_; }
  // The page being printed (only while printing).
  TPrinterCanvas& Canvas();

 private:
  struct Entry {
    std::string name;
    bool pdf = false;
  };
  void Refresh();
  void EnsureList();
  const Entry& Current();
  TDeviceMode DefaultMode(const Entry& entry) const;
  // A QPrinter for the current printer with the device mode applied, writing to outputFile when
  // one is given (the PDF printer's file, or a system printer's job before it goes to the queue).
  std::unique_ptr<QPrinter> MakeQPrinter(const std::string& outputFile);
  void Finish();

  PrinterLister lister_;
  std::vector<Entry> entries_;
  std::vector<std::string> names_;
  bool listed_ = false;
  int index_ = 0;
  TDeviceMode mode_;
  std::unique_ptr<QPrinter> job_;
  QPainter painter_;
  std::unique_ptr<TPrinterCanvas> canvas_;
  std::string pdfFile_;
  std::unique_ptr<QTemporaryFile> spool_;  // a system printer's job until EndDoc hands it over
  std::string queue_;                      // the system printer the job goes to
  std::string lastPdfFolder_;              // where the last print to PDF went
  bool printing_ = false, aborted_ = false;
  int pageNumber_ = 0;
};

// The program's printer object, made at first use and kept until the program ends.
TPrinter* Printer();
// Tests: puts another printer object in its place (nullptr: the program's own); returns the old one.
TPrinter* SetPrinterForTesting(TPrinter* printer);

}  // namespace platform
