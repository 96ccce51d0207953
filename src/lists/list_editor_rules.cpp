/*
 * Turns what the list editor holds or reads into cell text, messages and file deletions. Text In
 * takes two steps: read_text_in decodes the bytes and fills a TextInResult line by line, then
 * text_in_notice words what was left out. For Delete, the names gathered by
 * recordings_named_by_lists must go unchanged to both delete_recordings_question and
 * delete_list_recordings, since each works out the doomed files anew through recordings_to_delete.
 * Names are matched trimmed and in capitals, so both sides must build that key alike.
 */
#include "lists/list_editor_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "core/app_settings.h"
#include "core/cp1252.h"
#include "core/item_file.h"
#include "sound/sound_player.h"

namespace tallamor {

QString automatic_wave_name(const QString& word, const QString& pronounce) {
  if (word.isEmpty()) return QString();
  if (pronounce.isEmpty()) return word.trimmed().toLower() + QStringLiteral(".wav");
  // A name already in the cell outlives a change of the word: with "cat.wav" there, changing the
  // word to "dog" keeps "cat.wav", while clearing the word empties the cell.
  return pronounce;
}

std::optional<char32_t> first_unstorable(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      return QChar::surrogateToUcs4(ch, text[i + 1]);
    if (ch == QLatin1Char('"') || !cp1252_can_encode(ch)) return ch.unicode();
  }
  return std::nullopt;
}

QString unstorable_letter_text(char32_t ch) {
  const QString shown = QChar::isSurrogate(ch)
                            ? QStringLiteral("U+%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')).toUpper()
                            : QString::fromUcs4(&ch, 1);
  return QStringLiteral("The character %1 cannot be stored in a spelling list file.").arg(shown);
}

QString double_quote_text() {
  return QStringLiteral("\" Double quote character not allowed.\r\n\r\n' Please use single quote character.");
}

namespace {

// The most refused words that the Text In message names one by one.
constexpr int kRefusalsNamed = 10;

// The text of a Text In file: decoded by its byte-order mark, else as UTF-8
// when it is valid UTF-8, else as Windows-1252.
QString text_in_text(const QByteArray& bytes) {
  if (const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes)) {
    QStringDecoder decoder(*encoding);
    return decoder.decode(bytes);
  }
  // Stateless makes a sequence cut off at the end of the bytes an error instead of a state kept
  // for a next call. A file ending in the single byte E9 after "caf" is therefore not valid UTF-8
  // and is read as Windows-1252, giving "café".
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // The decoding runs only when the result becomes a QString, so hasError means something only
  // after this assignment; with auto here the test would come too early.
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return decode_cp1252(bytes);
}

// One line without control characters other than the tabs that separate
// items: other white space among them becomes a blank, the rest (NULs) go,
// as does a stray byte-order mark.
QString without_controls(QStringView line) {
  QString clean;
  clean.reserve(line.size());
  for (const QChar ch : line) {
    if (ch == QLatin1Char('\t')) {
      clean += ch;
    } else if (ch.category() == QChar::Other_Control) {
      if (ch.isSpace()) clean += QLatin1Char(' ');
    } else if (ch != QChar::ByteOrderMark) {
      clean += ch;
    }
  }
  return clean;
}

// Takes the words of one line into the result.
void read_text_in_line(QStringView line, int number, TextInResult& result) {
  ItemReader reader = ItemReader::of_text(without_controls(line));
  while (const std::optional<QString> item = reader.text()) {
    for (QString word : item->split(QLatin1Char('\t'))) {
      word.remove(QLatin1Char('"'));
      word = word.trimmed();
      if (word.isEmpty()) continue;
      // A full list is tested before the letters: once 32 words are in, a further word counts as
      // dropped even if it holds a letter that would be refused. Refused words take no row, so of
      // 33 words with the fifth refused, 32 come in and none is dropped.
      if (result.words.size() >= kListRows) {
        if (result.first_dropped_line == 0) result.first_dropped_line = number;
        result.last_dropped_line = number;
      } else if (const std::optional<char32_t> bad = first_unstorable(word)) {
        result.refused.append({number, *bad});
      } else {
        result.words.append(word);
      }
    }
  }
}

QString line_span(int first, int last) {
  return first == last ? QStringLiteral("line %1").arg(first) : QStringLiteral("lines %1 to %2").arg(first).arg(last);
}

}  // namespace

