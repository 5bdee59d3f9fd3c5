/*
 * Converts text between a single-byte code page and UTF-8 through one 128-entry table for the high
 * bytes; the reverse map is built from it. Both converters first scan for a byte above 0x7F and
 * return plain ASCII unchanged. The other helpers clean UTF-8 values: OneLineText folds line
 * breaks and tabs into spaces and drops C0 controls, TextWithoutControls also drops C1 controls,
 * and NextChar steps over whole characters.
 */
#include "platform/Codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

// Code points of bytes 0x80..0xFF. The five bytes the code page leaves undefined map to the C1
// control with the same number, so that they survive a round trip.
constexpr std::array<char32_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  // Built once, on the first ToCp1250 call that meets a non-ASCII byte.
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (size_t i = 0; i < kHigh.size(); ++i) m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
    return m;
  }();
  return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Writes one to three bytes, which covers only code points below 0x10000; 0xE9 gives 0xC3 0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; returns false (and consumes one byte) when it is not valid.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return false;
  }
  // A lead byte whose sequence runs past the end is invalid, such as 0xC3 as the last byte.
  if (i + len > s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    // Each continuation byte adds six bits: for 0xC3 0xA9, cp starts at 0x03 and becomes (0x03 <<
    // 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  i += len;
  return true;
}

}  // namespace

std::string FromCp1250(std::string_view bytes) {
  // Most lines are plain ASCII.
  size_t i = 0;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  if (i == bytes.size()) return std::string(bytes);
  std::string out;
  // Each high byte grows to two or three UTF-8 bytes; the reserve allows a quarter more than the
  // input.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      AppendUtf8(out, kHigh[b - 0x80]);
  }
  return out;
}

std::string ToCp1250(std::string_view utf8) {
  size_t ascii = 0;
  while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
  if (ascii == utf8.size()) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  const auto& rev = ReverseTable();
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, i, cp)) {
      // An invalid byte gives one "?" and decoding resumes at the next byte, so 0xC3 0x41 gives
      // "?A".
      out += '?';
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      auto it = rev.find(cp);
      // A code point with no byte in the table becomes "?".
      out += it == rev.end() ? '?' : static_cast<char>(it->second);
    }
  }
  return out;
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

namespace {
bool IsLineBreak(char32_t cp) { return cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029; }
}  // namespace

std::string OneLineText(std::string_view utf8) {
  // Most values hold no control character at all.
  bool clean = true;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    // 0xE2 leads the UTF-8 forms of U+2028 and U+2029, so any text holding it takes the slow path,
    // even when it holds no break.
    if (b < 0x20 || b == 0x7F || b == 0xE2) {
      clean = false;
      break;
    }
  }
  if (clean) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, i, cp)) {
      out.append(utf8.substr(start, i - start));  // left for the encoder to turn into "?"
      continue;
    }
    if (IsLineBreak(cp)) {
      // CR LF counts as one break, and a break at the very end adds nothing: "a\r\nb" gives "a b"
      // and "a\n" gives "a".
      if (cp == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
      if (i < utf8.size()) out += ' ';
    } else if (cp == '\t') {
      out += ' ';
    } else if (cp >= 0x20 && cp != 0x7F) {
      out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

std::string TextWithoutControls(std::string_view utf8) {
  std::string text = OneLineText(utf8);
  // In UTF-8 a C1 control is 0xC2 followed by 0x80 to 0x9F; no other character holds that pair.
  size_t out = 0;
  // Compacts the text in place; out never passes i, so no unread byte is overwritten.
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
      ++i;
      continue;
    }
    text[out++] = text[i];
  }
  text.resize(out);
  return text;
}

size_t NextChar(std::string_view utf8, size_t pos) {
  ++pos;
  while (pos < utf8.size() && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

std::string WithoutFirstChar(std::string_view utf8) {
  if (utf8.empty()) return "";
  // "ąb" holds ą as two bytes, so NextChar(0) is 2 and the result is "b".
  return std::string(utf8.substr(std::min(NextChar(utf8, 0), utf8.size())));
}

}  // namespace platform
