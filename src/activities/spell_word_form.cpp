/*
 * Runs a spelling window in which each word of a list is asked alone or as the gap in a sentence.
 * The constructor builds and wires the widgets; the first activation colours the tiles, places the
 * controls and brings up the first word. Typed keys and tile clicks both pass through the event
 * filter and end up in one answer box, whose text is compared with the current word. A right
 * answer leads to the next entry, and running out of entries finishes the activity. Fonts and
 * positions depend on both the window and the word, so they are worked out again when either
 * changes.
 */
#include "activities/spell_word_form.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "activities/widget_geometry.h"
#include "activities/alphabet_keys.h"
#include "activities/answer_check.h"
#include "activities/hint_form.h"
#include "activities/sentence_layout.h"
#include "activities/tile_colours.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "core/random.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "lists/word_set.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {

// A blank that the text layout keeps, so that a row of them is underlined.
constexpr QChar kDashBlank(0x00A0);

// The text colour gives way to the nearest readable one where it would be
// hard to read on the background.
void set_colours(QWidget* widget, const QColor& back, const QColor& text, bool fill = true) {
  // The background counts even when `fill` is false: the text colour is still matched to it, but
  // the parent's surface shows through. Window and Base are both set because a label paints with
  // the first and a line edit with the second.
  const QColor shown = readable_text_colour(text, back);
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::Base, back);
  pal.setColor(QPalette::WindowText, shown);
  pal.setColor(QPalette::Text, shown);
  widget->setPalette(pal);
  widget->setAutoFillBackground(fill);
}

// Courier New gives all characters the same width, so typed letters keep step with the underlined
// blanks of the dashes.
QFont answer_font(int points) { return courier_new(points, true); }

QFont sentence_font(int points) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPointSizeF(points);
  return font;
}

struct KindLook {
  QColor window;
  int help_colour;
  QString help_text;
};

// The default branch serves Words, and it would serve any further kind as well.
KindLook look_of(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::SentenceComplete:
      return {palette16(5), 14, QStringLiteral(" Complete Sentence - Type word or left / right click alphabet ")};
    case ActivityKind::SentenceCorrect:
      return {palette16(12), 14,
              QStringLiteral(" Correct Sentence - Edit / Type word or left / right click alphabet ")};
    default:
      return {QColor(0, 255, 255), 9, QStringLiteral(" Spell Word - Type word or left / right click alphabet ")};
  }
}

}  // namespace

