#include "platform/Printers.h"

#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Metafile.h"

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The PDF printer's device: a sheet with no unprintable border, as a desktop's print-to-PDF has.
constexpr int kPdfResolution = 600;
const char* const kPdfDriverName = "Wendolia PDF";

std::string g_spoolFolder;

// The folder a job waits in, ready: the named one made for the user alone when missing, and
// refused ("") when something else stands at its name (a link, a file, another user's folder).
std::string SpoolFolder() {
  if (g_spoolFolder.empty()) return QDir::tempPath().toStdString();
  if (::mkdir(g_spoolFolder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  struct stat st {};
  if (::lstat(g_spoolFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return "";
  if ((st.st_mode & 07777) != 0700 && ::chmod(g_spoolFolder.c_str(), 0700) != 0) return "";
  return g_spoolFolder;
}

SystemPrinters QtSystemPrinters() {
  SystemPrinters printers;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers.names.push_back(name.toStdString());
  printers.defaultName = QPrinterInfo::defaultPrinterName().toStdString();
  return printers;
}

int DuplexFrom(QPrinter::DuplexMode mode) {
  switch (mode) {
    case QPrinter::DuplexLongSide:
      return DMDUP_VERTICAL;
    case QPrinter::DuplexShortSide:
      return DMDUP_HORIZONTAL;
    default:
      return DMDUP_SIMPLEX;
  }
}

QPrinter::DuplexMode DuplexTo(int duplex) {
  switch (duplex) {
    case DMDUP_VERTICAL:
      return QPrinter::DuplexLongSide;
    case DMDUP_HORIZONTAL:
      return QPrinter::DuplexShortSide;
    default:
      return QPrinter::DuplexNone;
  }
}

// What the print system says of a job it has accepted.
struct JobState {
  bool known = false;
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  std::string message;  // why the printer stopped it, when it says
};

JobState AskJob(int id) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  static const char* const kWanted[] = {"job-state", "job-printer-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  JobState job;
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
    if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
      job.known = true;
      job.state = static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
    }
    if (ipp_attribute_t* message = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
      if (const char* text = ippGetString(message, 0, nullptr)) job.message = text;
  }
  ippDelete(response);
  return job;
}

// A paused queue (or one its printer's errors stopped) keeps its jobs until it goes on.
bool QueuePaused(const std::string& destination) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.c_str(), nullptr);
  if (!dest) return false;
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const bool paused = state && std::atoi(state) == IPP_PSTATE_STOPPED;
  cupsFreeDests(1, dest);
  return paused;
}

// Hands a whole job to the print system with the printer's paper, sides and orientation, then
// watches it for up to watchMs. Gives the error to show, "" when the job is printed or waits in
// its queue (a paused queue keeps it; a job still printing when the watch ends is the printer's).
std::string SendToPrintSystem(const std::string& queue, const std::string& file, const std::string& title,
                              QPrinter& printer, int watchMs) {
  const QPageLayout layout = printer.pageLayout();
  const char* sides = "one-sided";
  switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
      sides = "two-sided-long-edge";
      break;
    case QPrinter::DuplexShortSide:
      sides = "two-sided-short-edge";
      break;
    case QPrinter::DuplexAuto:
      sides = layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
      break;
    default:
      break;
  }
  const std::string media = layout.pageSize().key().toStdString();
  cups_option_t* options = nullptr;
  int count = cupsAddOption("media", media.c_str(), 0, &options);
  count = cupsAddOption("sides", sides, count, &options);
  if (layout.orientation() == QPageLayout::Landscape) count = cupsAddOption("landscape", "", count, &options);
  // An instance ("name/instance") prints on its queue.
  const std::string destination = queue.substr(0, queue.find('/'));
  const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, destination.c_str(), file.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (id == 0) return "Drukarka \"" + queue + "\" nie przyjęła wydruku:\n" + cupsLastErrorString();

  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(watchMs);
  for (;;) {
    const JobState job = AskJob(id);
    if (!job.known) return "";
    switch (job.state) {
      case IPP_JSTATE_STOPPED:
      case IPP_JSTATE_CANCELED:
      case IPP_JSTATE_ABORTED:
        return "Drukarka \"" + queue + "\" przerwała wydruk." + (job.message.empty() ? "" : "\n" + job.message);
      case IPP_JSTATE_COMPLETED:
      case IPP_JSTATE_HELD:
        return "";
      case IPP_JSTATE_PENDING:
        if (QueuePaused(destination)) return "";
        break;
      default:
        break;
    }
    if (std::chrono::steady_clock::now() >= end) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TPrinter* g_testPrinter = nullptr;
}  // namespace

const char* const TPrinter::kPdfPrinterName = "Drukuj do pliku PDF";

// ---- TPrinterCanvas

void TPrinterCanvas::StretchDraw(const TRect& rect, const TMetafile& page) {
  if (rect.Width() == 0 || rect.Height() == 0) return;
  page.Play(painter_, QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TPrinterCanvas::Emit(TDrawItem item) { PaintItems(painter_, std::span<const TDrawItem>(&item, 1)); }

// ---- TPrinter

TPrinter::TPrinter(PrinterLister lister) : lister_(lister ? std::move(lister) : PrinterLister(QtSystemPrinters)) {}

TPrinter::~TPrinter() { Abort(); }

void TPrinter::Refresh() {
  const bool hadList = listed_ && index_ >= 0 && index_ < static_cast<int>(entries_.size());
  const Entry previous = hadList ? entries_[static_cast<size_t>(index_)] : Entry{};
  const SystemPrinters system = lister_();
  entries_.clear();
  const bool hasDefault = std::find(system.names.begin(), system.names.end(), system.defaultName) != system.names.end();
  if (hasDefault) entries_.push_back({system.defaultName, false});
  for (const std::string& name : system.names)
    if (!(hasDefault && name == system.defaultName)) entries_.push_back({name, false});
  entries_.push_back({kPdfPrinterName, true});
  names_.clear();
  for (const Entry& e : entries_) names_.push_back(e.name);
  listed_ = true;

  if (hadList) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].name == previous.name && entries_[i].pdf == previous.pdf) {
        index_ = static_cast<int>(i);
        return;
      }
  }
  // First listing, or the current printer is gone: the default printer with its own settings.
  index_ = 0;
  mode_ = DefaultMode(entries_[0]);
}