TextInResult read_text_in(const QByteArray& bytes) {
  TextInResult result;
  const QString text = text_in_text(bytes);
  const qsizetype size = text.size();
  int number = 0;
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = start;
    while (end < size && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    read_text_in_line(QStringView(text).sliced(start, end - start), ++number, result);
    // A line ends in CR LF, CR or LF.
    start = end;
    // CR LF is stepped over as one ending; taken as two it would add an empty line and put later
    // line numbers out.
    if (start < size && text[start] == QLatin1Char('\r')) {
      ++start;
      if (start < size && text[start] == QLatin1Char('\n')) ++start;
    } else if (start < size) {
      ++start;
    }
  }
  return result;
}

QString text_in_notice(const TextInResult& result, const QString& path) {
  static_assert(kListRows == 32, "the message counts the rows of a list");
  const QString& pb = run_time().paragraph_break;
  QStringList parts;
  if (!result.refused.isEmpty()) {
    QStringList named;
    const qsizetype shown = std::min<qsizetype>(result.refused.size(), kRefusalsNamed);
    for (const TextInResult::Refusal& refusal : result.refused.first(shown))
      named << QStringLiteral("Line %1: ").arg(refusal.line) + unstorable_letter_text(refusal.character);
    QString part = named.join(run_time().line_break);
    if (result.refused.size() > kRefusalsNamed) {
      const qsizetype more = result.refused.size() - shown;
      part += run_time().line_break +
              QStringLiteral("%1 more such %2, up to line %3.")
                  .arg(more)
                  .arg(more == 1 ? QStringLiteral("word") : QStringLiteral("words"))
                  .arg(result.refused.constLast().line);
    }
    parts << part + pb + QStringLiteral("Words with these characters were not read.");
  }
  if (result.first_dropped_line != 0)
    parts << QStringLiteral("A spelling list holds 32 words: the words after the 32nd, on %1, were not read.")
                 .arg(line_span(result.first_dropped_line, result.last_dropped_line));
  if (result.words.isEmpty() && result.refused.isEmpty())
    parts << QStringLiteral("The file holds no words.") + pb + path;
  return parts.join(pb);
}

bool same_file_path(const QString& a, const QString& b) {
  // Two empty paths would compare equal below, but the start path is empty for a new list and must
  // match no file.
  if (a.isEmpty() || b.isEmpty()) return false;
  return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(a)).absoluteFilePath()) ==
         QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(b)).absoluteFilePath());
}

namespace {
// A name of the Wave Files folder that Delete may act on.
bool may_delete_recording_named(const QString& name) {
  // An empty result from safe_wave_file_for_writing is taken as a refusal of the name. The list of
  // doomed files and the lower-casing in delete_list_recordings both go through this one test.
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
      // The list being edited is left out, or its own names would count as used elsewhere and its
      // recordings would be kept.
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
    // The first spelling met is the one returned: "Cat.wav" in row 1 and "CAT.WAV" in row 5 share
    // the key "CAT.WAV", so only "Cat.wav" is listed.
    const QString key = name.trimmed().toUpper();
    if (used_elsewhere.contains(key) || seen.contains(key)) continue;
    seen.insert(key);
    names.append(name);
  }
  return names;
}

QString delete_recordings_question(const std::array<QString, kListRows>& pronounce,
                                   const QSet<QString>& used_elsewhere) {
  const QStringList doomed = recordings_to_delete(pronounce, used_elsewhere);
  const QString& pb = run_time().paragraph_break;
  QString question = kDeleteRecordingsQuestion + pb;
  question += doomed.isEmpty() ? QStringLiteral("No wave audio file will be deleted.")
                               : QStringLiteral("These files will be deleted:") + pb + doomed.join(QLatin1Char('\n'));
  QStringList kept;
  for (const QString& name : pronounce)
    if (!name.isEmpty() && used_elsewhere.contains(name.trimmed().toUpper()) && !kept.contains(name)) kept.append(name);
  if (!kept.isEmpty())
    question += pb + QStringLiteral("Kept, because other lists use them:") + pb + kept.join(QLatin1Char('\n'));
  return question;
}

void delete_list_recordings(std::array<QString, kListRows>& pronounce, const QSet<QString>& used_elsewhere) {
  // The files go first, under the names as the rows spell them; the lower-casing comes after and
  // also covers names whose files were kept for other lists.
  for (const QString& name : recordings_to_delete(pronounce, used_elsewhere)) {
    const QString file = safe_wave_file_for_writing(name);
    if (QFileInfo(file).isFile()) QFile::remove(file);
  }
  for (QString& name : pronounce)
    if (may_delete_recording_named(name)) name = name.toLower();
}

}  // namespace tallamor