// The two mode flags read `kind_` from the base class, because `session` has already been moved
// from by then. The widgets get this window as parent, so Qt deletes them with it.
spell_word_form::spell_word_form(ActivitySession session, QWidget* main_window)
    : ActivityFrame(std::move(session), QStringLiteral("- Words  "), main_window),
      sentence_mode_(kind_ == ActivityKind::SentenceComplete || kind_ == ActivityKind::SentenceCorrect),
      sentence_correct_(kind_ == ActivityKind::SentenceCorrect),
      dashes(new QLabel(this)),
      spell_input_border(new QLabel(this)),
      spell_input(new QLineEdit(this)),
      length_test(new QLabel(this)),
      Word_viewer(new QLabel(this)),
      sentence_text1(new QLabel(this)),
      sentence_text2(new QLabel(this)),
      Alpha_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("spell_word_form"));
  begin_tally_of_words();
  help_Timer->start();

  const KindLook look = look_of(kind_);
  set_window_colour(look.window);
  help_label->setText(look.help_text);
  set_colours(help_label, look.window, palette16(look.help_colour));
  set_colours(progress_label, look.window, palette().color(QPalette::WindowText), false);

  // Every word of the play can be answered with the mouse alone.
  QStringList play_words;
  for (int i = 0; i < words().word_count && i < kListRows; ++i) play_words << words().entries[i].word;
  keys_ = alphabet_keys(play_words);
  alphabet.resize(static_cast<std::size_t>(keys_.size()));
  tile_back_.resize(alphabet.size());
  tile_fore_.resize(alphabet.size());
  for (int i = 0; i < alphabet_size(); ++i) {
    auto* tile = new QLabel(this);
    tile->setObjectName(QStringLiteral("alphabet_%1").arg(i));
    tile->setFont(courier_new(tile->font().pointSizeF(), true));
    tile->setAlignment(Qt::AlignCenter);
    tile->setFrameShape(QFrame::Box);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setTextFormat(Qt::PlainText);
    // A QLabel has no click signal, so eventFilter() turns the tile's mouse events into clicks.
    tile->installEventFilter(this);
    tile->hide();
    alphabet[static_cast<std::size_t>(i)] = tile;
  }

  dashes->setObjectName(QStringLiteral("dashes"));
  QFont dash_font = answer_font(48);
  dash_font.setUnderline(true);
  dashes->setFont(dash_font);
  dashes->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  set_colours(dashes, look.window, QColor(0, 0, 255), false);
  dashes->hide();

  spell_input_border->setObjectName(QStringLiteral("spell_input_border"));
  spell_input_border->setFrameShape(QFrame::Box);
  // The frame lets mouse events through, so clicks inside it still reach the widgets it surrounds.
  spell_input_border->setAttribute(Qt::WA_TransparentForMouseEvents);
  spell_input_border->hide();

  spell_input->setObjectName(QStringLiteral("spell_input"));
  spell_input->setFont(answer_font(48));
  spell_input->setAlignment(Qt::AlignCenter);
  spell_input->setFrame(false);
  spell_input->setContextMenuPolicy(Qt::NoContextMenu);
  spell_input->installEventFilter(this);
  if (kind_ == ActivityKind::Words) {
    set_colours(spell_input, QColor(0, 255, 255), QColor(0, 0, 255));
  } else {
    set_colours(spell_input, look.window, palette16(14));
  }
  spell_input->hide();

  length_test->setObjectName(QStringLiteral("length_test"));
  length_test->setFont(answer_font(48));
  length_test->hide();

  Word_viewer->setObjectName(QStringLiteral("Word_viewer"));
  QFont viewer_font(QStringLiteral("Arial"), 24);
  viewer_font.setBold(true);
  Word_viewer->setFont(viewer_font);
  Word_viewer->setFrameShape(QFrame::Box);
  Word_viewer->setAlignment(Qt::AlignCenter);
  // Sentence Correct sets no colours here, because show_next_word() keeps the viewer hidden in
  // that mode, where it would give the answer away.
  if (kind_ == ActivityKind::Words) {
    set_colours(Word_viewer, palette16(12), palette16(15));
  } else if (kind_ == ActivityKind::SentenceComplete) {
    set_colours(Word_viewer, palette16(14), palette().color(QPalette::WindowText));
  }
  Word_viewer->hide();

  for (QLabel* text : {sentence_text1, sentence_text2}) {
    text->setFont(sentence_font(kSentenceTextSize));
    text->setAttribute(Qt::WA_TranslucentBackground);
    set_colours(text, look.window, palette16(15), false);
    text->hide();
  }
  sentence_text1->setObjectName(QStringLiteral("sentence_text1"));
  sentence_text2->setObjectName(QStringLiteral("sentence_text2"));

  Alpha_timer->setObjectName(QStringLiteral("Alpha_timer"));
  Alpha_timer->setInterval(200);
  // Single shot: each click starts the timer afresh, and one timeout ends one flash.
  Alpha_timer->setSingleShot(true);
  connect(Alpha_timer, &QTimer::timeout, this, &spell_word_form::end_flash);
  // show_next_word() starts this timer only when flash_word is set; otherwise the word stays in
  // view until something else hides it.
  connect(delay_timer, &QTimer::timeout, Word_viewer, &QWidget::hide);

  connect(but[0], &QToolButton::clicked, this, [this] {
    if (still_open()) focus_answer();
  });
  // Each add_button() must run before the connect that follows it, since that line indexes the
  // button just added. Changing the order of the buttons changes these indices too.
  add_button(QStringLiteral("&Check"), QStringLiteral("arrow.svg"));
  connect(but[1], &QToolButton::clicked, this, &spell_word_form::check_answer);
  add_button(QStringLiteral("&Hint"), QStringLiteral("hint.svg"));
  connect(but[2], &QToolButton::clicked, this, &spell_word_form::hint_clicked);
  add_button(QStringLiteral("&Reset"), QString());
  connect(but[3], &QToolButton::clicked, this, [this] {
    // In Sentence Correct this removes the misspelling as well; it is not put back.
    spell_input->clear();
    focus_answer();
  });
  add_button(QStringLiteral("&Undo"), QString());
  connect(but[4], &QToolButton::clicked, this, [this] {
    const QString text = spell_input->text();
    // Takes off the last character wherever the cursor stands, rather than reversing the latest
    // edit. setText() then leaves the cursor at the end.
    if (!text.isEmpty()) spell_input->setText(text.left(text.size() - 1));
    focus_answer();
  });
  add_button(QStringLiteral("&Word"), QStringLiteral("ear.svg"));
  connect(but[5], &QToolButton::clicked, this, [this] {
    replay_word();
    focus_answer();
  });

  // The word and its sentence come from the list file: shown as they are,
  // never as markup.
  for (QLabel* text : {Word_viewer, sentence_text1, sentence_text2, length_test}) text->setTextFormat(Qt::PlainText);

  load_digit_pictures();
}

