// The program folder as the build lays it out: every picture, voice, tune,
// sample list, feedback description file, help page and the first-start
// settings that the program reads.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <fluidsynth.h>
#include <sndfile.h>
#include <vector>

#include "core/app_settings.h"
#include "core/item_file.h"
#include "core/random.h"
#include "core/settings_file.h"
#include "lists/spelling_list.h"
#include "lists/word_set.h"
#include "test_support.h"

using namespace tallamor;

namespace {

// Checks the files of the built program folder by decoding, rendering or loading them, not just by
// looking for their names. Name lists become one test row per file, and the test function finds
// the file through program_file and hands it to a helper, which returns measured facts such as
// colour counts, loudness or audible time. The limits those facts must meet stand in the tests.
// The tests share no fields and can run in any order. The two first-start tests also run the data
// generator as a separate process and write only into temporary folders.
const QStringList kSampleWords = {"ASKED", "BAKE",  "BELONG", "CANADA", "DARTED",  "HEAR",  "HERE",
                                  "HIDE",  "LAKE",  "LONG",   "MUCK",   "PARTED",  "RAKE",  "RIDE",
                                  "SIDE",  "SONG",  "STARTED", "STUCK", "TRUCK",   "WALK",  "WATER"};

// Builds the path only and does not look at the disk. A missing file shows up later as a failed
// open, a null image or facts with ok false, so callers have to test for that.
QString program_file(const QString& name) { return QDir(test::program_dir()).filePath(name); }

// Gives 70 names: 18 fixed ones, 18 activity pictures (0 to 17), 10 digits and 24 flags. A new
// numbered picture is tested only if the matching loop limit here is raised.
QStringList picture_names() {
  QStringList names = {"titlepage.svg", "tallamor.svg", "mnugra_h.svg", "question.svg", "arrow.svg",
                       "ear.svg",       "face_left.svg", "face_right.svg", "exit.svg", "exit2.svg",
                       "hint.svg",      "print.svg",    "binocular.svg", "clock.svg", "signin1.svg",
                       "signin2.svg",   "plate.svg",    "flag_pointer.svg"};
  for (int i = 0; i <= 17; ++i) names << QStringLiteral("mnugra%1.svg").arg(i);
  for (int i = 0; i <= 9; ++i) names << QStringLiteral("digit%1.svg").arg(i);
  for (int i = 1; i <= 24; ++i) names << QStringLiteral("flag%1.svg").arg(i);
  return names;
}

// Gives 26 names, two fixed tunes and flg1 to flg24, the same range of numbers as the flag
// pictures.
QStringList music_names() {
  QStringList names = {"report.mid", "hall_of.mid"};
  for (int i = 1; i <= 24; ++i) names << QStringLiteral("flg%1.mid").arg(i);
  return names;
}

// Share of pixels that are not transparent, and the number of distinct
// colours among them (sampled), of an image.
struct Coverage {
  // A share from 0 to 1 of the whole image area.
  double opaque = 0;
  // Counts coarse colour groups, not exact colours, and stops at 64.
  int colours = 0;
};
// A null image has no pixels, so the share becomes 0.0 / 0, which is not a number, and the count
// stays 0. Both then fail the callers' lower limits, which is how a picture that could not be
// rendered is reported.
Coverage coverage_of(const QImage& image) {
  Coverage c;
  QSet<QRgb> seen;
  qint64 opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Pixels with an alpha of 16 or less count as empty, so the faint fringe of a smoothed edge
      // does not add to the area or the colours.
      if (qAlpha(p) > 16) {
        ++opaque;
        // The mask keeps the upper four bits of each channel: 0xFF808080 and 0xFF8F8F8F are one
        // colour, 0xFF909090 is another. Slight shading therefore does not pass for variety. The
        // cap keeps the set small on large images and lies well above the 12 colours that the
        // strictest test asks for.
        if (seen.size() < 64) seen.insert(p & 0xF0F0F0F0u);
      }
    }
  c.opaque = double(opaque) / (image.width() * image.height());
  c.colours = static_cast<int>(seen.size());
  return c;
}

// Returns a null image for a file that is not valid SVG, which coverage_of turns into values that
// fail the tests.
QImage render_svg(const QString& path, QSize size) {
  QSvgRenderer svg(path);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. Without this fill, coverage_of would count leftover
  // memory as part of the picture.
  image.fill(Qt::transparent);
  if (!svg.isValid()) return QImage();
  QPainter painter(&image);
  // Without a target rectangle the picture is scaled to the whole image, so the measured share
  // relates to the full box.
  svg.render(&painter);
  // Ended explicitly, so that no painter is still active on the image when it is returned.
  painter.end();
  return image;
}

