// The fixed colours of the windows: every text colour a window draws can be
// read on what it is drawn on (contrast at least 4.5:1), and a colour that had
// to give way keeps its hue, in the nearest shade of it that can be read.
#include <QtTest>
#include <cstdlib>

#include "access/environment_form.h"
#include "access/password_form.h"
#include "access/sign_in.h"
#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "app/spell_form.h"
#include "lists/spell_list.h"
#include "sound/recorder_window.h"
#include "sound/wave_list_form.h"

using namespace tallamor;

class WindowColoursTest : public QObject {
  Q_OBJECT
 private slots:
  void every_window_text_is_readable_data();
  void every_window_text_is_readable();
  void readable_shade_data();
  void readable_shade();
  void readable_shade_on_every_standard_colour();
};

void WindowColoursTest::every_window_text_is_readable_data() {
  // What each text was meant to be (its hue), what it is drawn in, and on what.
  QTest::addColumn<QColor>("meant");
  QTest::addColumn<QColor>("text");
  QTest::addColumn<QColor>("background");
  const auto row = [](const char* name, QRgb meant, QRgb text, QRgb background) {
    QTest::newRow(name) << QColor(meant) << QColor(text) << QColor(background);
  };
  const QRgb yellow = qRgb(255, 255, 0);
  const QRgb red = qRgb(255, 0, 0);
  const QRgb green = qRgb(0, 255, 0);
  const QRgb magenta = qRgb(255, 0, 255);

  using W = WaveListColours;
  row("Wave Files: correct heading", yellow, W::correct_heading, W::background);
  row("Wave Files: incorrect heading", red, W::incorrect_heading, W::background);
  row("Wave Files: marks", W::mark, W::mark, W::background);
  row("Wave Files: descriptions", W::description, W::description, W::description_background);

  using R = RecorderColours;
  row("recorder: word", R::word, R::word, R::background);
  row("recorder: sentence", R::sentence, R::sentence, R::background);
  row("recorder: status", red, R::status, R::background);

  using E = EnvironmentColours;
  row("Password / Allow Options: boxes", E::option, E::option, E::background);
  row("Password / Allow Options: note", red, E::note, E::background);

  using P = PasswordColours;
  row("password: prompt", P::prompt, P::prompt, P::background);
  row("password: new password prompt", magenta, P::new_prompt, P::background);
  row("password: repeat prompt", red, P::repeat_prompt, P::background);
  row("password: note", qRgb(0, 128, 0), P::note, P::background);

  using S = SignInColours;
  row("sign-in: heading", magenta, S::heading, S::background);
  row("sign-in: name", S::name, S::name, S::background);

  using V = ReviewColours;
  row("review: heading", red, V::heading, V::background);
  row("review: words", V::word, V::word, V::background);
  row("review: word playing", V::playing_word, V::playing_word, V::background);

  using M = MainWindowColours;
  row("main window: captions", M::caption, M::caption, M::pictures_background);
  row("main window: caption under the pointer", green, M::pointed_caption, M::pictures_background);
}

void WindowColoursTest::every_window_text_is_readable() {
  QFETCH(QColor, meant);
  QFETCH(QColor, text);
  QFETCH(QColor, background);
  const double ratio = contrast_ratio(text, background);
  QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
  // Meant and drawn are one where the meant colour could be read; else the
  // nearest readable shade of its hue is drawn.
  QCOMPARE(text, tallamor::readable_shade(meant, background));
}

void WindowColoursTest::readable_shade_data() {
  QTest::addColumn<QColor>("wanted");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("shade");
  QTest::newRow("readable stays") << QColor(0, 0, 255) << QColor(192, 192, 192) << QColor(0, 0, 255);
  QTest::newRow("yellow on grey darkens") << QColor(255, 255, 0) << QColor(192, 192, 192) << QColor(80, 80, 0);
  QTest::newRow("red on grey darkens") << QColor(255, 0, 0) << QColor(192, 192, 192) << QColor(162, 0, 0);
  QTest::newRow("red on dark blue lightens") << QColor(255, 0, 0) << QColor(0, 0, 192) << QColor(255, 115, 115);
  QTest::newRow("green on white darkens") << QColor(0, 255, 0) << QColor(255, 255, 255) << QColor(0, 138, 0);
  QTest::newRow("grey on a lighter grey darkens") << QColor(128, 128, 128) << QColor(160, 160, 160)
                                                  << QColor(55, 55, 55);
}

void WindowColoursTest::readable_shade() {
  QFETCH(QColor, wanted);
  QFETCH(QColor, background);
  QFETCH(QColor, shade);
  QCOMPARE(tallamor::readable_shade(wanted, background), shade);
}

void WindowColoursTest::readable_shade_on_every_standard_colour() {
  for (int back = 0; back < 16; ++back) {
    for (int wanted = 0; wanted < 16; ++wanted) {
      const QString pair = QStringLiteral("%1 on %2").arg(wanted).arg(back);
      const QColor w = palette16(wanted);
      const QColor got = tallamor::readable_shade(w, palette16(back));
      QVERIFY2(readable(got, palette16(back)), qPrintable(pair));
      if (readable(w, palette16(back))) {
        QCOMPARE(got, w);
        continue;
      }
      // The same hue and saturation, unless the shade had to go all the way
      // to black or white; no lightness nearer to the wanted one is readable.
      const int l = got.toHsl().lightness();
      if (l != 0 && l != 255) {
        QVERIFY2(got.hslHue() == w.hslHue() && got.hslSaturation() == w.hslSaturation(), qPrintable(pair));
      }
      const int from = w.toHsl().lightness();
      for (int nearer = 0; nearer < 256; ++nearer) {
        if (std::abs(nearer - from) >= std::abs(l - from)) continue;
        const QColor c = QColor::fromHsl(w.toHsl().hslHue(), w.toHsl().hslSaturation(), nearer);
        QVERIFY2(!readable(c, palette16(back)), qPrintable(pair + QStringLiteral(" at %1").arg(nearer)));
      }
    }
  }
}

QTEST_MAIN(WindowColoursTest)
#include "tst_window_colours.moc"