int spell_word_form::answer_size() const { return answer_points_; }
int spell_word_form::sentence_size() const { return sentence_points_; }

void spell_word_form::first_activation() { lay_out_activity(); }

// The captions have to be set before place_controls(), which measures them to choose the tiles'
// font size. The first word comes last, because its layout uses the sizes place_controls() has
// set.
void spell_word_form::lay_out_activity() {
  const int alphabet_case = settings().alphabet_case;
  for (int i = 0; i < alphabet_size(); ++i) {
    const TileColours colours = pick_tile_colours(false, random());
    set_tile_colours(i, colours.background, colours.foreground);
    alphabet_tile(i)->setText(alphabet_caption(keys_[i], alphabet_case));
  }
  place_controls();
  reset_activity_clock();
  for (QLabel* tile : alphabet) tile->show();
  for (QToolButton* b : but) b->show();
  // In the sentence modes lay_out_sentence() shows the answer box itself once it has a position,
  // and the dashes stay hidden.
  if (!sentence_mode_) {
    dashes->show();
    spell_input->show();
  }
  help_label->show();
  progress_label->show();
  clock_frame->show();
  show_next_word();
}

// Places everything from the current window size and can run again at any time. Before the
// activity has started there is no word to fit, so the parts that depend on one are left to
// show_next_word().
void spell_word_form::place_controls() {
  const double w = W();
  const double h = H();
  const double sw = SW();
  const double sh = SH();

  if (sentence_mode_) {
    answer_points_ = kSentenceAnswerSize;
    spell_input->setFont(answer_font(answer_points_));
    spell_input_border->setFont(answer_font(answer_points_));
    length_test->setFont(answer_font(answer_points_));
    // This height must be set before lay_out_sentence() runs, which reads it back as the height of
    // the gap.
    spell_input->resize(spell_input->width(), rounded(h * 0.055));
  } else {
    place(spell_input, 0, h * 0.6, sw, spell_input->height());
  }
  // The dashes start a little lower than the answer box: in a window 600 pixels high the box is at
  // 360 and the dashes at 378.
  place(dashes, 0, h * 0.63, sw, dashes->height());

  const double progress_height = sh * 0.06;
  const double progress_width = sw * 0.3;
  place(progress_label, (w - progress_width) / 2, sh - 2.2 * progress_height, progress_width, progress_height);
  set_font_points(progress_label, to_twips(rounded(w), this) * 0.0013889);

  Word_viewer->move(Word_viewer->x(), rounded(h * 0.5));
  const QFontMetricsF viewer(Word_viewer->font());
  // The height comes from the font and not from the widget, which is not fitted to a word until
  // show_next_word(). The faces are centred on it: with the viewer at 300 and 40 high, a face 60
  // high starts at 290, so both have their middle at 320.
  const double viewer_height = viewer.height() + 2 * Word_viewer->frameWidth();
  place_faces(sw / 2, h * 0.5 + (viewer_height - face_size().height()) / 2);

  // The buttons stand in one row: the first begins at 0.05 of the width, and button 5 runs from
  // 0.825 to 0.935.
  for (int i = 0; i < static_cast<int>(but.size()); ++i)
    place_button(i, w * 0.155 * i + w * 0.05, h * 0.32, w * 0.11, h * 0.13);

  const std::vector<QRectF> tiles = alphabet_tile_rects(alphabet_size(), sw, h);
  for (int i = 0; i < alphabet_size(); ++i) {
    const QRectF& r = tiles[static_cast<std::size_t>(i)];
    place(alphabet_tile(i), r.left(), r.top(), r.width(), r.height());
  }
  if (!tiles.empty()) {
    // The captions' size, made smaller where the widest caption would not fit
    // its tile (many keys, a small window).
    const int wanted = rounded(screen_width_twips() * (settings().alphabet_case == 2 ? 0.003 : 0.005));
    const int frame = alphabet.front()->frameWidth();
    // The room for a caption leaves out the frame on both sides and two spare pixels across. A
    // tile 40.7 pixels wide with a frame of 1 leaves 40 - 2 - 2 = 36.
    const QSizeF room(std::floor(tiles.front().width()) - 2 * frame - 2, std::floor(tiles.front().height()) - 2 * frame);
    const QFont base = alphabet.front()->font();
    // The widest caption decides for all tiles, so that they share one size.
    const int points = fitting_point_size(wanted, room, [&](int size) {
      QFont font = base;
      font.setPointSize(size);
      const QFontMetricsF metrics(font);
      double widest = 0;
      for (const QLabel* tile : alphabet) widest = std::max(widest, metrics.horizontalAdvance(tile->text()));
      return QSizeF(widest, metrics.height());
    });
    for (QLabel* tile : alphabet) set_font_points(tile, points);
  }

  help_label->adjustSize();
  help_label->move(rounded((sw - help_label->width()) / 2), rounded(h * 0.78));
  clock_frame->move(rounded(sw * 0.01), rounded(sh * 0.85));

  // Once a word is up, a new window size means fitting that word again, without moving on to the
  // next one.
  if (started()) {
    if (sentence_mode_) {
      lay_out_sentence();
    } else if (current_word() >= 0) {
      size_words_answer(words().entries[current_word()].word);
    }
    centre_word_viewer();
  }
}

