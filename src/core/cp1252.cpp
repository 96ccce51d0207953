/*
 * Converts between Windows-1252 bytes and UTF-16 text with one table for the range 0x80..0x9F; all
 * other bytes equal their code points. Both directions read the same table, so decoding any bytes
 * and encoding the result gives the same bytes back.
 */
#include "core/cp1252.h"

#include <array>

namespace tallamor {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which are kept as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString decode_cp1252(QByteArrayView bytes) {
  QString out;
  out.resize(bytes.size());
  QChar* dst = out.data();
  for (char c : bytes) {
    // A plain char may be signed; without the cast 0xE9 could turn negative and miss the range
    // tests.
    const auto b = static_cast<unsigned char>(c);
    char16_t u = b;
    // Byte 0x80 becomes U+20AC, while 0x81 has a 0 entry and stays U+0081.
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) u = kHigh[b - 0x80];
    *dst++ = QChar(u);
  }
  return out;
}

bool cp1252_can_encode(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return true;
  // U+0081 passes through its 0 entry, but U+0080 fails because byte 0x80 belongs to U+20AC.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) return true;
  return false;
}

QByteArray encode_cp1252(QStringView text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(static_cast<char>(u));
      continue;
    }
    // Stays when no entry matches; a character outside the BMP is two QChars and so gives two
    // question marks.
    char b = '?';
    for (int i = 0; i < 32; ++i) {
      if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
        b = static_cast<char>(0x80 + i);
        break;
      }
    }
    out.append(b);
  }
  return out;
}

}  // namespace tallamor
