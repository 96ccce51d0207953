#include "lists/editor_cell.h"

#include <QValidator>
#include <algorithm>

#include "core/palette16.h"
#include "lists/list_editor_rules.h"

namespace tallamor {

QFont editor_font(bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

namespace {

// Keeps double quotes out of a cell, refuses letters that the list file
// cannot hold and cuts typed or pasted text at the cell's limit.
class CellValidator : public QValidator {
 public:
  explicit CellValidator(EditorCell* cell) : QValidator(cell), cell_(cell) {}
  State validate(QString& input, int& pos) const override;

 private:
  EditorCell* cell_;
};

QValidator::State CellValidator::validate(QString& input, int& pos) const {
  if (cell_->setting()) return Acceptable;
  // Double quotes of pasted or dropped text go; the typed key never comes here.
  for (qsizetype i = input.size() - 1; i >= 0; --i) {
    if (input[i] != QLatin1Char('"')) continue;
    input.remove(i, 1);
    if (i < pos) --pos;
  }
  if (const std::optional<char32_t> bad = first_unstorable(input)) {
    emit cell_->letter_refused(*bad);
    return Invalid;
  }
  const QString& before = cell_->accepted();
  if (input.size() > cell_->limit() && input.size() > before.size()) {
    // Keep what was there and as much of the inserted text as fits.
    qsizetype head = 0;
    while (head < before.size() && head < input.size() && before[head] == input[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < input.size() - head &&
           before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
      ++tail;
    const qsizetype kept = input.size() - (input.size() - head - tail);
    const qsizetype room = std::max<qsizetype>(0, cell_->limit() - kept);
    const QString inserted = input.mid(head, input.size() - head - tail).left(room);
    input = input.left(head) + inserted + input.right(tail);
    pos = static_cast<int>(head + inserted.size());
    if (input.size() > std::max<qsizetype>(cell_->limit(), before.size())) return Invalid;
  }
  pos = std::min<int>(pos, static_cast<int>(input.size()));
  return Acceptable;
}

}  // namespace

EditorCell::EditorCell(int row, int column, QWidget* parent) : QLineEdit(parent), row_(row), column_(column) {
  setObjectName(QStringLiteral("%1_%2").arg(
      QStringList{QStringLiteral("word"), QStringLiteral("misspell_1"), QStringLiteral("misspell_2"),
                  QStringLiteral("sentence"), QStringLiteral("pronounce")}[column],
      QString::number(row)));
  setValidator(new CellValidator(this));
  setFont(editor_font(false));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, palette16(15));
  pal.setColor(QPalette::Text, palette16(0));
  setPalette(pal);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

void EditorCell::set_cell_text(const QString& text) {
  setting_ = true;
  setText(text);
  accepted_ = text;
  setting_ = false;
}

}  // namespace tallamor
