/*
 * Reads and writes a small key=value text file and holds its options in one shared object. Loading
 * goes from file bytes through the parser into that object, and saving turns the object back into
 * bytes and replaces the file. Pairs with an unknown key travel along in a list, so a load
 * followed by a save keeps them. ProgramFolder must be set before either, since the path is built
 * from it on each call.
 */
#include "core/extra_options.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "core/app_settings.h"
#include "core/file_errors.h"

namespace tallamor {

namespace {

const QString kSpeakWords = QStringLiteral("speak_words_without_recordings");

// "1" / "0", also "true" / "false", "on" / "off" and "yes" / "no" as a person
// editing the file may write them; anything else is no value.
std::optional<bool> switch_value(const QString& text) {
  const QString v = text.trimmed().toLower();
  if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on") || v == QLatin1String("yes"))
    return true;
  if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("off") || v == QLatin1String("no"))
    return false;
  return std::nullopt;
}

// Limits keys to 1..64 letters, digits, '_', '.' or '-'. A line with any other key is dropped, not
// kept as unknown, and so is gone after the next save.
bool plain_key(const QString& key) {
  if (key.isEmpty() || key.size() > 64) return false;
  for (const QChar c : key)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-')))
      return false;
  return true;
}

}  // namespace

ExtraOptions& extra_options() {
  static ExtraOptions options;
  return options;
}

ExtraOptions read_extra_options(const QByteArray& bytes) {
  ExtraOptions options;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  // A file that is not text at all is damaged as a whole.
  if (utf8.hasError() || text.contains(QChar(0))) return options;
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // The first '=' splits the line, so "a=b=c" has the value "b=c"; a line without '=' or
    // starting with it is skipped.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    if (!plain_key(key)) continue;
    if (key == kSpeakWords) {
      // An unfit value changes nothing, so a fitting one from an earlier line stays in force.
      if (const std::optional<bool> on = switch_value(value)) options.speak_words_without_recordings = *on;
      continue;
    }
    // As for the known options, a later line of the same key wins.
    auto kept = std::find_if(options.unknown.begin(), options.unknown.end(),
                             [&key](const QPair<QString, QString>& k) { return k.first == key; });
    // The pair keeps its first place: a=1, b=2, a=3 is kept as a=3, b=2.
    if (kept != options.unknown.end()) {
      kept->second = value;
    } else {
      options.unknown.append({key, value});
    }
  }
  return options;
}

// The known option is written even at its default. Comment lines are not stored by the reader, so
// a save leaves only the heading made here.
QByteArray write_extra_options(const ExtraOptions& options) {
  QString text = QStringLiteral("# Tallamor options, one key=value a line (1 on, 0 off).\n");
  text += kSpeakWords + QLatin1Char('=') + (options.speak_words_without_recordings ? QLatin1Char('1') : QLatin1Char('0')) +
          QLatin1Char('\n');
  for (const auto& [key, value] : options.unknown) text += key + QLatin1Char('=') + value + QLatin1Char('\n');
  return text.toUtf8();
}

QString extra_options_path() { return QDir(run_time().ProgramFolder).filePath(kExtraOptionsFileName); }

void load_extra_options() {
  const ReadResult file = read_file(extra_options_path(), kOptionsFileBound);
  // Replaces the whole object, so a failed read also clears options and unknown pairs held before.
  extra_options() = file.error == 0 ? read_extra_options(file.bytes) : ExtraOptions{};
}

int save_extra_options() { return write_whole_file(extra_options_path(), write_extra_options(extra_options())); }

}  // namespace tallamor
