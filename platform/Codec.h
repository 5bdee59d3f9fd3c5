// Windows-1250 <-> UTF-8. Every byte value decodes to one code point and encodes back to the same
// byte, so any file read and written again keeps its bytes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1250 bytes to UTF-8.
std::string FromCp1250(std::string_view bytes);
// UTF-8 to Windows-1250; a character the code page cannot hold (or a byte that is not valid
// UTF-8) becomes "?".
std::string ToCp1250(std::string_view utf8);

// Upper-cases only the ASCII letters a to z, as the program's keys and sorting expect.
std::string UpperAscii(std::string text);

// A value as one line of text: line breaks and tabs become a blank (a CR LF pair one blank, a
// break at the very end nothing), every other control character is dropped. A value written to a
// file can then never split its line, its record or (with Ctrl-Z) the file.
std::string OneLineText(std::string_view utf8);
// OneLineText, and without the C1 controls too (U+0080 to U+009F, what the code page's undefined
// bytes decode to): for values taken over from another program's file, which nobody typed.
std::string TextWithoutControls(std::string_view utf8);

// Byte offset of the character after the one at `pos` (texts are UTF-8 inside).
size_t NextChar(std::string_view utf8, size_t pos);
// The text without its first character, whatever it is ("" for an empty text).
std::string WithoutFirstChar(std::string_view utf8);

}  // namespace platform
