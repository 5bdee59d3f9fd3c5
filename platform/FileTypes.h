// Registering a file type with the desktop, per user, the freedesktop.org way (our stand-in for
// the registry's file associations): a MIME type for the extension, a desktop entry that opens
// the file with the program, the program's icon, and the type's default application.
#pragma once

#include <string>

namespace platform {

struct FileTypeRegistration {
  std::string mimeType;         // "application/x-wendolia"
  std::string extension;        // "wdl"
  std::string typeComment;      // what the desktop calls a file of the type
  std::string applicationId;    // names the desktop entry (<id>.desktop) and the program's icon
  std::string applicationName;  // the entry's name in menus and "open with" lists
  std::string applicationComment;
  std::string executable;  // full path of the program; the entry starts it with the file
  std::string iconFile;    // PNG of the program's icon; "" for none
};

// Whether the per-user folders that a registration writes can be written; missing ones are
// created. LastError() holds the code of the first that cannot.
bool CanRegisterFileTypes();

// Writes the registration and updates the desktop's databases when their tools are present.
// False when a file cannot be written (LastError(), and `failedPath` names it).
bool RegisterFileType(const FileTypeRegistration& registration, std::string& failedPath);

// The Exec line's command for a program and one file (%f), quoted as desktop entries require.
std::string DesktopExecCommand(const std::string& executable);

// $XDG_CONFIG_HOME, else ~/.config.
std::string UserConfigFolder();

}  // namespace platform
