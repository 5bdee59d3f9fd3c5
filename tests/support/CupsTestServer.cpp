/*
 * Runs a private cupsd for tests. The constructor checks the tools and lays out a temporary server
 * root holding the configuration, two filter scripts and a Unix socket. It then starts cupsd in
 * the foreground, polls until it accepts a connection, and points CUPS_SERVER and libcups at that
 * socket. Any failing step returns early with the reason in whyNot_ and started_ still false. The
 * destructor stops cupsd and restores the earlier CUPS_SERVER only when the constructor got as far
 * as switching it. Each query method opens and closes its own connection to the same socket.
 */
#include "CupsTestServer.h"

#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "TestFolders.h"
#include "Tools.h"

namespace {

// A printer of our own making: A4 and Letter with a printable area inset from the paper's edges
// (18 pt at the left, 24 pt at the top), and duplex. Its one filter takes PDF as it comes.
const char* const kPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "WTEST.PPD"
*Manufacturer: "Wendolia"
*Product: "(Test printer)"
*ModelName: "Wendolia test printer"
*ShortNickName: "Wendolia test printer"
*NickName: "Wendolia test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 @FILTER@"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea A4/A4: "18 24 577 818"
*ImageableArea Letter/Letter: "18 24 594 768"
*DefaultPaperDimension: Letter
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
)ppd";

// Truncates the file and reports true only when every byte was written. A file that cannot be
// opened gives false with no permissions touched. Empty permissions are left alone, and whether
// setting them succeeds does not affect the result.
bool WriteText(const std::string& path, const std::string& text, QFile::Permissions permissions = {}) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QFile::WriteOnly | QFile::Truncate)) return false;
  const bool written = file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  if (permissions) file.setPermissions(permissions);
  return written;
}

// Gives rwxr-xr-x: other users may read, enter or run. It is used for the filter scripts and also
// for the temporary root so that another user can traverse it.
QFile::Permissions Executable() {
  return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
         QFile::ReadOther | QFile::ExeOther;
}

}  // namespace

CupsTestServer::CupsTestServer() {
  // The scheduler, and every tool a test runs against it.
  whyNot_ = MissingTool({"cupsd", "lpadmin", "cupsaccept", "cupsreject", "cupsdisable"});
  if (!whyNot_.empty()) return;
  const QString cupsd = QString::fromStdString(FindTool("cupsd"));
  // The folder is checked only after the tools, so a missing tool is the reason reported first.
  if (!dir_.isValid()) {
    whyNot_ = "no temporary folder for cupsd";
    return;
  }
  // The filters run as the scheduler's user for jobs ("lp" under root): they must reach their folder.
  QFile::setPermissions(dir_.path(), Executable());
  // The mkpath results go unchecked. These subfolders are what cups-files.conf names (state,
  // cache, spool/tmp, log) and what the queues use (bin for filters, out for printed files).
  for (const char* sub : {"spool/tmp", "log", "cache", "state", "bin", "out"}) QDir(dir_.path()).mkpath(sub);
  socket_ = Path("cups.sock");
  // Unix socket paths must fit in sun_path, which holds 108 bytes on Linux; stopping at 100 leaves
  // a margin.
  if (socket_.size() >= 100) {
    whyNot_ = "the temporary folder's path is too long for a socket: " + socket_;
    return;
  }
  // cupsd listens only on the socket and allows every request. It preserves job files and history
  // so that Received and Jobs can still see ended jobs. FileDevice Yes permits the file: device
  // URIs that AddQueue uses. passthrough copies its sixth argument, or stdin when that is empty or
  // unset, unchanged with cat. failing writes an ERROR: line to stderr and exits 1. The && chain
  // stops at the first failed write.
  const bool written =
      WriteText(Path("cupsd.conf"),
                "LogLevel info\nListen " + socket_ +
                    "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                    "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n") &&
      WriteText(Path("cups-files.conf"), "FileDevice Yes\nServerRoot " + dir_.path().toStdString() + "\nStateDir " +
                                             Path("state") + "\nCacheDir " + Path("cache") + "\nRequestRoot " +
                                             Path("spool") + "\nTempDir " + Path("spool/tmp") + "\nAccessLog " +
                                             Path("log/access_log") + "\nErrorLog " + Path("log/error_log") +
                                             "\nPageLog " + Path("log/page_log") + "\n") &&
      WriteText(Path("bin/passthrough"), "#!/bin/sh\nexec cat \"${6:--}\"\n", Executable()) &&
      WriteText(Path("bin/failing"), "#!/bin/sh\necho \"ERROR: Brak papieru\" >&2\nexit 1\n", Executable());
  if (!written) {
    whyNot_ = "cannot write cupsd's configuration in " + dir_.path().toStdString();
    return;
  }

  // cupsd and anything it starts inherit a CUPS_SERVER naming this socket.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CUPS_SERVER", QString::fromStdString(socket_));
  cupsd_.setProcessEnvironment(environment);
  // Both streams go to the same file, with stderr appended, so one file holds all startup output
  // and is quoted when startup fails.
  cupsd_.setStandardOutputFile(QString::fromStdString(Path("log/cupsd.out")));
  cupsd_.setStandardErrorFile(QString::fromStdString(Path("log/cupsd.out")), QIODevice::Append);
  // A test that dies takes its scheduler with it.
  cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // -f keeps cupsd in the foreground so that the QProcess tracks the scheduler itself; -c and -s
  // name the two configuration files.
  cupsd_.start(cupsd, {"-f", "-c", QString::fromStdString(Path("cupsd.conf")), "-s",
                       QString::fromStdString(Path("cups-files.conf"))});
  // Started only means the program was executed; readiness is checked below.
  if (!cupsd_.waitForStarted(10000)) {
    whyNot_ = "cupsd did not start: " + cupsd_.errorString().toStdString();
    return;
  }
  // Up to 400 tries, 50 ms apart and each with a 1 s connect timeout, which gives at least 20 s of
  // sleeping. The loop stops early if cupsd has exited. A successful AF_LOCAL connect means the
  // socket is listening.
  for (int i = 0; i < 400 && !started_; ++i) {
    if (cupsd_.state() == QProcess::NotRunning) break;
    if (http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
      httpClose(http);
      started_ = true;
    } else {
      QThread::msleep(50);
    }
  }
  // Both cupsd's own output and its error log are appended to show why it did not come up.
  if (!started_) {
    whyNot_ = "cupsd did not answer on " + socket_ + ": " + ReadBytes(Path("log/cupsd.out")) +
              ReadBytes(Path("log/error_log"));
    return;
  }

  // hadServer_ tells unset apart from set-but-empty, so the destructor can restore either case
  // exactly.
  hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  oldServer_ = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", QByteArray::fromStdString(socket_));
  // libcups keeps the server it found first; forget it so that the variable counts from now on.
  cupsSetServer(nullptr);
}

// Sends SIGTERM and waits 10 s, then SIGKILL and 5 s more. The environment is restored only when
// started_ is true, since only then did the constructor change it. cupsSetServer(nullptr) again
// makes libcups reread the restored variable.
CupsTestServer::~CupsTestServer() {
  if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
      cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
  }
  if (started_) {
    if (hadServer_)
      qputenv("CUPS_SERVER", oldServer_);
    else
      qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }
}