struct WaveFacts {
  bool ok = false;
  int channels = 0, rate = 0, format = 0;
  double seconds = 0, peak = 0, rms_db = -200, lead = 0, tail = 0;
};

// Decodes a wave file; lead and tail are the times before the first and after
// the last sample louder than 2 % of full scale.
WaveFacts wave_facts(const QString& path) {
  WaveFacts w;
  // libsndfile expects the format field to be zero when a file is opened for reading, hence the
  // cleared structure.
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!file) return w;
  // Samples of the channels are interleaved, so the buffer needs frames times channels values,
  // while the read call below counts in frames.
  std::vector<double> samples(static_cast<size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_double(file, samples.data(), info.frames);
  sf_close(file);
  // A file cut short counts as unreadable. Refusing zero frames also keeps the division for the
  // mean below from dividing by zero.
  if (read != info.frames || info.frames == 0) return w;
  w.ok = true;
  w.channels = info.channels;
  w.rate = info.samplerate;
  w.format = info.format;
  w.seconds = double(info.frames) / info.samplerate;
  double sum = 0;
  sf_count_t first = -1, last = -1;
  for (sf_count_t i = 0; i < info.frames; ++i) {
    // Steps from frame to frame and looks at the first channel only. That covers the whole sound
    // for mono files, which voices_decode demands.
    const double a = std::fabs(samples[static_cast<size_t>(i * info.channels)]);
    w.peak = std::max(w.peak, a);
    sum += a * a;
    if (a > 0.02) {
      // First is set once and last moves on with each loud sample, so quiet gaps inside the speech
      // do not count as lead or tail.
      if (first < 0) first = i;
      last = i;
    }
  }
  // Ten times the logarithm of the mean square equals twenty times that of the RMS: a mean square
  // of 0.01 gives -20 dB. Pure silence gives minus infinity, which fails the loudness limits.
  w.rms_db = 10 * std::log10(sum / double(info.frames));
  // With no loud sample at all, lead and tail are both the full length, so a silent file fails the
  // limits on silence. Otherwise, at 16000 Hz with 32000 frames, first 1600 and last 30399 give a
  // lead of 0.1 s and a tail of 0.1 s.
  w.lead = first < 0 ? w.seconds : double(first) / info.samplerate;
  w.tail = last < 0 ? w.seconds : double(info.frames - 1 - last) / info.samplerate;
  return w;
}

// The note-on events (with a velocity) of a Standard MIDI file, or -1 when
// it does not parse.
int midi_note_count(const QByteArray& bytes, int* tracks_out) {
  // The header chunk takes 14 bytes: a four-byte name, a four-byte length and six bytes of data.
  // The size is tested first because the reads below go to fixed offsets.
  if (bytes.size() < 14 || !bytes.startsWith("MThd")) return -1;
  const auto be32 = [&](qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); };
  const auto be16 = [&](qsizetype at) { return qFromBigEndian<quint16>(bytes.constData() + at); };
  if (be32(4) != 6) return -1;
  // Bytes 8 and 9 hold the file format and bytes 10 and 11 the number of tracks. The caller's
  // variable is written only once the header has been accepted.
  const int tracks = be16(10);
  *tracks_out = tracks;
  qsizetype pos = 14;
  int notes = 0;
  for (int t = 0; t < tracks; ++t) {
    if (pos + 8 > bytes.size() || bytes.mid(pos, 4) != "MTrk") return -1;
    // The chunk length does not include the eight bytes of name and length, so they are added to
    // find where the track stops.
    const qsizetype end = pos + 8 + be32(pos + 4);
    if (end > bytes.size()) return -1;
    pos += 8;
    // Running status is kept within one track and starts empty in each. A track that opens with a
    // data byte leaves status at 0 and ends in the -1 branch.
    quint8 status = 0;
    bool ended = false;
    while (pos < end) {
      quint32 delta = 0;  // variable-length delta time
      quint8 b;
      // Each byte carries seven bits, and a set high bit says that another follows: 0x81 0x48
      // gives 1 * 128 + 72 = 200. Counting notes does not depend on the time, but the position
      // must get past it to find the event.
      do {
        b = static_cast<quint8>(bytes[pos++]);
        delta = (delta << 7) | (b & 0x7f);
      } while ((b & 0x80) && pos < end);
      b = static_cast<quint8>(bytes[pos]);
      // A byte without the high bit is already data of an event that repeats the previous status.
      // The position then stays where it is, so in both cases it points at the first data byte
      // below.
      if (b & 0x80) {
        status = b;
        ++pos;
      }
      if (status == 0xff) {
        const quint8 type = static_cast<quint8>(bytes[pos]);
        const quint8 length = static_cast<quint8>(bytes[pos + 1]);
        // Type 0x2f is the end-of-track event, which the check after the loop requires.
        if (type == 0x2f) ended = true;
        pos += 2 + length;
      } else if ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) {
        // Program change and channel pressure have one data byte, the other channel messages two.
        // A wrong step here would make the parser read data as events from then on.
        pos += 1;
      } else if ((status & 0xf0) >= 0x80 && (status & 0xf0) <= 0xe0) {
        // A note-on with velocity 0 is by convention a note-off: 0x90 60 100 counts, 0x90 60 0
        // does not.
        if ((status & 0xf0) == 0x90 && static_cast<quint8>(bytes[pos + 1]) > 0) ++notes;
        pos += 2;
      } else {
        // System exclusive and other system messages are not accepted, so a tune that contains one
        // counts as not parsed.
        return -1;
      }
    }
    // The events must fill the chunk exactly. An event that runs past the end leaves pos beyond it
    // and rejects the file, even if the notes before it were readable.
    if (!ended || pos != end) return -1;
  }
  return notes;
}