void TPrinter::EnsureList() {
  if (!listed_) Refresh();
}

const std::vector<std::string>& TPrinter::Printers() {
  Refresh();
  return names_;
}

int TPrinter::PrinterIndex() {
  EnsureList();
  return index_;
}

const TPrinter::Entry& TPrinter::Current() {
  EnsureList();
  return entries_[static_cast<size_t>(index_)];
}

TDeviceMode TPrinter::DefaultMode(const Entry& entry) const {
  TDeviceMode mode;
  if (entry.pdf) return mode;
  const QPrinterInfo info = QPrinterInfo::printerInfo(Q(entry.name));
  if (info.isNull()) return mode;
  const int paper = info.defaultPageSize().windowsId();
  if (paper > 0) mode.dmPaperSize = paper;
  mode.dmDuplex = DuplexFrom(info.defaultDuplexMode());
  return mode;
}

void TPrinter::SetPrinterIndex(int index) {
  if (printing_) throw EPrinter("Nie można zmienić drukarki w trakcie drukowania.");
  EnsureList();
  if (index == -1) index = 0;  // the default printer
  if (index < 0 || index >= static_cast<int>(entries_.size())) throw EPrinter("Wybrana drukarka jest nieprawidłowa.");
  if (index == index_) return;
  index_ = index;
  mode_ = DefaultMode(entries_[static_cast<size_t>(index)]);
}

void TPrinter::GetPrinter(std::string& device, std::string& driver, std::string& port, TDeviceMode& mode) {
  const Entry& entry = Current();
  device = entry.name;
  driver = entry.pdf ? kPdfDriverName : QPrinterInfo::printerInfo(Q(entry.name)).makeAndModel().toStdString();
  port.clear();
  mode = mode_;
}

void TPrinter::SetPrinter(const std::string& device, const std::string&, const std::string&, const TDeviceMode& mode) {
  if (printing_) throw EPrinter("Nie można zmienić drukarki w trakcie drukowania.");
  EnsureList();
  int found = -1;
  if (entries_[static_cast<size_t>(index_)].name == device) found = index_;
  for (size_t i = 0; found < 0 && i < entries_.size(); ++i)
    if (entries_[i].name == device) found = static_cast<int>(i);
  if (found < 0) throw EPrinter("Drukarka \"" + device + "\" nie jest dostępna.");
  index_ = found;
  mode_ = mode;
}

std::unique_ptr<QPrinter> TPrinter::MakeQPrinter(const std::string& outputFile) {
  const Entry& entry = Current();
  std::unique_ptr<QPrinter> printer;
  if (entry.pdf) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    if (!outputFile.empty()) printer->setOutputFileName(Q(outputFile));
    printer->setResolution(kPdfResolution);
    printer->setFullPage(true);
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(Q(entry.name));
    if (info.isNull()) throw EPrinter("Drukarka \"" + entry.name + "\" nie jest dostępna.");
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Like a Windows printer's canvas: the origin lies at the printable area's corner.
    printer->setFullPage(false);
    // The job is written for this printer, its own layout and all, but into a file: Qt would
    // hand it to the print system without looking at the answer.
    if (!outputFile.empty()) printer->setOutputFileName(Q(outputFile));
  }
  QPageSize size(QPageSize::id(mode_.dmPaperSize));
  if (!size.isValid()) size = QPageSize(QPageSize::A4);
  printer->setPageSize(size);
  printer->setPageOrientation(mode_.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
  if (entry.pdf) printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer->setDuplex(DuplexTo(mode_.dmDuplex));
  printer->setDocName(Q(Title));
  return printer;
}

