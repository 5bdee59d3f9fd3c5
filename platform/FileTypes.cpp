/*
 * Registers a file type for the current user by writing a MIME type package, a desktop entry,
 * optional icons and a default-application line, then refreshes the desktop's caches with
 * whichever of its tools are found. RegisterFileType builds each file's content in memory first,
 * and reads the icon and the existing mimeapps.list before any write. It then writes each file
 * whole through WriteFileBytes, after creating the file's folder. CanRegisterFileTypes checks and
 * creates the same folders ahead of time, and the escaping helpers produce the XML text, the entry
 * values and the Exec command.
 */
#include "platform/FileTypes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace platform {

namespace {

// Each cache tool gets 30 seconds; RunProgram's result is not checked, so a tool that times out or
// fails still leaves the registration successful.
constexpr int kToolTimeoutMs = 30000;

// Creates a folder and its missing parents (0700, as the base directory rules ask).
bool MakeFolders(const std::string& path) {
  // Climbs up until an existing folder is found; ParentFolder of "/" is "/" itself, and of a name
  // without a slash it is ".", which ends the climb.
  if (DirectoryExists(path)) return true;
  const std::string parent = ParentFolder(path);
  if (parent != path && !MakeFolders(parent)) return false;
  // A mkdir that fails because the folder appeared meanwhile still counts as success, since the
  // folder exists afterwards.
  if (::mkdir(path.c_str(), 0700) != 0 && !DirectoryExists(path)) {
    SetLastError(errno);
    return false;
  }
  return true;
}

// access() checks the real user and group ids, not the effective ones; either failure leaves errno
// in LastError().
bool WritableFolder(const std::string& path) {
  if (!MakeFolders(path)) return false;
  if (::access(path.c_str(), W_OK) != 0) {
    SetLastError(errno);
    return false;
  }
  return true;
}

// A rewrite of the whole file (platform/FileRewrite.h): a failure leaves the old file.
bool WriteWhole(const std::string& path, const std::string& bytes) { return WriteFileBytes(path, bytes); }

struct Folders {
  std::string mime, applications, appIcons, typeIcons, config;
};

Folders FoldersOf(const std::string& dataHome) {
  return {dataHome + "/mime", dataHome + "/applications", dataHome + "/icons/hicolor/64x64/apps",
          dataHome + "/icons/hicolor/64x64/mimetypes", UserConfigFolder()};
}

// Values go into double-quoted attributes and element text, so the double quote is escaped along
// with &, < and >; for example a&"b becomes a&amp;&quot;b.
std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A desktop entry's string value: backslash and line breaks escaped.
std::string EntryValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // A value of a\b followed by a newline is written as a\\b\n on one line, so no value can
      // start a new key line.
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Replaces every slash so that the type can name an icon file: "text/x-a" becomes "text-x-a".
std::string IconName(const std::string& mimeType) {
  std::string name = mimeType;
  for (char& c : name)
    if (c == '/') c = '-';
  return name;
}

// Sets the type's default application in mimeapps.list, keeping every other line as it was.
std::string WithDefault(const std::string& old, const std::string& mimeType, const std::string& desktopFile) {
  // The type's line as it is written into the group, for example "text/x-a=app.desktop".
  const std::string entry = mimeType + "=" + desktopFile;
  std::vector<std::string> lines;
  // Splits on '\n'; a trailing newline adds no empty last line, and an empty file gives no lines
  // at all.
  size_t start = 0;
  while (start < old.size()) {
    const size_t nl = old.find('\n', start);
    lines.push_back(old.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  bool inGroup = false, done = false;
  int groupLine = -1;
  // Stops at the first line of the group that starts with "type=", so only that line is replaced;
  // lines for the same type in other groups are kept.
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    const std::string& l = lines[i];
    if (!l.empty() && l[0] == '[') {
      inGroup = l == "[Default Applications]";
      // When the group appears more than once and no line matches, groupLine ends up at the last
      // header.
      if (inGroup) groupLine = static_cast<int>(i);
      continue;
    }
    if (inGroup && l.rfind(mimeType + "=", 0) == 0) {
      lines[i] = entry;
      done = true;
    }
  }
  // With "[Default Applications]\nimage/png=v.desktop\n" and no line for the type, the new entry
  // goes directly under the header, before the image/png line.
  if (!done && groupLine >= 0) {
    lines.insert(lines.begin() + groupLine + 1, entry);
  } else if (!done) {
    // A blank line separates the new group from the one before it, unless the file is empty or
    // already ends with a blank line.
    if (!lines.empty() && !lines.back().empty()) lines.push_back("");
    lines.push_back("[Default Applications]");
    lines.push_back(entry);
  }
  std::string out;
  // Each line is written back with a newline, so the result always ends with one, even when the
  // old file did not.
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

std::string UserConfigFolder() {
  // Only an absolute XDG_CONFIG_HOME is used; an empty or relative one falls back to HOME, and
  // without HOME the result is "/.config".
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config";
}

std::string DesktopExecCommand(const std::string& executable) {
  // Inside the quotes the desktop's own quoting rule escapes ", `, $ and \; a % is doubled.
  std::string quoted = "\"";
  for (char c : executable) {
    // For example, /opt/a$b%c becomes "/opt/a\$b%%c" %f; EntryValue then doubles that backslash
    // again when the Exec line is written.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += "\" %f";
  return quoted;
}

bool CanRegisterFileTypes() {
  const std::string dataHome = LocalAppDataFolder();
  if (dataHome.empty()) return false;
  const Folders f = FoldersOf(dataHome);
  // Stops at the first folder that cannot be created or written; the folders before it have been
  // created by then.
  for (const std::string& folder : {f.mime + "/packages", f.applications, f.appIcons, f.typeIcons, f.config})
    if (!WritableFolder(folder)) return false;
  return true;
}

bool RegisterFileType(const FileTypeRegistration& r, std::string& failedPath) {
  const std::string dataHome = LocalAppDataFolder();
  // With no data folder the call fails without setting failedPath or LastError().
  if (dataHome.empty()) return false;
  const Folders f = FoldersOf(dataHome);
  const std::string typeIcon = IconName(r.mimeType);
  // A missing icon file only drops the Icon lines and both icon copies; an icon file that exists
  // but cannot be read fails the whole registration.
  const bool icon = !r.iconFile.empty() && FileExists(r.iconFile);

  std::string mime =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      XmlText(r.mimeType) +
      "\">\n"
      "    <comment>" +
      XmlText(r.typeComment) + "</comment>\n";
  if (icon) mime += "    <icon name=\"" + XmlText(typeIcon) + "\"/>\n";
  mime += "    <glob pattern=\"*." + XmlText(r.extension) +
          "\"/>\n"
          "  </mime-type>\n"
          "</mime-info>\n";

  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" +
      EntryValue(r.applicationName) +
      "\n"
      "Comment=" +
      EntryValue(r.applicationComment) +
      "\n"
      "Exec=" +
      EntryValue(DesktopExecCommand(r.executable)) + "\n";
  // The entry names its icon by the application id, matching the <id>.png copy written below.
  if (icon) entry += "Icon=" + EntryValue(r.applicationId) + "\n";
  entry += "MimeType=" + r.mimeType +
           ";\n"
           "Terminal=false\n"
           "Categories=Office;Education;\n";

  const std::string desktopFile = r.applicationId + ".desktop";
  struct Write {
    std::string path, bytes;
  };
  std::vector<Write> writes = {{f.mime + "/packages/" + r.applicationId + ".xml", mime},
                               {f.applications + "/" + desktopFile, entry}};
  // The icon and mimeapps.list are both read before the first write, so a failed read leaves every
  // file untouched.
  if (icon) {
    std::string png;
    if (!ReadFileBytes(r.iconFile, png)) {
      failedPath = r.iconFile;
      return false;
    }
    writes.push_back({f.appIcons + "/" + r.applicationId + ".png", png});
    writes.push_back({f.typeIcons + "/" + typeIcon + ".png", png});
  }
  const std::string mimeapps = f.config + "/mimeapps.list";
  std::string oldDefaults;
  // A missing mimeapps.list starts from empty content, which WithDefault turns into a new group.
  if (FileExists(mimeapps) && !ReadFileBytes(mimeapps, oldDefaults)) {
    failedPath = mimeapps;
    return false;
  }
  writes.push_back({mimeapps, WithDefault(oldDefaults, r.mimeType, desktopFile)});

  // Files are written in this order: type package, desktop entry, the two icon copies, then
  // mimeapps.list. A failure stops there, and the files already written stay in place.
  for (const Write& w : writes) {
    if (!MakeFolders(ParentFolder(w.path)) || !WriteWhole(w.path, w.bytes)) {
      failedPath = w.path;
      return false;
    }
  }

  // The desktop finds new types and entries through its caches; a missing tool only delays that.
  if (const std::string tool = FindProgram("update-mime-database"); !tool.empty())
    RunProgram(tool, {f.mime}, kToolTimeoutMs);
  if (const std::string tool = FindProgram("update-desktop-database"); !tool.empty())
    RunProgram(tool, {f.applications}, kToolTimeoutMs);
  // Without its cache, the icons folder the icons went to makes every icon lookup of every start
  // (ours, and every program's) look through all its sizes file by file.
  if (const std::string tool = FindProgram("gtk-update-icon-cache"); icon && !tool.empty())
    RunProgram(tool, {"--ignore-theme-index", "--force", "--quiet", dataHome + "/icons/hicolor"}, kToolTimeoutMs);
  return true;
}

}  // namespace platform