// Both values stay 0 when the soundfont does not load, so the test fails on the playing time
// instead of passing without having heard anything. Peak is linear and covers both channels.
struct MusicFacts {
  double audible_seconds = 0, peak = 0;
};

// Plays a MIDI file through FluidSynth with the soundfont the program uses,
// at the synthesiser's default gain, as fast as it can render.
MusicFacts render_music(const QString& path) {
  MusicFacts m;
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", 44100);
  // Lets the player advance by the samples rendered instead of by the system clock. Without it the
  // tune would run in real time while the loop below renders at full speed, and the measured times
  // would be wrong.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = nullptr;
  if (fluid_synth_sfload(synth, TALLAMOR_SOUNDFONT, 1) != FLUID_FAILED) {
    player = new_fluid_player(synth);
    fluid_player_add(player, QFile::encodeName(path).constData());
    fluid_player_play(player);
    float left[512], right[512];
    qint64 frames = 0, last = 0;
    // Stops after 90 seconds of sound, 3969000 frames, so a tune that never ends fails the length
    // limit and does not hang the test.
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 44100LL * 90) {
      fluid_synth_write_float(synth, 512, left, 0, 1, right, 0, 1);
      for (int i = 0; i < 512; ++i) {
        const double a = std::max(std::fabs(left[i]), std::fabs(right[i]));
        m.peak = std::max(m.peak, a);
        // Remembers the last frame that can still be heard. The dying reverberation and trailing
        // silence below this level do not lengthen the tune.
        if (a > 0.003) last = frames + i;
      }
      frames += 512;
    }
    // Turns the frame position into seconds: a last audible frame of 441000 gives 10 s.
    m.audible_seconds = double(last) / 44100;
    // Freed in the reverse order of creation, because the player works on the synthesiser and the
    // synthesiser on the settings.
    delete_fluid_player(player);
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return m;
}

}  // namespace

// Qt Test runs the private slots by itself. A slot whose name ends in _data supplies the rows for
// the slot of the same name, which then runs once per row. A failed check leaves the current
// function: with rows the remaining files are still tested, while a loop inside one test stops at
// the first bad file.
class DataFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void pictures_render_data();
  void pictures_render();
  void pictures_look_good_small_and_large();
  void trophy_is_a_jpeg();
  void voices_decode_data();
  void voices_decode();
  void voices_have_similar_loudness();
  void music_parses_and_plays_data();
  void music_parses_and_plays();
  void sample_lists_serve_every_activity_data();
  void sample_lists_serve_every_activity();
  void feedback_files_hold_39_pairs_data();
  void feedback_files_hold_39_pairs();
  void first_start_settings();
  void first_start_never_overwrites();
  void help_links_resolve();
  void help_tells_what_the_program_does_data();
  void help_tells_what_the_program_does();
  void credits_name_the_artwork();
};

void DataFilesTest::pictures_render_data() {
  QTest::addColumn<QString>("name");
  for (const QString& name : picture_names()) QTest::newRow(qPrintable(name)) << name;
}