// Ends the activity at the row limit, at the end of the list or at the first entry with an empty
// word, so entries after a gap are not reached. Otherwise it sets up the entry at `next_word_` and
// advances the index.
void spell_word_form::show_next_word() {
  const WordSet& set = words();
  if (next_word_ >= kListRows || next_word_ >= set.word_count || set.entries[next_word_].word.isEmpty()) {
    finish_activity(HallOfFameChoice::by_activity_kind());
    return;
  }
  const int w = next_word_;
  const QString& word = set.entries[w].word;
  if (settings().sound_board != 0) play_word_if_sound(word, set.entries[w].pronounce, false);

  Word_viewer->setText(word);
  Word_viewer->adjustSize();
  // Two characters more than the word are allowed, so the length of the row does not give the
  // spelling's length away exactly: "cat" gets 5 blanks and accepts up to 5 characters.
  const int most = static_cast<int>(word.size()) + 2;
  spell_input->setMaxLength(most);
  dashes->setText(QString(most, kDashBlank));
  // Sentence Correct needs no clearing, because the misspelling set below replaces the old text.
  if (!sentence_correct_) spell_input->clear();

  // The index moves on before the layout, which asks current_word() for the entry to show. It also
  // makes the progress count start at 1 for the first word.
  ++next_word_;
  if (sentence_mode_) {
    lay_out_sentence();
    if (sentence_correct_) {
      // One of the two misspellings, each with even chance.
      const int k = random().below(10000);
      const QString& misspelling = k % 2 == 0 ? set.entries[w].misspell_2 : set.entries[w].misspell_1;
      spell_input->setText(misspelling.left(most));
    }
  } else {
    size_words_answer(word);
  }

  set_progress(next_word_, set.word_count);
  focus_answer();
  // The cursor goes behind the text with nothing selected, so in Sentence Correct the first key
  // adds to the misspelling instead of replacing it.
  spell_input->end(false);
  centre_word_viewer();
  Word_viewer->setVisible(settings().voice_only == 0 && !sentence_correct_);
  if (settings().flash_word != 0) delay_timer->start();
}

