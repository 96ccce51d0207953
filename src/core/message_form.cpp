/*
 * Builds and runs a modal panel that holds one fixed note. The constructor looks up the note's row
 * in a layout table, turns its fractions into twips of the screen and then into pixels, and places
 * the label, the OK button and, where the row asks for it, the check box. The controls talk back
 * through two connections: OK sets the busy pointer and ends the dialog, and the check box writes
 * the editor_notes setting at each click. The event handler restores the normal pointer when the
 * panel becomes active.
 */
#include "core/message_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

// The paragraph break comes from run_time(), so the text is put together at each call; the layout
// table therefore holds this function and not a string.
QString list_editor_notes_text() {
  const QString& p = run_time().paragraph_break;
  return QStringLiteral("List Editor Notes") + p +
         QStringLiteral("You may selectively choose which columns of information to input. You are not required to "
                        "enter all information columns. The columns you type in will depend on the Activities you "
                        "desire to use.") +
         p + QStringLiteral("To use the Words, Letter Scramble or the Word Search Activity, the Words column is needed.") +
         p + QStringLiteral("To use the Sentence Complete Activity, the Words and the Sentence columns are needed.") + p +
         QStringLiteral("To use the Sentence Correct Activity, the Words and the Sentence columns as well as both "
                        "Misspell columns are needed.") +
         p +
         QStringLiteral("The Wave File column records the \".wav\" filename. To specify a complete path for "
                        "pre-recorded wave files, please see \"Help\" for details.");
}

// Unlike the List Editor notes, this text ends with a paragraph break after its last sentence.
QString wave_file_usage_text() {
  const QString& p = run_time().paragraph_break;
  return QStringLiteral("WAVE FILE USAGE - Correct / Incorrect Voices") + p +
         QStringLiteral("To record correct / incorrect wave files enter a text description as a prompt in each "
                        "description field. Next, use the record buttons to activate the recorder and record your "
                        "wave files, the recorder will prompt you with your text descriptions.") +
         p +
         QStringLiteral("To specify pre-existing wave files for use you must enter a COMPLETE path including the DRIVE "
                        "designation in the description field, ie. C:\\sound\\wave\\file.wav. The recorder will NOT "
                        "record over or delete files that are specified by a path.") +
         p +
         QStringLiteral("Be sure to click the User Defined Wave Files option or the default wave files will be used.") +
         p;
}


namespace {

// A place of the panel that is centred on the screen.
constexpr double kCentred = -1;

// How each note is laid out, in fractions of the screen (twips) and of the
// panel.
struct NoteLayout {
  NoteKind kind;
  QString (*text)();
  double width, height;  // of the screen's width and height
  // Each of the two is tested for kCentred by itself, so a panel can be centred across the screen
  // and still have a fixed top, as the Wave File Usage row has.
  double left, top;      // of the screen's width and height, or kCentred
  double label_left;     // of the panel's width
  double label_width;    // of the panel's width
  double label_top;      // of the panel's height
  bool label_centred;    // else left-aligned
  // Multiplied by the screen's width in twips: 0.00086 on a screen of 28,800 twips (1,920 pixels
  // at 15 twips each) gives about 24.8 points.
  double font_size;      // points per twip of the screen's width
  double button_top;     // of the panel's height
  bool notes_box;        // with "Don't show this message again."
};

// Rows are found by their kind, not by position, but the first row is also the fallback of
// note_layout.
constexpr NoteLayout kNoteLayouts[] = {
    {NoteKind::RemoveHint, [] { return QStringLiteral("Remove Hint"); }, 0.21, 0.22, 0.78, 0.1, 0, 1, 0.1, true,
     0.00126, 0.4, false},
    {NoteKind::ListEditorNotes, list_editor_notes_text, 0.8, 0.85, kCentred, kCentred, 0.05, 0.9, 0.02, false,
     0.00086, 0.8, true},
    {NoteKind::WaveFileUsage, wave_file_usage_text, 0.75, 0.85, kCentred, 0.01, 0.05, 0.9, 0.03, false, 0.00085,
     0.85, false},
};

const NoteLayout& note_layout(NoteKind kind) {
  for (const NoteLayout& note : kNoteLayouts)
    if (note.kind == kind) return note;
  return kNoteLayouts[0];
}

}  // namespace