// Asks for little, since small symbols such as an arrow may leave most of their box empty: more
// than a twentieth of the area drawn, in at least two colours.
void DataFilesTest::pictures_render() {
  QFETCH(QString, name);
  const QString path = program_file(name);
  QVERIFY2(QFileInfo::exists(path), qPrintable(path));
  QSvgRenderer svg(path);
  QVERIFY2(svg.isValid(), qPrintable(name));
  QVERIFY(!svg.viewBoxF().isEmpty());
  const QImage image = render_svg(path, QSize(160, 160));
  const Coverage c = coverage_of(image);
  QVERIFY2(c.opaque > 0.05, qPrintable(QStringLiteral("%1 draws almost nothing").arg(name)));
  QVERIFY2(c.colours >= 2, qPrintable(QStringLiteral("%1 is a flat area").arg(name)));
  // The parts of the picture that QSvgRenderer cannot draw would be lost.
  const QByteArray text = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The tag names have no closing bracket, so a tag is found with or without attributes.
  for (const char* feature : {"<filter", "<mask", "<clipPath", "<style", "<image", "<use"})
    QVERIFY2(!text.contains(feature), qPrintable(name + QStringLiteral(" uses ") + QLatin1String(feature)));
}

void DataFilesTest::pictures_look_good_small_and_large() {
  // The activity pictures stand in boxes of a 640 x 480 screen and of a 4K one.
  for (int i = 0; i <= 17; ++i) {
    const QString path = program_file(QStringLiteral("mnugra%1.svg").arg(i));
    for (const QSize size : {QSize(180, 150), QSize(1300, 1100)}) {
      const Coverage c = coverage_of(render_svg(path, size));
      // These pictures have to fill their box nearly completely, unlike the symbols in
      // pictures_render, and must keep their detail at both sizes.
      QVERIFY2(c.opaque > 0.9, qPrintable(path));
      QVERIFY2(c.colours >= 12, qPrintable(path));
    }
  }
  // The clock digits are all the same size and each one differs from the others.
  QSet<QByteArray> digits;
  // The first digit sets the size the other nine are compared with. Digits of different sizes
  // would make the clock shift as it counts.
  const QSize first = QSvgRenderer(program_file("digit0.svg")).defaultSize();
  for (int d = 0; d <= 9; ++d) {
    const QString path = program_file(QStringLiteral("digit%1.svg").arg(d));
    QCOMPARE(QSvgRenderer(path).defaultSize(), first);
    const QImage image = render_svg(path, QSize(24, 24));
    // Copies the raw pixels, so the set does not depend on the image that goes away at the end of
    // the round. A 24 x 24 image with four bytes per pixel has no padding between its lines, so
    // equal bytes mean equal pictures.
    digits.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  QCOMPARE(digits.size(), 10);
}

// JPEG has no transparency, so the share of opaque pixels would say nothing here. The number of
// colours is what tells a real picture from a blank one.
void DataFilesTest::trophy_is_a_jpeg() {
  QImageReader reader(program_file("trophy1.jpg"));
  QCOMPARE(reader.format(), QByteArray("jpeg"));
  const QImage image = reader.read();
  QVERIFY(!image.isNull());
  QVERIFY(image.width() >= 200 && image.height() >= 200);
  QVERIFY(coverage_of(image).colours >= 12);
}

// Makes 101 rows: 39 pairs of feedback voices, the 21 sample words and two longer recordings. The
// second column is the length in seconds that each kind must stay below.
void DataFilesTest::voices_decode_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("longest");
  for (int i = 0; i <= 38; ++i) {
    QTest::newRow(qPrintable(QStringLiteral("KERECT%1").arg(i))) << QStringLiteral("KERECT%1.WAV").arg(i) << 4.0;
    QTest::newRow(qPrintable(QStringLiteral("WRNG%1").arg(i))) << QStringLiteral("WRNG%1.WAV").arg(i) << 4.0;
  }
  for (const QString& word : kSampleWords) QTest::newRow(qPrintable(word)) << word + QStringLiteral(".WAV") << 2.0;
  QTest::newRow("introwav") << QStringLiteral("introwav.wav") << 8.0;
  QTest::newRow("signin") << QStringLiteral("signin.wav") << 6.0;
}