// Finds the font size at which the longest answer allowed still fits the width, measured as a row
// of W: a word of 5 letters is tried as 7 of them. The box and the dashes must take the same font,
// or letters and blanks would drift apart.
void spell_word_form::size_words_answer(const QString& word) {
  const double sw = SW();
  const int most = static_cast<int>(word.size()) + 2;
  answer_points_ = words_answer_size(static_cast<int>(word.size()), [&](int size) {
    return QFontMetricsF(answer_font(size)).horizontalAdvance(QString(most, QLatin1Char('W'))) <= sw;
  });
  const QFont font = answer_font(answer_points_);
  length_test->setFont(font);
  spell_input->setFont(font);
  QFont dash_font = font;
  dash_font.setUnderline(true);
  dashes->setFont(dash_font);
  const int line = rounded(QFontMetricsF(font).height());
  spell_input->resize(spell_input->width(), line);
  dashes->resize(dashes->width(), line);
}

void spell_word_form::centre_word_viewer() {
  Word_viewer->move(rounded((SW() - Word_viewer->width()) / 2), rounded(H() * 0.5));
}

// Hides the sentence and its gap, measures the gap, lets the layout function choose the text size
// and the rectangles, then applies them and shows the parts again. Hiding first keeps half-moved
// pieces off the screen.
void spell_word_form::lay_out_sentence() {
  const int w = current_word();
  if (w < 0) return;
  const WordSet& set = words();
  spell_input->hide();
  sentence_text1->hide();
  sentence_text2->hide();
  spell_input_border->hide();

  const QFont box_font = answer_font(kSentenceAnswerSize);
  length_test->setFont(box_font);
  // A blank on each side makes the gap as wide as the longest answer allowed: " cat " has 5
  // characters, the same as the limit set in show_next_word().
  length_test->setText(QLatin1Char(' ') + set.entries[w].word + QLatin1Char(' '));
  SentenceInput in;
  in.head = set.entries[w].sentence_head;
  in.tail = set.entries[w].sentence_tail;
  in.client_width = SW();
  in.window_height = H();
  in.box_width = QFontMetricsF(box_font).horizontalAdvance(length_test->text());
  in.box_height = spell_input->height();
  in.twips_per_pixel = twips_per_pixel(this);
  // The layout function measures text through this callback, so it can try several sizes without
  // knowing about fonts.
  in.text_width = [](const QString& text, int size) {
    return QFontMetricsF(sentence_font(size)).horizontalAdvance(text);
  };
  // The namespace is needed, because the member function of the same name hides the free one.
  const SentenceLayout out = tallamor::lay_out_sentence(in);

  sentence_points_ = out.text_size;
  const int text_height = rounded(QFontMetricsF(sentence_font(out.text_size)).height());
  sentence_text1->setFont(sentence_font(out.text_size));
  sentence_text2->setFont(sentence_font(out.text_size));
  sentence_text1->setText(out.head);
  sentence_text2->setText(out.tail);
  // Autosized: the label is as wide as its text (a pixel more, so that
  // rounding never cuts off its last letter).
  place(sentence_text1, out.head_rect.left(), out.head_rect.top(), std::ceil(out.head_rect.width()) + 1, text_height);
  place(sentence_text2, out.tail_rect.left(), out.tail_rect.top(), std::ceil(out.tail_rect.width()) + 1, text_height);
  place(spell_input, out.box_rect.left(), out.box_rect.top(), out.box_rect.width(), out.box_rect.height());
  place(spell_input_border, out.frame_rect.left(), out.frame_rect.top(), out.frame_rect.width(),
        out.frame_rect.height());
  // The frame goes behind its siblings, so it cannot cover the answer box or the sentence.
  spell_input_border->lower();
  spell_input_border->show();
  sentence_text1->show();
  sentence_text2->show();
  spell_input->show();
}

// Records the tile's own colours as well as painting them. A flash calls set_colours() directly
// and leaves the record alone, so tile_colours() gives the true pair even while a tile is
// reversed.
void spell_word_form::set_tile_colours(int i, int back, int fore) {
  tile_back_[static_cast<std::size_t>(i)] = back;
  tile_fore_[static_cast<std::size_t>(i)] = fore;
  set_colours(alphabet_tile(i), palette16(back), palette16(fore));
}

