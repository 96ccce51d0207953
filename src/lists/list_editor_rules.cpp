#include "lists/list_editor_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "app/cp1252.h"
#include "app/item_file.h"
#include "sound/sound_player.h"

namespace tallamor {

QString automatic_wave_name(const QString& word, const QString& pronounce) {
  if (word.isEmpty()) return QString();
  if (pronounce.isEmpty()) return word.trimmed().toLower() + QStringLiteral(".wav");
  return pronounce;
}

std::optional<QChar> first_unstorable(QStringView text) {
  for (QChar ch : text)
    if (ch == QLatin1Char('"') || !cp1252_can_encode(ch)) return ch;
  return std::nullopt;
}

QString unstorable_letter_text(QChar ch) {
  return QStringLiteral("The character %1 cannot be stored in a spelling list file.").arg(ch);
}

QString double_quote_text() {
  return QStringLiteral("\" Double quote character not allowed.\r\n\r\n' Please use single quote character.");
}

namespace {

// The text of a Text In file: decoded by its byte-order mark, else as
// Windows-1252.
QString text_in_text(const QByteArray& bytes) {
  if (const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes)) {
    QStringDecoder decoder(*encoding);
    return decoder.decode(bytes);
  }
  return decode_cp1252(bytes);
}

// The text without control characters other than the line ends that
// separate items: white space among them (a tab) becomes a blank, the others
// (NULs) go, as does a stray byte-order mark; a letter outside Windows-1252
// becomes "?" (a letter beyond U+FFFF only one).
QString without_controls(const QString& text) {
  QString clean;
  clean.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
      clean += ch;
    } else if (ch.category() == QChar::Other_Control) {
      if (ch.isSpace()) clean += QLatin1Char(' ');
    } else if (ch == QChar::ByteOrderMark) {
      continue;
    } else if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      clean += QLatin1Char('?');
      ++i;
    } else {
      clean += cp1252_can_encode(ch) ? ch : QLatin1Char('?');
    }
  }
  return clean;
}

}  // namespace

QStringList read_text_in_words(const QByteArray& bytes) {
  QStringList words;
  ItemReader reader(encode_cp1252(without_controls(text_in_text(bytes))));
  while (words.size() < kListRows) {
    const std::optional<QString> item = reader.text();
    if (!item) break;
    QString word = *item;
    word.remove(QLatin1Char('"'));
    word = word.trimmed();
    if (!word.isEmpty()) words << word;
  }
  return words;
}

bool same_file_path(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(a)).absoluteFilePath()) ==
         QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(b)).absoluteFilePath());
}

namespace {
// A name of the Wave Files folder that Delete may act on.
bool may_delete_recording_named(const QString& name) {
  return !name.isEmpty() && !is_explicit_wave_path(name) && !safe_wave_file_for_writing(name).isEmpty();
}
}  // namespace

QSet<QString> recordings_named_by_lists(const QStringList& folders, const QString& except) {
  QSet<QString> names;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    QStringList files = dir.entryList({QStringLiteral("*.spl")}, QDir::Files, QDir::Name);
    if (files.size() > kOtherListsBound) files = files.first(kOtherListsBound);
    for (const QString& file : files) {
      const QString path = dir.filePath(file);
      if (!except.isEmpty() && same_file_path(path, except)) continue;
      SpellingList list;
      if (load_spelling_list_file(path, list) != 0) continue;
      for (const ListEntry& row : list.rows)
        if (!row.pronounce.isEmpty() && !is_explicit_wave_path(row.pronounce)) names.insert(row.pronounce.trimmed().toUpper());
    }
  }
  return names;
}

QStringList recordings_to_delete(const std::array<QString, kListRows>& pronounce,
                                 const QSet<QString>& used_elsewhere) {
  QStringList names;
  QSet<QString> seen;
  for (const QString& name : pronounce) {
    if (!may_delete_recording_named(name)) continue;
    const QString key = name.trimmed().toUpper();
    if (used_elsewhere.contains(key) || seen.contains(key)) continue;
    seen.insert(key);
    names.append(name);
  }
  return names;
}

void delete_list_recordings(std::array<QString, kListRows>& pronounce, const QSet<QString>& used_elsewhere) {
  for (const QString& name : recordings_to_delete(pronounce, used_elsewhere)) {
    const QString file = safe_wave_file_for_writing(name);
    if (QFileInfo(file).isFile()) QFile::remove(file);
  }
  for (QString& name : pronounce)
    if (may_delete_recording_named(name)) name = name.toLower();
}

}  // namespace tallamor
