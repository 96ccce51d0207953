#pragma once
// Windows-1252 is the 8-bit character set of Tallamor's text files (settings,
// spelling lists, feedback descriptions, data log), so that files made on
// other computers keep their accented letters.
#include <QByteArray>
#include <QString>

namespace tallamor {

QString decode_cp1252(QByteArrayView bytes);
// Whether the character has a byte in Windows-1252.
bool cp1252_can_encode(QChar ch);
// Characters outside Windows-1252 become '?'.
QByteArray encode_cp1252(QStringView text);

}  // namespace tallamor
