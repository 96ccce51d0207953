// Libraries opened on first use: opening, looking up functions, the audio
// module found and opened as the program finds it (this test is not linked
// with it), and the program itself starting without any of them.
#include <QIODevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "sound/audio_stream.h"
#include "sound/lazy_library.h"

using namespace tallamor;

class LazyLibraryTest : public QObject {
  Q_OBJECT
 private slots:
  void opens_and_binds_data();
  void opens_and_binds();
  void audio_module_opens_from_the_program_folder();
  void program_does_not_load_the_synthesisers_at_start();
};

void LazyLibraryTest::opens_and_binds_data() {
  QTest::addColumn<QByteArray>("soname");
  QTest::addColumn<QByteArray>("function");
  QTest::addColumn<bool>("opens");
  QTest::addColumn<bool>("binds");
  QTest::newRow("present function") << QByteArray("libm.so.6") << QByteArray("cos") << true << true;
  QTest::newRow("missing function") << QByteArray("libm.so.6") << QByteArray("no_such_function") << true << false;
  QTest::newRow("missing library") << QByteArray("libtallamor-not-there.so.9") << QByteArray("cos") << false << false;
}

void LazyLibraryTest::opens_and_binds() {
  QFETCH(QByteArray, soname);
  QFETCH(QByteArray, function);
  QFETCH(bool, opens);
  QFETCH(bool, binds);
  LazyLibrary library(soname.constData());
  double (*fn)(double) = reinterpret_cast<double (*)(double)>(1);  // must be overwritten
  QCOMPARE(library.open(), opens);
  QCOMPARE(library.open(), opens);  // a second call gives the same answer
  QCOMPARE(library.bind(fn, function.constData()), binds);
  QCOMPARE(fn != nullptr, binds);
  if (binds) QCOMPARE(fn(0.0), 1.0);
}

void LazyLibraryTest::audio_module_opens_from_the_program_folder() {
  QTemporaryDir empty;
  QVERIFY(empty.isValid());
  QVERIFY(find_audio_module({empty.path()}) == nullptr);
  const OpenAudioStreamFunction open = find_audio_module({empty.path(), qEnvironmentVariable("TALLAMOR_PROGRAM_DIR")});
  QVERIFY(open != nullptr);

  // A stream on the test audio server's output, through the opened module.
  AudioStreamRequest request;
  request.sample_rate = 22050;
  request.channels = 1;
  request.buffer_bytes = 22050 * 2 / 25;
  QObject owner;
  AudioStream* stream = open(request, &owner);
  QVERIFY(stream != nullptr);
  QCOMPARE(stream->object()->parent(), &owner);
  QCOMPARE(stream->sample_rate(), 22050);
  QCOMPARE(stream->bytes_per_frame(), 2);
  const QByteArray silence(2205 * 2, '\0');
  QVERIFY(stream->io()->write(silence) > 0);
  QVERIFY(!stream->failed());
  stream->stop();
  delete stream->object();
  QVERIFY(owner.children().isEmpty());
}

void LazyLibraryTest::program_does_not_load_the_synthesisers_at_start() {
  // Linking them again would put them and everything they pull in back into
  // every start of the program.
  QProcess dump;
  dump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), QStringLiteral(TALLAMOR_EXECUTABLE)});
  QVERIFY(dump.waitForFinished(30000));
  const QString headers = QString::fromLocal8Bit(dump.readAllStandardOutput());
  QVERIFY2(headers.contains(QLatin1String("NEEDED")), qPrintable(headers.left(500)));
  QVERIFY2(headers.contains(QLatin1String("libQt6Widgets")), "the dump lists the linked libraries");
  QVERIFY(!headers.contains(QLatin1String(TALLAMOR_FLUIDSYNTH_SONAME)));
  QVERIFY(!headers.contains(QLatin1String(TALLAMOR_ESPEAK_SONAME)));
  QVERIFY(!headers.contains(QLatin1String(TALLAMOR_SNDFILE_SONAME)));
  // Qt Multimedia comes with the audio module; Qt Network with nothing.
  QVERIFY(!headers.contains(QLatin1String("libQt6Multimedia")));
  QVERIFY(!headers.contains(QLatin1String("libQt6Network")));
}

QTEST_MAIN(LazyLibraryTest)
#include "tst_lazy_library.moc"
