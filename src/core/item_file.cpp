#include "core/item_file.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/cp1252.h"

namespace tallamor {

// Room for the largest of the program's files (the settings file, about
// 4,000 characters), so that writing one takes a single allocation.
ItemWriter::ItemWriter() { all_.reserve(4096); }

void ItemWriter::separate() {
  if (column_ == 0) return;
  // Always at least one blank, then up to the start of the next zone.
  const int pad = kZoneWidth - (column_ % kZoneWidth);
  all_.resize(all_.size() + pad, QLatin1Char(' '));
  column_ += pad;
}

void ItemWriter::text(const QString& value) {
  separate();
  // The format has no escape: a double quote inside would end the item early
  // and shift every item after it. The windows refuse the key; this is the
  // last guard.
  QString item = value;
  item.remove(QLatin1Char('"'));
  all_.append(QLatin1Char('"'));
  all_.append(item);
  all_.append(QLatin1Char('"'));
  column_ += static_cast<int>(item.size()) + 2;
}

void ItemWriter::trimmed_text(const QString& value) {
  QString item = value;
  item.remove(QLatin1Char('"'));
  text(item.trimmed());
}

void ItemWriter::number(qint64 value) {
  separate();
  char digits[24];
  char* end = digits;
  if (value >= 0) *end++ = ' ';
  end = std::to_chars(end, digits + sizeof digits - 1, value).ptr;
  *end++ = ' ';
  all_.append(QLatin1StringView(digits, end - digits));
  column_ += static_cast<int>(end - digits);
}

void ItemWriter::end_line() {
  all_.append(QLatin1String("\r\n"));
  column_ = 0;
}

QByteArray ItemWriter::bytes() const { return encode_cp1252(all_); }

ItemReader::ItemReader(const QByteArray& bytes) : data_(decode_cp1252(bytes)) {}

ItemReader::ItemReader(Decoded, QString text) : data_(std::move(text)) {}

ItemReader ItemReader::of_text(QString text) { return ItemReader(Decoded{}, std::move(text)); }

bool ItemReader::at_end() const { return pos_ >= data_.size(); }

namespace {
bool is_line_end(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
}  // namespace

bool ItemReader::skip_to_item() {
  while (pos_ < data_.size() && (data_[pos_] == QLatin1Char(' ') || is_line_end(data_[pos_]))) ++pos_;
  return pos_ < data_.size();
}

void ItemReader::skip_after_item() {
  while (pos_ < data_.size() && data_[pos_] == QLatin1Char(' ')) ++pos_;
  if (pos_ < data_.size() && data_[pos_] == QLatin1Char(',')) ++pos_;
}

std::optional<QString> ItemReader::text() {
  if (!skip_to_item()) return std::nullopt;
  QString value;
  if (data_[pos_] == QLatin1Char('"')) {
    const qsizetype start = pos_ + 1;
    qsizetype close = data_.indexOf(QLatin1Char('"'), start);
    if (close < 0) close = data_.size();
    value = data_.mid(start, close - start);
    pos_ = std::min(close + 1, data_.size());
  } else {
    const qsizetype start = pos_;
    while (pos_ < data_.size() && data_[pos_] != QLatin1Char(',') && !is_line_end(data_[pos_])) ++pos_;
    value = data_.mid(start, pos_ - start).trimmed();
  }
  skip_after_item();
  return value;
}

std::optional<qint64> ItemReader::number() {
  if (!skip_to_item()) return std::nullopt;
  const qsizetype start = pos_;
  while (pos_ < data_.size() && data_[pos_] != QLatin1Char(' ') && data_[pos_] != QLatin1Char(',') &&
         !is_line_end(data_[pos_]))
    ++pos_;
  const QStringView token = QStringView(data_).sliced(start, pos_ - start);
  skip_after_item();
  bool ok = false;
  const qint64 whole = token.toLongLong(&ok);
  if (ok) return whole;
  const double real = token.toDouble(&ok);
  if (ok && std::isfinite(real) && std::fabs(real) < 9.0e18) return static_cast<qint64>(std::nearbyint(real));
  return 0;
}

}  // namespace tallamor