void DataFilesTest::voices_decode() {
  QFETCH(QString, name);
  QFETCH(double, longest);
  const WaveFacts w = wave_facts(program_file(name));
  QVERIFY2(w.ok, qPrintable(name));
  // The comparison is exact, so another sample width or a different wave container fails even if
  // libsndfile can decode it.
  QCOMPARE(w.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  QCOMPARE(w.channels, 1);
  QVERIFY(w.rate >= 16000);
  QVERIFY2(w.seconds > 0.3 && w.seconds < longest, qPrintable(QString::number(w.seconds)));
  // The two peak limits together allow about -10.5 to -0.4 dB of full scale.
  QVERIFY2(w.peak < 0.95, "clipped or too close to full scale");
  QVERIFY2(w.peak > 0.3, "too faint");
  QVERIFY2(w.lead < 0.15, qPrintable(QStringLiteral("silence before the voice: %1 s").arg(w.lead)));
  QVERIFY2(w.tail < 0.3, qPrintable(QStringLiteral("silence after the voice: %1 s").arg(w.tail)));
}

// Runs over the voices in one test without rows, because the spread can only be judged once the
// quietest and the loudest are both known.
void DataFilesTest::voices_have_similar_loudness() {
  QStringList names = {"introwav.wav", "signin.wav"};
  for (int i = 0; i <= 38; ++i) names << QStringLiteral("KERECT%1.WAV").arg(i) << QStringLiteral("WRNG%1.WAV").arg(i);
  for (const QString& word : kSampleWords) names << word + QStringLiteral(".WAV");
  // The starting values are the wrong way round on purpose: the first file replaces both, as its
  // level normally lies between -200 and 0 dB.
  double quietest = 0, loudest = -200;
  for (const QString& name : names) {
    const WaveFacts w = wave_facts(program_file(name));
    QVERIFY2(w.ok, qPrintable(name));
    quietest = std::min(quietest, w.rms_db);
    loudest = std::max(loudest, w.rms_db);
  }
  // Levels of -20 and -17 dB are 3 dB apart and pass, -22 and -17 dB are 5 dB apart and fail.
  QVERIFY2(loudest - quietest < 4.0, qPrintable(QStringLiteral("RMS from %1 to %2 dB").arg(quietest).arg(loudest)));
  // The spread alone would accept voices that are all equally faint, so the quietest needs a floor
  // as well.
  QVERIFY2(quietest > -24.0, qPrintable(QStringLiteral("quietest voice at %1 dB RMS").arg(quietest)));
}

void DataFilesTest::music_parses_and_plays_data() {
  QTest::addColumn<QString>("name");
  for (const QString& name : music_names()) QTest::newRow(qPrintable(name)) << name;
}

void DataFilesTest::music_parses_and_plays() {
  QFETCH(QString, name);
  QFile file(program_file(name));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
  int tracks = 0;
  const int notes = midi_note_count(file.readAll(), &tracks);
  // A file that does not parse gives -1 and fails here too, before any sound is rendered.
  QVERIFY2(notes >= 10, qPrintable(QStringLiteral("%1 note-ons").arg(notes)));
  QVERIFY(tracks >= 2);
  const MusicFacts m = render_music(file.fileName());
  QVERIFY2(m.audible_seconds > 3 && m.audible_seconds < 30, qPrintable(QString::number(m.audible_seconds)));
  // Converts the linear peak: 0.5 gives about -6 dB and passes, 0.1 gives -20 dB and just fails. A
  // silent tune, whose logarithm would be minus infinity, has already failed on its length.
  const double peak_db = 20 * std::log10(m.peak);
  QVERIFY2(peak_db < -3 && peak_db > -20, qPrintable(QStringLiteral("peak %1 dB").arg(peak_db)));
}

// Takes the lists from the folder itself, so an added sample list is tested without a change here.
// The minimum of two keeps an empty or missing folder from passing with no rows.
void DataFilesTest::sample_lists_serve_every_activity_data() {
  QTest::addColumn<QString>("path");
  const QDir folder(program_file("Sample Lists"));
  const QStringList lists = folder.entryList({"*.spl"}, QDir::Files, QDir::Name);
  QVERIFY(lists.size() >= 2);
  for (const QString& name : lists) QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void DataFilesTest::sample_lists_serve_every_activity() {
  QFETCH(QString, path);
  SpellingList list;
  QCOMPARE(load_spelling_list_file(path, list), 0);
  int words = 0;
  for (int r = 0; r < kListRows; ++r) {
    const ListEntry& e = list.rows[r];
    // Empty rows may stand between words. They are skipped and not counted, so words is the number
    // the shuffled set has to reach.
    if (e.word.isEmpty()) continue;
    ++words;
    // Every word is in the rows that a 640 x 480 screen still uses.
    QVERIFY(r <= 25);
    QVERIFY2(QFileInfo::exists(program_file(e.pronounce)), qPrintable(e.pronounce));
    // Ties the voice file to the word: "bake" must name BAKE.WAV.
    QCOMPARE(e.pronounce, e.word.toUpper() + QStringLiteral(".WAV"));
    // The three spellings must differ from one another, or a misspelling could not be told from
    // the right answer or from the other one.
    QVERIFY(e.misspell_1 != e.word && e.misspell_2 != e.word && e.misspell_1 != e.misspell_2);
    // Exactly one asterisk per sentence; none or two would both fail.
    QCOMPARE(e.sentence.count(QLatin1Char('*')), 1);
  }
  QVERIFY(words >= 10);
  RandomGenerator random;
  // Both limits must yield the same number of words, which shows that the smaller one leaves none
  // out.
  for (const int row_limit : {25, 31}) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      // Fixed seeds make a failure repeatable, and three of them try the list in more than one
      // shuffled order.
      random.seed(seed);
      WordSet set;
      shuffle_words(list, row_limit, random, set);
      QCOMPARE(set.word_count, words);
      // These checks return something only when they object, so the negation means that the set
      // will do for the activity.
      QVERIFY(!list_ready_detail(set, ListNeed::Words));
      QVERIFY(!list_ready_detail(set, ListNeed::WordsAndSentences));
      QVERIFY(!list_ready_detail(set, ListNeed::WordsSentencesAndMisspellings));
      QVERIFY(!search_words_problem(set));
      QVERIFY(!join_words_problem(set));
    }
  }
}

