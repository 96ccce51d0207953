/*
 * Turns the bytes of a data log back into plays for a ProgressLog. Bytes arrive in pieces of any
 * size; feed joins them into lines, and line hands each one to the field parser, which cuts it at
 * fixed columns and then at the variable option, path and word list. A line that does not fit is
 * counted as unreadable and reading goes on. finish must follow the last feed, because it handles
 * a last line without a line end and closes the log.
 */
#include "records/data_log_reader.h"

#include <QFile>
#include <algorithm>
#include <array>

#include "core/cp1252.h"
#include "core/file_errors.h"
#include "records/data_log.h"

namespace tallamor {

namespace {

// The offsets follow from the widths the writer uses: name at 12, activity at 33, score at 51. The
// score's six columns are three for the number and three for "%  ".
constexpr int kDateWidth = 10;
constexpr int kNameStart = kDateWidth + 2;
constexpr int kActivityStart = kNameStart + kDataLogNameWidth;
constexpr int kScoreStart = kActivityStart + kDataLogActivityWidth;
constexpr int kScoreWidth = 6;
// No record comes near: 71 columns, a list path, 32 words.
constexpr qsizetype kMaxLineLength = 64 * 1024;
// The log is read one mebibyte at a time, so a large file is never held whole in memory.
constexpr qint64 kReadPiece = 1 << 20;

// Logged activity titles, trimmed, by activity number.
constexpr std::array<const char*, 6> kTitles = {"WORDS",         "SENTENCE COMPLETE", "WORD SCRAMBLE",
                                                "SENTENCE CORRECT", "WORD SEARCH",    "JOIN LETTERS"};

// The first `n` bytes, or all when there are fewer.
QByteArrayView head(QByteArrayView text, qsizetype n) { return text.first(std::min(n, text.size())); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(QByteArrayView text) { return !text.isEmpty() && std::all_of(text.begin(), text.end(), is_digit); }

// Callers check for digits first and pass at most four, so the sum cannot overflow; "09" gives 9.
int number(QByteArrayView digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// The index is cast straight to ActivityKind, so the order of kTitles must match the order of the
// enumerators.
std::optional<ActivityKind> activity_of(QByteArrayView column) {
  const QByteArrayView title = column.trimmed();
  for (std::size_t i = 0; i < kTitles.size(); ++i)
    if (title == QByteArrayView(kTitles[i])) return static_cast<ActivityKind>(i);
  return std::nullopt;
}

// A wrong shape gives a null date, and an impossible one such as 13-40-2020 gives an invalid
// QDate, so the caller needs just one isValid test.
QDate date_of(QByteArrayView text) {
  // MM-DD-YYYY
  if (text.size() != kDateWidth || text[2] != '-' || text[5] != '-') return {};
  if (!all_digits(text.sliced(0, 2)) || !all_digits(text.sliced(3, 2)) || !all_digits(text.sliced(6, 4))) return {};
  return QDate(number(text.sliced(6, 4)), number(text.sliced(0, 2)), number(text.sliced(3, 2)));
}

// The option column at the start of `rest`: its length, or -1.
qsizetype option_length(QByteArrayView rest, QByteArrayView& option) {
  static constexpr std::array<const char*, 4> fixed = {"Voice Only    ", "Word Preview  ", "Word View     ",
                                                       "n/a           "};
  for (const char* text : fixed) {
    const QByteArrayView f(text);
    if (rest.startsWith(f)) {
      option = f.trimmed();
      // The option is stored trimmed, but the length returned includes the padding, so that the
      // caller lands on the list path.
      return f.size();
    }
  }
  // The delay has no fixed width: "Flash Word 5  " is 14 columns and "Flash Word 12  " is 15. At
  // least one digit and both closing blanks are required.
  const QByteArrayView flash("Flash Word ");
  if (!rest.startsWith(flash)) return -1;
  qsizetype end = flash.size();
  while (end < rest.size() && is_digit(rest[end])) ++end;
  if (end == flash.size() || head(rest.sliced(end), 2) != QByteArrayView("  ")) return -1;
  option = rest.first(end);
  return end + 2;
}

// Setting bit 0x20 folds ASCII capitals to small letters, so ".SPL" matches too. The length test
// comes first to keep the reads inside the text.
bool is_spl_at(QByteArrayView text, qsizetype i) {
  return i + 4 <= text.size() && text[i] == '.' && (text[i + 1] | 0x20) == 's' && (text[i + 2] | 0x20) == 'p' &&
         (text[i + 3] | 0x20) == 'l';
}

}  // namespace

// Returns nothing at the first column that does not fit. The option in the result is a view into
// `text`, so those bytes must outlive it.
std::optional<DataLogFields> parse_data_log_fields(QByteArrayView text) {
  // This length covers the date, name and activity columns, which the slices below take without
  // further checks.
  if (text.size() < kScoreStart) return std::nullopt;
  DataLogFields r;
  r.date = date_of(text.first(kDateWidth));
  if (!r.date.isValid() || text.sliced(kDateWidth, 2) != QByteArrayView("  ")) return std::nullopt;
  r.name = text.sliced(kNameStart, kDataLogNameWidth);
  while (r.name.endsWith(' ')) r.name.chop(1);
  const std::optional<ActivityKind> activity = activity_of(text.sliced(kActivityStart, kDataLogActivityWidth));
  if (!activity) return std::nullopt;
  r.activity = *activity;
  qsizetype at = kScoreStart;
  // Word Search lines have no score, so their option starts at column 51 instead of 57.
  if (r.activity != ActivityKind::WordSearch) {
    if (text.size() < at + kScoreWidth) return std::nullopt;
    const QByteArrayView score = text.sliced(at, kScoreWidth);
    if (score.sliced(3) != QByteArrayView("%  ")) return std::nullopt;
    const QByteArrayView digits = score.first(3).trimmed();
    if (!all_digits(digits)) return std::nullopt;
    r.score = number(digits);
    if (r.score > 100) return std::nullopt;
    at += kScoreWidth;
  }
  const qsizetype option = option_length(text.sliced(at), r.option);
  if (option < 0) return std::nullopt;
  // "n/a" and Word Search must occur together; either one without the other rejects the line.
  if ((r.activity == ActivityKind::WordSearch) != (r.option == QByteArrayView("n/a"))) return std::nullopt;
  at += option;

  // The list path, then "  word" for every misspelled word. A list path is
  // taken to end with its ".spl" (the last one followed by the line's end or
  // a double blank); without one, at the first double blank.
  const QByteArrayView rest = text.sliced(at);
  qsizetype path_end = -1;
  // Searching from the end keeps a path whole even if a folder name holds a double blank. In
  // "C:\my  lists\a.spl  cat" the path ends after ".spl" and "  cat" is left. A rest shorter than
  // four bytes skips the loop.
  for (qsizetype i = rest.size() - 4; i >= 0; --i) {
    if (!is_spl_at(rest, i)) continue;
    const qsizetype end = i + 4;
    if (end == rest.size() || head(rest.sliced(end), 2) == QByteArrayView("  ")) {
      path_end = end;
      break;
    }
  }
  if (path_end < 0) {
    path_end = rest.indexOf(QByteArrayView("  "));
    if (path_end < 0) path_end = rest.size();
  }
  r.list_path = rest.first(path_end);
  r.misspelled = rest.sliced(path_end);
  return r;
}

// Takes one word off the front of `rest`; an empty result means there are no more. From "  cat*
// dog" the calls give "cat", "dog", then empty.
QByteArrayView next_misspelled_word(QByteArrayView& rest) {
  // Pieces between double blanks, empty ones skipped.
  while (!rest.isEmpty()) {
    const qsizetype gap = rest.indexOf(QByteArrayView("  "));
    QByteArrayView word = gap < 0 ? rest : rest.first(gap);
    rest = gap < 0 ? QByteArrayView() : rest.sliced(gap + 2);
    // The star is the hint mark written after the word, not part of its spelling.
    if (word.endsWith('*')) word.chop(1);
    if (!word.isEmpty()) return word;
  }
  return {};
}

std::optional<DataLogRecord> parse_data_log_line(const QString& line) {
  // Encoding first makes one character one byte, as the fixed columns need. The array is named so
  // that the views in `fields` stay valid until they are decoded below.
  const QByteArray bytes = encode_cp1252(line);
  const std::optional<DataLogFields> fields = parse_data_log_fields(bytes);
  if (!fields) return std::nullopt;
  DataLogRecord r;
  r.date = fields->date;
  r.name = decode_cp1252(fields->name);
  r.activity = fields->activity;
  r.score = fields->score;
  r.option = decode_cp1252(fields->option);
  r.list_path = decode_cp1252(fields->list_path);
  QByteArrayView rest = fields->misspelled;
  for (QByteArrayView word = next_misspelled_word(rest); !word.isEmpty(); word = next_misspelled_word(rest))
    r.misspelled << decode_cp1252(word);
  return r;
}

// Takes a line without its "\n". Blank lines are passed over and do not count as unreadable.
void DataLogLineReader::line(QByteArrayView raw) {
  if (raw.endsWith('\r')) raw.chop(1);
  if (raw.trimmed().isEmpty()) return;
  const std::optional<DataLogFields> fields = parse_data_log_fields(raw);
  if (!fields) {
    log_.add_unreadable_line();
    return;
  }
  log_.add_play(fields->date, fields->name, fields->activity, fields->score);
  QByteArrayView rest = fields->misspelled;
  for (QByteArrayView word = next_misspelled_word(rest); !word.isEmpty(); word = next_misspelled_word(rest))
    log_.add_misspelled(word);
}

void DataLogLineReader::feed(QByteArrayView bytes) {
  while (!bytes.isEmpty()) {
    const qsizetype end = bytes.indexOf('\n');
    const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
    bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
    // Once a line passes the limit its text is dropped, and the flag makes later pieces skip ahead
    // to the next line end. The line is then counted once as unreadable, however many pieces it
    // spanned.
    if (!overlong_ && partial_.size() + piece.size() > kMaxLineLength) {
      overlong_ = true;
      partial_.clear();
    }
    if (end < 0) {
      // The line goes on in the next piece.
      if (!overlong_) partial_.append(piece);
      continue;
    }
    if (overlong_) {
      log_.add_unreadable_line();
      overlong_ = false;
    } else if (partial_.isEmpty()) {
      // A line that lies whole within the piece is parsed in place, without a copy.
      line(piece);
    } else {
      partial_.append(piece);
      line(partial_);
      partial_.clear();
    }
  }
}

void DataLogLineReader::finish() {
  // A log cut off inside an overlong line still counts that line as unreadable.
  if (overlong_)
    log_.add_unreadable_line();
  else if (!partial_.isEmpty())
    line(partial_);
  partial_.clear();
  overlong_ = false;
  log_.finish();
}

ProgressLog parse_data_log(QByteArrayView bytes) {
  ProgressLog log;
  DataLogLineReader reader(log);
  reader.feed(bytes);
  reader.finish();
  return log;
}

// Returns 0 or the error number. `out` is replaced at the start and finished on each way out, so
// after a failure it is an empty, finished log.
int read_data_log_file(const QString& path, ProgressLog& out) {
  out = ProgressLog{};
  DataLogLineReader reader(out);
  QFile file;
  const ReadResult opened = open_file(file, path, kDataLogBound);
  if (opened.error != 0) {
    reader.finish();
    return opened.error;
  }
  QByteArray piece(kReadPiece, Qt::Uninitialized);
  for (;;) {
    const qint64 got = file.read(piece.data(), kReadPiece);
    if (got < 0) {
      // A read failure part way discards the plays gathered so far, so that a partial log is not
      // taken for the whole.
      out = ProgressLog{};
      out.finish();
      return file_error::kAccessError;
    }
    if (got == 0) break;
    // Just the first `got` bytes are passed on, as the buffer starts uninitialised and a short
    // read leaves old bytes behind them.
    reader.feed(QByteArrayView(piece.constData(), got));
  }
  reader.finish();
  return 0;
}

}  // namespace tallamor