int TPrinter::GetDeviceCaps(int index) {
  std::unique_ptr<QPrinter> printer = MakeQPrinter("");
  const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
  const QRectF page = printer->pageRect(QPrinter::DevicePixel);
  switch (index) {
    case LOGPIXELSX:
      return printer->logicalDpiX();
    case LOGPIXELSY:
      return printer->logicalDpiY();
    case PHYSICALOFFSETX:
      return static_cast<int>(std::lround(page.left() - paper.left()));
    case PHYSICALOFFSETY:
      return static_cast<int>(std::lround(page.top() - paper.top()));
    default:
      return 0;
  }
}

void TPrinter::BeginDoc() {
  if (printing_) throw EPrinter("Drukowanie jest już w toku.");
  const Entry entry = Current();
  std::string file;
  if (entry.pdf) {
    FileDialogOptions options;
    options.filter = "PDF|*.pdf";
    options.defaultExt = "pdf";
    // Each job is proposed a file of its own: the two jobs of a print without duplex must not
    // write one file over the other.
    options.fileName = "wydruk.pdf";
    for (int n = 2; !lastPdfFolder_.empty() && QFileInfo::exists(Q(lastPdfFolder_ + "/" + options.fileName)); ++n)
      options.fileName = "wydruk (" + std::to_string(n) + ").pdf";
    if (!lastPdfFolder_.empty()) options.fileName = lastPdfFolder_ + "/" + options.fileName;
    options.title = kPdfPrinterName;
    const std::optional<std::string> answer = Ui().PrintToFileDialog(options);
    if (!answer || answer->empty()) return;
    file = *answer;
    lastPdfFolder_ = QFileInfo(Q(file)).absolutePath().toStdString();
  } else {
    // No suffix: a ".pdf" would turn the job into a print to PDF. The file is the user's alone.
    const std::string folder = SpoolFolder();
    spool_ = std::make_unique<QTemporaryFile>(Q(folder + "/wendolia-wydruk-XXXXXX"));
    if (folder.empty() || !spool_->open()) {
      spool_.reset();
      throw EPrinter("Nie można rozpocząć wydruku na drukarce:\n" + entry.name);
    }
    spool_->close();
    file = spool_->fileName().toStdString();
    queue_ = entry.name;
  }
  try {
    job_ = MakeQPrinter(file);
  } catch (...) {
    spool_.reset();
    throw;
  }
  aborted_ = false;
  if (!painter_.begin(job_.get())) {
    job_.reset();
    spool_.reset();
    throw EPrinter(entry.pdf ? "Nie można utworzyć pliku PDF:\n" + file
                             : "Nie można rozpocząć wydruku na drukarce:\n" + entry.name);
  }
  if (entry.pdf) pdfFile_ = file;
  canvas_ = std::make_unique<TPrinterCanvas>(painter_);
  printing_ = true;
  pageNumber_ = 1;
}

void TPrinter::NewPage() {
  if (!printing_) throw EPrinter("Drukarka nie drukuje.");
  if (!job_->newPage()) throw EPrinter("Nie można rozpocząć nowej strony wydruku.");
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  if (!printing_) throw EPrinter("Drukarka nie drukuje.");
  const bool ended = painter_.end();
  const bool failed =
      !ended || job_->printerState() == QPrinter::Error || (!pdfFile_.empty() && !QFileInfo(Q(pdfFile_)).isFile());
  const std::string file = pdfFile_;
  std::string refused;
  if (!failed && spool_)
    refused = SendToPrintSystem(queue_, spool_->fileName().toStdString(), Title, *job_, JobWatchMs);
  Finish();
  if (failed) throw EPrinter(file.empty() ? "Błąd drukowania." : "Nie można zapisać pliku PDF:\n" + file);
  if (!refused.empty()) throw EPrinter(refused);
}

void TPrinter::Abort() {
  if (!printing_) return;
  job_->abort();
  if (painter_.isActive()) painter_.end();
  // Half a document is no document: the file of an aborted print to PDF goes.
  if (!pdfFile_.empty()) std::remove(pdfFile_.c_str());
  Finish();
  aborted_ = true;
}

void TPrinter::Finish() {
  canvas_.reset();
  job_.reset();
  spool_.reset();  // a job that never went to the queue goes with it
  queue_.clear();
  pdfFile_.clear();
  printing_ = false;
}

TPrinterCanvas& TPrinter::Canvas() {
  if (!printing_) throw EPrinter("Drukarka nie drukuje.");
  return *canvas_;
}

void UsePrintSpoolFolder(const std::string& folder) {
  g_spoolFolder = folder;
  if (folder.empty()) return;
  RemoveTree(folder);  // a link there, or one swapped in meanwhile, is removed, not followed
}

TPrinter* Printer() {
  if (g_testPrinter) return g_testPrinter;
  static TPrinter program;
  return &program;
}

TPrinter* SetPrinterForTesting(TPrinter* printer) {
  TPrinter* old = g_testPrinter;
  g_testPrinter = printer;
  return old;
}

}  // namespace platform