void DataFilesTest::feedback_files_hold_39_pairs_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("tm_wave.def") << QStringLiteral("tm_wave.def");
  QTest::newRow("tm_wave.set") << QStringLiteral("tm_wave.set");
}

// Reads 78 texts, in turn one for a correct and one for an incorrect answer. Counting the line
// ends as well as the texts catches a pair broken over two lines, which reading items alone might
// not show.
void DataFilesTest::feedback_files_hold_39_pairs() {
  QFETCH(QString, name);
  QFile file(program_file(name));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(bytes.count("\r\n"), 39);
  QVERIFY(bytes.endsWith("\r\n"));
  ItemReader reader(bytes);
  QStringList correct, incorrect;
  for (int i = 0; i < 39; ++i) {
    const auto c = reader.text();
    const auto w = reader.text();
    // Both results are tested before they are dereferenced below, as the reader returns nothing
    // once the items run out.
    QVERIFY(c && w);
    // A colon as the second character is refused because a text would then have the shape of a
    // drive path such as C:\.
    QVERIFY(!c->isEmpty() && c->size() <= 100 && c->at(1) != QLatin1Char(':'));
    QVERIFY(!w->isEmpty() && w->size() <= 100 && w->at(1) != QLatin1Char(':'));
    correct << *c;
    incorrect << *w;
  }
  QVERIFY(!reader.text());  // nothing after the 39th line
  // Varied: no phrase twice in a set.
  QCOMPARE(QSet<QString>(correct.begin(), correct.end()).size(), 39);
  QCOMPARE(QSet<QString>(incorrect.begin(), incorrect.end()).size(), 39);
}

