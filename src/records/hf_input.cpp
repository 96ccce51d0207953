/*
 * Asks for the name or initials of a new Hall of Fame entry in a fixed-size modal dialog.
 * ask_hall_of_fame_name() runs the dialog and returns what accept() stored. Typed text passes
 * through UpperCaseValidator, which corrects it in place, and an offered name gets the same
 * treatment before it is put in the box.
 */
#include "records/hf_input.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {

// Turns whatever reaches the box into capitals, keeping within its length.
// A double quote is refused: the settings file, where the name is kept, has no
// way to store one.
class UpperCaseValidator : public QValidator {
 public:
  UpperCaseValidator(int length, QObject* parent) : QValidator(parent), length_(length) {}
  // Answers Acceptable every time and changes the text instead of refusing the key. Quotes before
  // the cursor are counted first, so that it stays beside the same letter: a"b with the cursor at
  // 3 becomes AB with the cursor at 2. The cut comes after toUpper(), which can lengthen the text,
  // as when ß becomes SS; the cursor is then held within what is left.
  State validate(QString& input, int& pos) const override {
    const qsizetype before_cursor = input.left(pos).count(QLatin1Char('"'));
    input.remove(QLatin1Char('"'));
    pos -= static_cast<int>(before_cursor);
    input = input.toUpper().left(length_);
    pos = std::min<int>(pos, static_cast<int>(input.size()));
    return Acceptable;
  }

 private:
  int length_;
};

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(role, c);
  w->setPalette(pal);
}

// The window's inside, in twips.
constexpr double kWidth = 7200;
constexpr double kHeight = 4200;

}  // namespace

hf_input::hf_input(bool full_name, const QString& offered_name, QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(false)),
      Label1(new QLabel(QStringLiteral("Congratulations!"), this)),
      Label2(new QLabel(this)),
      Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("&OK"), this)) {
  setObjectName(QStringLiteral("hf_input"));
  keep_on_screen(this);
  setWindowTitle(QStringLiteral("You Did It!"));
  colour(this, QPalette::Window, QColor(192, 192, 192));
  setAutoFillBackground(true);
  auto px = [this](double twips) { return to_pixels(twips, this); };
  setFixedSize(px(kWidth), px(kHeight));

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(arial(30, true));
  colour(Label1, QPalette::WindowText, QColor(0, 0, 255));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(px(360), px(240), px(kWidth - 720), px(900));

  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(arial(15, true));
  // Yellow cannot be read on the grey: the nearest readable colour instead.
  colour(Label2, QPalette::WindowText, readable_text_colour(QColor(255, 255, 0), QColor(192, 192, 192)));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  Label2->setGeometry(px(240), px(1260), px(kWidth - 480), px(1000));

  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(arial(15, true));
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: rgb(128,0,0); }"));
  Text1->setGeometry(px(1200), px(2400), px(kWidth - 2400), px(540));

  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  Command1->setGeometry(px((kWidth - 1215) / 2), px(3300), px(1215), px(495));
  // This is the class's own accept(), which stores the name before closing.
  connect(Command1, &QPushButton::clicked, this, &hf_input::accept);

  const int length = full_name ? kFullNameLength : kInitialsLength;
  Text1->setMaxLength(length);
  Text1->setValidator(new UpperCaseValidator(length, Text1));
  if (full_name) {
    Label2->setText(QStringLiteral("Please enter your name for the Hall of Fame"));
    Text1->setText(QString(offered_name).remove(QLatin1Char('"')).toUpper().left(length));
    // With the offered name selected, the first key typed replaces it, while Enter takes it as it
    // stands.
    if (!Text1->text().isEmpty()) Text1->selectAll();
  } else {
    Label2->setText(QStringLiteral("Please enter your initials for the Hall of Fame"));
  }

  // Centres on the parent's screen, else on the primary one, else on an assumed 1024 by 768. There
  // a window 480 wide would start at x = 272.
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  Text1->setFocus();
}

bool hf_input::event(QEvent* e) {
  // Puts the cursor back in the box whenever the window becomes active again, so typing can go on
  // without a click.
  if (e->type() == QEvent::WindowActivate) Text1->setFocus();
  return QDialog::event(e);
}

void hf_input::accept() {
  // Stored before the base class ends exec(), since the caller reads name() right after. A box
  // holding nothing but blanks gives an empty name.
  name_ = Text1->text().trimmed();
  QDialog::accept();
}

QString ask_hall_of_fame_name(bool full_name, const QString& offered, QWidget* parent) {
  hf_input entry(full_name, offered, parent);
  // The result of exec() is not needed, because reject() leads to accept() too.
  entry.exec();
  return entry.name();
}

}  // namespace tallamor