// The three controls are children of the panel, which deletes them. The check box has no text
// until a note needs it.
message_form::message_form(NoteKind kind, QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(true)),
      Label1(new QLabel(this)),
      Command1(new QPushButton(QStringLiteral("&OK"), this)),
      Check1(new QCheckBox(this)) {
  setObjectName(QStringLiteral("message_form"));
  keep_on_screen(this);
  setModal(true);
  setWindowTitle(kTitle);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  set_background(this, palette().color(QPalette::Base));

  Label1->setObjectName(QStringLiteral("Label1"));
  // Only the face and the weight last; the size is replaced below by one that follows the screen's
  // width.
  Label1->setFont(arial(12, true));
  Label1->setWordWrap(true);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  set_text_colour(Label1, QColor(0, 0, 255));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(arial(9.75, true));
  connect(Command1, &QPushButton::clicked, this, [this] {
    show_busy_pointer();
    accept();
  });
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setFont(arial(8.25, false));
  // A child hidden explicitly stays hidden when the panel is shown, so notes without the box need
  // no further step.
  Check1->hide();
  // A tick turns the notes off and clearing it turns them on again. The clicked signal does not
  // fire for setChecked, so the reset below leaves the setting alone.
  connect(Check1, &QCheckBox::clicked, this,
          [](bool checked) { app_settings().editor_notes = checked ? kOff : kOn; });

  // Sizes and places in twips of the screen; W and H are the panel's own.
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  const double tpp = twips_per_pixel(this);
  const double screen_w = area.width() * tpp;
  const double screen_h = area.height() * tpp;
  // Places and sizes stay in fractional twips until here, so each is rounded just once.
  auto px = [tpp](double twips) { return static_cast<int>(std::lround(twips / tpp)); };

  const NoteLayout& note = note_layout(kind);
  const double W = note.width * screen_w;
  const double H = note.height * screen_h;
  // Comparing doubles for equality holds here, as the table's value is the constant itself. With a
  // width of 0.8 on 28,800 twips, W is 23,040 and a centred panel starts at 2,880 twips, which is
  // 192 pixels at 15 twips each.
  const double left = note.left == kCentred ? (screen_w - W) / 2 : note.left * screen_w;
  const double top = note.top == kCentred ? (screen_h - H) / 2 : note.top * screen_h;
  Label1->setText(note.text());
  const double label_left = note.label_left * W;
  const double label_width = note.label_width * W;
  const double label_top = note.label_top * H;
  const Qt::Alignment align = note.label_centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
  const double font_size = note.font_size * screen_w;
  const double button_top = note.button_top * H;
  setFixedSize(px(W), px(H));
  // The screen's own origin is added, or the panel would land on the wrong screen when there are
  // several.
  move(area.left() + px(left), area.top() + px(top));
  QFont font = Label1->font();
  font.setPointSizeF(font_size);
  Label1->setFont(font);
  Label1->setAlignment(align);
  // The label is finally as tall as the panel.
  Label1->setGeometry(px(label_left), px(label_top), px(label_width), px(H));
  Command1->adjustSize();
  // Needs both sizes settled: the panel's from setFixedSize and the button's from adjustSize.
  Command1->move((width() - Command1->width()) / 2, px(button_top));
  if (note.notes_box) {
    Check1->setText(QStringLiteral(" Don't show this message again.") + run_time().line_break +
                    QStringLiteral(" See List Editor help menu."));
    Check1->setChecked(false);
    // Measured only after the text is set, as the box was empty until then.
    Check1->adjustSize();
    // Leaves a gap of half a button: a button 80 pixels wide at 700 ends at 780, and the box
    // starts at 820.
    Check1->move(Command1->x() + static_cast<int>(std::lround(1.5 * Command1->width())), Command1->y());
    Check1->show();
  }
  // The tall label overlaps both controls, which must lie above it to be seen and clicked.
  Command1->raise();
  Check1->raise();
  Command1->setFocus();
}

// Ends a busy pointer that was set before the panel opened. The base class still gets the event.
bool message_form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) show_normal_pointer();
  return QDialog::event(e);
}

void show_note(NoteKind kind, QWidget* parent) {
  message_form form(kind, parent);
  form.exec();
}

}  // namespace tallamor