void DataFilesTest::first_start_settings() {
  // The build's program folder has its settings file.
  QFile installed(program_file(kSettingsFileName));
  QVERIFY(installed.open(QIODevice::ReadOnly));
  AppSettings any;
  PasswordCodes any_codes{};
  HallOfFameTable any_table;
  // Only asks that the installed file can be read. Its values are not compared; the exact defaults
  // are tested on a freshly written file below.
  QCOMPARE(read_settings(installed.readAll(), {&any, &any_codes, &any_table}), 0);

  // What the set-up writes into a folder without one.
  QTemporaryDir folder;
  const QString list = program_file("Sample Lists/Sample List 1.spl");
  // The process must also have started: execute() gives a negative number when it cannot start or
  // crashes, so 0 covers both that and the generator's own result.
  QCOMPARE(QProcess::execute(TALLAMOR_DATAGEN, {"settings", folder.path(), list}), 0);
  QFile file(QDir(folder.path()).filePath(kSettingsFileName));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(bytes.count("\r\n"), 62);
  AppSettings s;
  PasswordCodes codes{};
  // The codes and one score are set to other values beforehand. The comparisons with blank tables
  // further down then prove that reading the file overwrote them, not that they were blank all
  // along.
  codes.fill(7);
  HallOfFameTable table;
  table.of(ActivityKind::Words)[0].score = 5;
  QCOMPARE(read_settings(bytes, {&s, &codes, &table}), 0);
  // Switches that are on are tested for any non-zero value, not for a particular one.
  QVERIFY(s.word_view != 0);
  QVERIFY(s.word_preview == 0 && s.flash_word == 0 && s.voice_only == 0);
  QVERIFY(s.sound != 0 && s.sound_board != 0);
  QCOMPARE(s.flash_delay, std::int16_t(3));
  QCOMPARE(s.scramble_speed, std::int16_t(50));
  QCOMPARE(s.search_level, std::int16_t(1));
  QCOMPARE(s.adult_mode, Flag(0));
  QCOMPARE(s.alphabet_case, std::int16_t(0));
  QCOMPARE(s.graphics_theme, std::int16_t(0));
  QVERIFY(s.default_feedback != 0);
  QCOMPARE(s.data_log_disabled, Flag(0));
  QCOMPARE(s.sign_in_enabled, Flag(0));
  QCOMPARE(s.protect_list_editor, Flag(0));
  QCOMPARE(s.protect_open_list, Flag(0));
  QCOMPARE(s.protect_wave_usage, Flag(0));
  QCOMPARE(codes, PasswordCodes{});
  QCOMPARE(table, HallOfFameTable{});
  QVERIFY(QFileInfo(s.list_path).isAbsolute());
  // Canonical paths are compared because the same file may be reached through a symbolic link or a
  // differently written path.
  QCOMPARE(QFileInfo(s.list_path).canonicalFilePath(), QFileInfo(list).canonicalFilePath());
  SpellingList loaded;
  QCOMPARE(load_spelling_list_file(s.list_path, loaded), 0);
}

// Puts a short file of its own in place, runs the generator and compares byte for byte. The
// generator must also report success, since finding an existing file is a normal case and not an
// error.
void DataFilesTest::first_start_never_overwrites() {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(kSettingsFileName);
  QFile own(path);
  QVERIFY(own.open(QIODevice::WriteOnly));
  own.write("\"C:\\lists\\mine.spl\"\r\n");
  // Closing writes the buffered text to disk. Otherwise the generator, a separate process, might
  // find an empty file.
  own.close();
  QCOMPARE(QProcess::execute(TALLAMOR_DATAGEN, {"settings", folder.path(), program_file("Sample Lists/Sample List 1.spl")}), 0);
  QVERIFY(own.open(QIODevice::ReadOnly));
  QCOMPARE(own.readAll(), QByteArray("\"C:\\lists\\mine.spl\"\r\n"));
  own.close();

  // The user's feedback descriptions are kept the same way.
  const QString set = QDir(folder.path()).filePath("tm_wave.set");
  QFile mine(set);
  QVERIFY(mine.open(QIODevice::WriteOnly));
  mine.write("\"mine\"        \"mine\"\r\n");
  mine.close();
  QCOMPARE(QProcess::execute(TALLAMOR_DATAGEN, {"keep", program_file("tm_wave.def"), set}), 0);
  QVERIFY(mine.open(QIODevice::ReadOnly));
  QCOMPARE(mine.readAll(), QByteArray("\"mine\"        \"mine\"\r\n"));
}