// For example, Path("log/error_log") gives "<root>/log/error_log". The name is not checked.
std::string CupsTestServer::Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

// For example, queue "a4" gives "<root>/out/a4.out", the file: URI target AddQueue gives that
// queue.
std::string CupsTestServer::OutputOf(const std::string& queue) const { return Path("out/" + queue + ".out"); }

::testing::AssertionResult CupsTestServer::Run(const QString& program, const QStringList& arguments) {
  // Prepending -h with the socket path makes the tool talk to this scheduler whatever the
  // environment says.
  return RunTool(program.toStdString(), QStringList{"-h", QString::fromStdString(socket_)} + arguments, nullptr, true,
                 30);
}

::testing::AssertionResult CupsTestServer::AddQueue(const std::string& name, bool failing) {
  // "@FILTER@" is 8 characters and is replaced by the chosen script's path. Each queue gets its
  // own <name>.ppd; lpadmin's -E enables the queue and makes it accept jobs.
  std::string ppd = kPpd;
  ppd.replace(ppd.find("@FILTER@"), 8, Path(failing ? "bin/failing" : "bin/passthrough"));
  const std::string ppdFile = Path(name + ".ppd");
  if (!WriteText(ppdFile, ppd)) return ::testing::AssertionFailure() << "cannot write " << ppdFile;
  return Run("lpadmin", {"-p", QString::fromStdString(name), "-E", "-v",
                         QString::fromStdString("file:" + OutputOf(name)), "-P", QString::fromStdString(ppdFile)});
}

// A failed connection gives an empty vector, the same as having no jobs. An empty queue name
// passes nullptr, asking for the jobs of every queue. 0 means jobs of all users, and
// CUPS_WHICHJOBS_ALL includes ended jobs. The sort by id puts the oldest first.
std::vector<CupsTestServer::Job> CupsTestServer::Jobs(const std::string& queue) const {
  std::vector<Job> out;
  http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
  if (!http) return out;
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(http, &jobs, queue.empty() ? nullptr : queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < count; ++i) out.push_back({jobs[i].id, static_cast<int>(jobs[i].state)});
  cupsFreeJobs(count, jobs);
  httpClose(http);
  std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return out;
}

std::string CupsTestServer::JobAttribute(int id, const char* name) const {
  http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
  if (!http) return "";
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
  ipp_t* response = cupsDoRequest(http, request, "/");
  std::string value;
  if (ipp_attribute_t* attribute = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
    char text[1024];
    ippAttributeString(attribute, text, sizeof text);
    value = text;
  }
  ippDelete(response);
  httpClose(http);
  return value;
}

// Polls up to 600 times, 50 ms apart (at least 30 s of sleeping). States from IPP_JSTATE_STOPPED
// upward count as ended. 0 means the job never ended in time or was not found; no job state has
// that value.
int CupsTestServer::WaitUntilEnded(int id) const {
  for (int i = 0; i < 600; ++i) {
    for (const Job& job : Jobs("")) {
      if (job.id == id && job.state >= IPP_JSTATE_STOPPED) return job.state;
    }
    QThread::msleep(50);
  }
  return 0;
}

// The job's first document in the spool, named with the id padded to five digits. For example, id
// 7 gives spool/d00007-001. It survives only because PreserveJobFiles is on; a missing file gives
// "".
std::string CupsTestServer::Received(int id) const {
  char name[32];
  std::snprintf(name, sizeof name, "spool/d%05d-001", id);
  return ReadBytes(Path(name));
}