// Flashes the tile with its colours swapped, then appends its character to the end of the answer.
// A tile with background 1 and letter 14 shows 1 on 14 until Alpha_timer runs out after 200 ms.
// When the answer is full it beeps and adds nothing, but the tile still flashes.
void spell_word_form::alphabet_click(int i) {
  // A tile still flashing takes its own colours back before the next flashes.
  if (Alpha_timer->isActive()) {
    Alpha_timer->stop();
    end_flash();
  }
  flash_index_ = i;
  std::tie(flash_back_, flash_fore_) = tile_colours(i);
  set_colours(alphabet_tile(i), palette16(flash_fore_), palette16(flash_back_));
  // Paints at once, so the flash is visible without waiting for the event loop.
  alphabet_tile(i)->repaint();
  if (settings().word_preview != 0) Word_viewer->hide();
  const QString text = spell_input->text();
  const bool full = text.size() >= spell_input->maxLength();
  if (full) system_beep();
  focus_answer();
  const QChar letter = alphabet_character(keys_[i], last_button_);
  if (!full) {
    spell_input->setText(text + letter);
    spell_input->end(false);
  }
  Alpha_timer->start();
}

void spell_word_form::end_flash() {
  // An index of -1 means that no tile is flashing, so a second call does nothing.
  if (flash_index_ < 0) return;
  set_colours(alphabet_tile(flash_index_), palette16(flash_back_), palette16(flash_fore_));
  flash_index_ = -1;
}

// Does nothing before the first word or after the last. A wrong answer keeps the word and its text
// and clears `first_try_`, so a later right answer is reported with false; a word right at once is
// reported with true.
void spell_word_form::check_answer() {
  const int w = current_word();
  if (w < 0 || finished()) return;
  const QString& word = words().entries[w].word;
  if (!answer_is_right(spell_input->text(), word, settings().match_case != 0)) {
    react_to_incorrect();
    first_try_ = false;
    emit wrong_try(w);
    focus_answer();
    return;
  }
  react_to_correct();
  // Must come before show_next_word(), which may finish the activity, and before `first_try_` is
  // set back for the next word.
  emit word_completed(w, first_try_);
  show_next_word();
  first_try_ = true;
}

void spell_word_form::hint_clicked() {
  const int w = current_word();
  if (w < 0) return;
  {
    hint_form hint(words().entries[w].word, this);
    hint.exec();
  }
  // Passes `first_try_` on unchanged: taking a hint does not itself count as a wrong try here.
  emit hint_taken(w, first_try_);
  focus_answer();
}

// With this reason the line edit keeps its text unselected; arriving by Tab would select it all,
// and the next key would overwrite the answer.
void spell_word_form::focus_answer() { spell_input->setFocus(Qt::OtherFocusReason); }

// Handles keys for the answer box and clicks for the tiles. Returning true stops the event there;
// everything else goes on to the widget or to the base class.
bool spell_word_form::eventFilter(QObject* watched, QEvent* e) {
  if (watched == spell_input && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // The base class is named because the new reference hides the settings() function from its own
    // initialiser.
    const AppSettings& settings = ActivityFrame::settings();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = key->text();
    // Keys that give no text, such as Shift alone, leave the word in view.
    if ((!text.isEmpty() || enter) && (settings.word_preview != 0 || settings.flash_word != 0))
      Word_viewer->hide();
    if (enter) {
      check_answer();
      return true;
    }
    if (key->key() == Qt::Key_Backspace) return false;
    const bool character = !text.isEmpty() && text.at(0).isPrint();
    // A selection lets the key through even when the answer is full, since the new character
    // replaces the selected ones. Control characters are not printable and pass too, so shortcuts
    // keep working.
    if (character && spell_input->text().size() >= spell_input->maxLength() && !spell_input->hasSelectedText()) {
      system_beep();
      return true;
    }
    return false;
  }
  for (int i = 0; i < alphabet_size(); ++i) {
    if (watched != alphabet_tile(i)) continue;
    // The second press of a quick pair arrives as a double click, not as a press. Taking both
    // keeps `last_button_` right and makes fast clicking enter a letter each time.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
      last_button_ = static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(e);
      const bool clicked = mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
      // Qt sends the release to the tile that was pressed even if the pointer has left it, so the
      // position is tested: sliding off before letting go cancels the click.
      if (clicked && alphabet_tile(i)->rect().contains(mouse->position().toPoint())) alphabet_click(i);
      return true;
    }
    break;
  }
  return ActivityFrame::eventFilter(watched, e);
}

}  // namespace tallamor