void DataFilesTest::help_links_resolve() {
  const QDir help(program_file("help"));
  QVERIFY(QFileInfo::exists(help.filePath("index.html")));
  const QStringList pages = help.entryList({"*.html"}, QDir::Files);
  QVERIFY(pages.size() >= 6);
  // The first group tells a link from a picture, the second is the target. Only attributes in
  // double quotes are found.
  const QRegularExpression link(QStringLiteral("(href|src)=\"([^\"]+)\""));
  // The start page is entered beforehand, since it counts as reached even if no page links back to
  // it.
  QSet<QString> reached = {QStringLiteral("index.html")};
  for (const QString& page : pages) {
    QFile file(help.filePath(page));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY2(!html.contains(QLatin1String("specification"), Qt::CaseInsensitive), qPrintable(page));
    QVERIFY2(!html.contains(QRegularExpression(QStringLiteral("\\bPart \\d"))), qPrintable(page));
    QVERIFY2(html.contains(QLatin1String("<title>Tallamor Help")), qPrintable(page));
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      const QString target = m.captured(2);
      if (target.startsWith(QLatin1String("http"))) continue;
      // Splits a target at the first #: "voices.html#own" gives "voices.html" and "own". A bare
      // "#own" leaves the file part empty and is looked up in the page itself.
      const QString file_part = target.section(QLatin1Char('#'), 0, 0);
      const QString anchor = target.section(QLatin1Char('#'), 1);
      const QString resolved = file_part.isEmpty() ? help.filePath(page) : help.filePath(file_part);
      QVERIFY2(QFileInfo::exists(resolved), qPrintable(page + QStringLiteral(" -> ") + target));
      if (m.captured(1) == QLatin1String("src")) {
        // Loads the picture as well, because a file that exists may still be one that Qt cannot
        // decode.
        QVERIFY2(!QImage(resolved).isNull(), qPrintable(page + QStringLiteral(" cannot show ") + target));
      }
      if (resolved.endsWith(QLatin1String(".html"))) reached.insert(QFileInfo(resolved).fileName());
      if (!anchor.isEmpty()) {
        QFile target_file(resolved);
        QVERIFY(target_file.open(QIODevice::ReadOnly));
        // The anchor must be written as a name attribute; an id alone does not satisfy this check.
        QVERIFY2(target_file.readAll().contains(QStringLiteral("name=\"%1\"").arg(anchor).toUtf8()),
                 qPrintable(page + QStringLiteral(" -> ") + target));
      }
    }
  }
  // Every page can be reached from the others.
  QCOMPARE(reached.size(), pages.size());
}

// The third column says whether the text must occur or must not, so one test function covers both
// kinds of row. Rewording a help page may need the matching row changed.
void DataFilesTest::help_tells_what_the_program_does_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("present");
  // What the pages once said and the program does not do.
  QTest::newRow("no bigger grids by level") << "activities.html" << "higher levels use bigger grids" << false;
  QTest::newRow("no hint for a moment") << "activities.html" << "shows the word for a moment" << false;
  QTest::newRow("no help line at the top") << "activities.html" << "line at the top" << false;
  QTest::newRow("no hint behind the binoculars") << "activities.html" << "binoculars button shows" << false;
  QTest::newRow("no help button in every activity") << "activities.html" << "explains the activity" << false;
  // What the program does.
  QTest::newRow("grid size follows the list") << "activities.html" << "The size of the grid follows the list" << true;
  QTest::newRow("levels add directions") << "activities.html" << "each level adds a direction" << true;
  QTest::newRow("hint stays until clicked") << "activities.html" << "it stays there until the child clicks it" << true;
  QTest::newRow("help line near the bottom") << "activities.html" << "near the bottom in Words" << true;
  // The blank between the two tags stands for the line break in the page, which the test reduces
  // to a single blank. Tags are compared along with the words, so this also fixes the step as the
  // first in its list.
  QTest::newRow("own voices chosen first") << "voices.html" << "<ol> <li>Choose <b>User Defined Wave Files</b>" << true;
  QTest::newRow("printer setup chooses paper") << "options.html" << "its paper size and orientation" << true;
}

void DataFilesTest::help_tells_what_the_program_does() {
  QFETCH(QString, page);
  QFETCH(QString, text);
  QFETCH(bool, present);
  QFile file(QDir(program_file("help")).filePath(page));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Lines of the page are wrapped anywhere: compare with single blanks.
  const QString html = QString::fromUtf8(file.readAll()).simplified();
  // One comparison serves both kinds of row: it fails when a wanted text is absent and when an
  // unwanted one is found. Upper and lower case are treated alike.
  QVERIFY2(html.contains(text, Qt::CaseInsensitive) == present, qPrintable(page + QStringLiteral(": ") + text));
}

// Looks for the exact spelling in the raw bytes. CC-BY asks for credit to be given, so the names
// have to stay in the file that goes with the program.
void DataFilesTest::credits_name_the_artwork() {
  QFile file(program_file("CREDITS"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  QVERIFY(text.contains("Twemoji"));
  QVERIFY(text.contains("CC-BY 4.0"));
  QVERIFY(text.contains("flag-icons"));
}

// Supplies main(), which creates the application object before the tests run. The class is
// declared in a source file and not in a header, so its generated meta-object code has to be
// included below it.
QTEST_MAIN(DataFilesTest)
#include "tst_data_files.moc"
