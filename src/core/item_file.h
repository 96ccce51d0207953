#pragma once
// Items: the one text format of the program's own files (settings, spelling
// lists, feedback descriptions).
//
// A text item is the text between double quotes, with no escape; a number
// item is the decimal integer with a leading blank (or minus sign) and a
// trailing blank. Items on one line are separated by blanks up to the start of
// the next 14-character print zone; lines end in CR LF. Files are Windows-1252.
#include <QByteArray>
#include <QString>
#include <optional>

namespace tallamor {

// Classic file error number for reading past the end of a file.
inline constexpr int kInputPastEnd = 62;

class ItemWriter {
 public:
  static constexpr int kZoneWidth = 14;

  ItemWriter();

  // A double quote in the value is dropped: no text item can hold one.
  void text(const QString& value);
  // A cell of a list or a feedback description: the double quotes dropped
  // first, then the blanks around what is left trimmed, so that the text
  // read back saves the same again.
  void trimmed_text(const QString& value);
  void number(qint64 value);
  // Ends the current line with CR LF.
  void end_line();
  // Everything written so far, encoded as Windows-1252.
  QByteArray bytes() const;

 private:
  void separate();
  QString all_;
  int column_ = 0;  // characters on the current line
};

class ItemReader {
 public:
  explicit ItemReader(const QByteArray& bytes);
  // A reader of text that is already decoded (a file in another encoding).
  static ItemReader of_text(QString text);

  // Each returns nothing when the file ends before the item starts.
  std::optional<QString> text();
  // A number item that is not a number yields 0.
  std::optional<qint64> number();
  bool at_end() const;

 private:
  struct Decoded {};
  ItemReader(Decoded, QString text);
  bool skip_to_item();
  void skip_after_item();
  const QString data_;
  qsizetype pos_ = 0;
};

}  // namespace tallamor
