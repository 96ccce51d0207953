#pragma once
// The message panel: one of three fixed notes (the Word Search "Remove Hint"
// panel, the List Editor notes and the Wave File Usage notes), shown modally.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tallamor {

enum class NoteKind { RemoveHint, ListEditorNotes, WaveFileUsage };

// The note texts.
QString list_editor_notes_text();
QString wave_file_usage_text();

class message_form : public QDialog {
  Q_OBJECT
 public:
  explicit message_form(NoteKind kind, QWidget* parent = nullptr);

  QLabel* note_label() const { return Label1; }
  QPushButton* ok_button() const { return Command1; }
  QCheckBox* notes_box() const { return Check1; }

 protected:
  bool event(QEvent* event) override;

 private:
  QLabel* Label1;
  QPushButton* Command1;
  QCheckBox* Check1;
};

// Shows the note modally; returns when OK has been pressed (with the busy
// pointer showing, which the caller restores).
void show_note(NoteKind kind, QWidget* parent = nullptr);

}  // namespace tallamor
