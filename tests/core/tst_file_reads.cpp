// Reading files from outside the program: the one bounded reader by table
// (regular files within their bound, special files, oversize files, missing
// and unreadable files, each with its number and its reason in plain words),
// then every reader of the program over the files that once hung or
// exhausted it.
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

#include "core/app_settings.h"
#include "app/application.h"
#include "core/extra_options.h"
#include "core/file_errors.h"
#include "core/help_window.h"
#include "app/list_commands.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "lists/spelling_list.h"
#include "records/data_log.h"
#include "records/data_log_reader.h"
#include "sound/feedback_sounds.h"
#include "sound/pcm_sound.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::BlockingFifo;
using tallamor::test::MemoryHeadroom;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

namespace {

// The expected reasons are compared as whole strings, so a change to the reader's wording has to
// be made here as well.
const QString kNotRegular =
    QStringLiteral("This is not a regular file (it is a device, a pipe or a socket), so it cannot be read.");
const QString kFolder = QStringLiteral("This is a folder, not a file.");
const QString kNoPermission = QStringLiteral("You have no permission to read this file or its folder.");

// With 16 bytes as the limit, 16 are accepted and 17 refused. The second member is the wording
// that ends the message, as in "The file is too large for a test file."
constexpr FileBound kTestBound{16, "a test file"};

// Makes the file of a kind at `path`: "regular" (the text given), "oversize"
// (a sparse file one byte past the bound), "folder", "device" (a link to
// /dev/zero).
bool make(const QString& kind, const QString& path, qint64 bound, const QByteArray& text = {}) {
  if (kind == QLatin1String("device")) return QFile::link(QStringLiteral("/dev/zero"), path);
  if (kind == QLatin1String("folder")) return QDir().mkpath(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // resize() sets the length without writing any content, so even a large bound costs little time;
  // a bound of 16 gives a file of 17 bytes.
  if (kind == QLatin1String("oversize")) return file.resize(bound + 1);
  return file.write(text) == text.size();
}

}  // namespace

// The first two tests call the reader directly with the small kTestBound; the next sends special
// files through the program's own loading functions with their own bounds; the last opens a help
// page whose resources are pipes. Each test makes its own folder and sets the global run-time
// values it needs, so none relies on another having run before it.
class FileReadsTest : public QObject {
  Q_OBJECT
 private slots:
  void bounded_reader_data();
  void bounded_reader();
  void unreadable_files_data();
  void unreadable_files();
  void every_reader_refuses_special_files_data();
  void every_reader_refuses_special_files();
  void help_pages_never_wait_on_special_files();
};

void FileReadsTest::bounded_reader_data() {
  QTest::addColumn<QString>("kind");  // a kind of make(), or "missing", "no folder", "fifo", "/dev/zero"
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("error");
  QTest::addColumn<int>("failure");
  QTest::addColumn<QString>("reason");
  const int none = static_cast<int>(ReadFailure::None);
  QTest::newRow("regular file") << "regular" << QByteArray("cat, dog") << 0 << none << "";
  QTest::newRow("empty file") << "regular" << QByteArray() << 0 << none << "";
  QTest::newRow("exactly the bound") << "regular" << QByteArray(16, 'x') << 0 << none << "";
  QTest::newRow("one byte past the bound")
      << "regular" << QByteArray(17, 'x') << 75 << static_cast<int>(ReadFailure::TooLarge)
      << "The file is too large for a test file.";
  QTest::newRow("sparse file far past the bound")
      << "oversize" << QByteArray() << 75 << static_cast<int>(ReadFailure::TooLarge)
      << "The file is too large for a test file.";
  QTest::newRow("/dev/zero") << "/dev/zero" << QByteArray() << 75 << static_cast<int>(ReadFailure::NotRegularFile)
                             << kNotRegular;
  QTest::newRow("link to /dev/zero") << "device" << QByteArray() << 75
                                     << static_cast<int>(ReadFailure::NotRegularFile) << kNotRegular;
  QTest::newRow("FIFO") << "fifo" << QByteArray() << 75 << static_cast<int>(ReadFailure::NotRegularFile)
                        << kNotRegular;
  QTest::newRow("folder") << "folder" << QByteArray() << 75 << static_cast<int>(ReadFailure::Folder) << kFolder;
  // A missing file gives 53 while its folder exists, and 76 when the folder is missing too. Both
  // leave the reason empty.
  QTest::newRow("missing file") << "missing" << QByteArray() << 53 << static_cast<int>(ReadFailure::NotFound) << "";
  QTest::newRow("missing folder") << "no folder" << QByteArray() << 76
                                  << static_cast<int>(ReadFailure::PathNotFound) << "";
}

void FileReadsTest::bounded_reader() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, text);
  QFETCH(int, error);
  QFETCH(int, failure);
  QFETCH(QString, reason);
  ProgramFolderFixture folder;
  QString path = folder.file(QStringLiteral("file.txt"));
  std::unique_ptr<BlockingFifo> fifo;
  if (kind == QLatin1String("fifo")) {
    fifo = std::make_unique<BlockingFifo>(path);
    QVERIFY(fifo->made());
  } else if (kind == QLatin1String("/dev/zero")) {
    path = kind;
  } else if (kind == QLatin1String("no folder")) {
    path = folder.file(QStringLiteral("gone/file.txt"));
  } else if (kind != QLatin1String("missing")) {
    QVERIFY(make(kind, path, kTestBound.bytes, text));
  }
  // An unbounded read of /dev/zero would take all the memory there is.
  const MemoryHeadroom headroom(256LL * 1024 * 1024);
  const ReadResult result = read_file(path, kTestBound);
  QCOMPARE(result.error, error);
  QCOMPARE(static_cast<int>(result.failure), failure);
  QCOMPARE(result.reason, reason);
  // A refusal must not hand over part of the data: the 17-byte file yields no bytes at all, not
  // its first 16.
  QCOMPARE(result.bytes, error == 0 ? text : QByteArray());
  if (fifo) QVERIFY2(!fifo->released(), "the read waited for a writer");
  // The piecewise open refuses the same and leaves the file closed.
  QFile file;
  const ReadResult opened = open_file(file, path, kTestBound);
  QCOMPARE(opened.error, error);
  QCOMPARE(file.isOpen(), error == 0);
  if (error == 0) QCOMPARE(file.readAll(), text);
  // file_exists() answers whether the file could be read within the bound, not whether something
  // stands at the path: it is false for a folder, a device and the 17-byte file.
  QCOMPARE(file_exists(path, kTestBound), error == 0);
}

void FileReadsTest::unreadable_files_data() {
  QTest::addColumn<bool>("closed_folder");  // else the file itself is closed
  QTest::newRow("file without read permission") << false;
  QTest::newRow("file in a folder without permission") << true;
}

void FileReadsTest::unreadable_files() {
  QFETCH(bool, closed_folder);
  ProgramFolderFixture folder;
  // Other users need the execute right to pass through the outer folder. Without it both rows
  // could be refused there, before the closed file or subfolder is reached.
  QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  const QString path = folder.file(QStringLiteral("sub/words.txt"));
  QVERIFY(make(QStringLiteral("regular"), path, kTestBound.bytes, "cat"));
  const QString closed = closed_folder ? folder.file(QStringLiteral("sub")) : path;
  const QFileDevice::Permissions before = QFile::permissions(closed);
  QVERIFY(QFile::setPermissions(closed, {}));
  // Declared outside the block because the ordinary user's rights are taken just for the read,
  // while the checks come after it.
  ReadResult result;
  {
    const test::OrdinaryUser user;
    if (!user.active()) {
      // QSKIP returns from the function at once, so the rights are put back before it.
      QFile::setPermissions(closed, before);
      QSKIP("cannot take the rights of an ordinary user here");
    }
    result = read_file(path, kTestBound);
  }
  // Put back before the first QCOMPARE, which returns on failure and would otherwise leave a
  // closed folder whose contents cannot be removed.
  QFile::setPermissions(closed, before);
  QCOMPARE(result.error, 70);
  QCOMPARE(result.failure, ReadFailure::PermissionDenied);
  QCOMPARE(result.reason, kNoPermission);
  // The message keeps the classic layout, with the reason after the path.
  run_time().paragraph_break = QStringLiteral("\r\n\r\n");
  QCOMPARE(read_error_text(QStringLiteral("File Read Error  "), result, path),
           QStringLiteral("File Read Error  70\r\n\r\n") + path + QStringLiteral("\r\n\r\n") + kNoPermission);
}

void FileReadsTest::every_reader_refuses_special_files_data() {
  QTest::addColumn<QString>("reader");
  QTest::addColumn<QString>("kind");
  // A special file for every reader: the wanted outcome is the read error
  // with its reason, or (for the silent readers) nothing read.
  for (const char* reader : {"spelling list", "settings file", "wave settings file", "options file", "data log",
                             "sound"}) {
    // Six readers by four kinds make 24 rows, named like "data log: fifo". The reader names are
    // the keys of the map in the test, where an unknown one makes at() throw.
    for (const char* kind : {"fifo", "device", "folder", "oversize"})
      QTest::addRow("%s: %s", reader, kind) << QString::fromLatin1(reader) << QString::fromLatin1(kind);
  }
}

void FileReadsTest::every_reader_refuses_special_files() {
  QFETCH(QString, reader);
  QFETCH(QString, kind);
  ProgramFolderFixture folder;
  RunTimeValues& rt = run_time();
  // load_settings() and load_extra_options() take no path, and the table below computes its paths
  // as it is built, so the folders have to be set before both.
  rt.ProgramFolder = folder.path();
  rt.WaveFilesFolder = folder.file(QStringLiteral("Wave Files"));
  rt.paragraph_break = QStringLiteral("\r\n\r\n");

  struct Reader {
    QString file;      // the file it reads
    FileBound bound;   // the largest it takes
    QString fixed;     // the fixed text of its message; empty: it reads silently
    bool path_shown;   // the message names the file
    // The path is passed to every reader, but those that load into global state ignore it and find
    // their file themselves.
    std::function<bool(const QString&)> read;  // true when something was read
  };
  SpellingList list;
  ProgressLog log;
  const std::map<QString, Reader> readers = {
      {"spelling list",
       {folder.file(QStringLiteral("week.spl")), kListFileBound,
        QStringLiteral("Incompatible File Format / Read Error  "), true,
        [](const QString& path) { return load_spelling_list(path, nullptr); }}},
      {"settings file",
       {folder.file(kSettingsFileName), kSettingsFileBound, QStringLiteral("Settings File Read Error  "), false,
        [](const QString&) {
          // Nothing is returned to judge by, so the false below is fixed and the message checks at
          // the end decide the outcome.
          load_settings();
          return false;
        }}},
      {"wave settings file",
       {feedback_settings_path(), kFeedbackFileBound, kWaveSettingsError, false,
        [](const QString&) {
          app_settings().default_feedback = kOff;
          load_feedback_sounds();
          return false;
        }}},
      {"options file",
       {extra_options_path(), kOptionsFileBound, QString(), false,
        [](const QString&) {
          // Set to false first: a refused file brings back the default of true, so a value that is
          // still false after the load counts as something read.
          extra_options().speak_words_without_recordings = false;
          load_extra_options();
          return !extra_options().speak_words_without_recordings;
        }}},
      {"data log",
       {folder.file(kDataLogFileName), kDataLogBound, QString(), false,
        [&log](const QString& path) { return read_data_log_file(path, log) == 0; }}},
      {"sound",
       {folder.file(QStringLiteral("cat.wav")), kSoundFileBound, QString(), false,
        [](const QString& path) { return decode_sound_file(path).has_value(); }}},
  };
  const Reader& r = readers.at(reader);
  // The special file stands elsewhere and the reader's file links to it,
  // except for a FIFO, which stands in the reader's file itself.
  std::unique_ptr<BlockingFifo> fifo;
  if (kind == QLatin1String("fifo")) {
    fifo = std::make_unique<BlockingFifo>(r.file);
    QVERIFY(fifo->made());
  } else if (kind == QLatin1String("device")) {
    QVERIFY(make(kind, r.file, r.bound.bytes));
  } else {
    // The reader meets a link here, so it has to judge the target: a look at the link alone would
    // show neither the folder nor the size.
    const QString target = folder.file(QStringLiteral("special"));
    QVERIFY(make(kind, target, r.bound.bytes));
    QVERIFY(QFile::link(target, r.file));
  }
  const QString reason = kind == QLatin1String("folder") ? kFolder
                         : kind == QLatin1String("oversize")
                             ? QStringLiteral("The file is too large for %1.").arg(QLatin1String(r.bound.kind))
                             : kNotRegular;
  // Set up before the read so that a message the reader shows is answered and counted, including
  // one from a reader that is expected to stay silent.
  ModalAnswerer answers;
  bool read = false;
  {
    // An unbounded read of /dev/zero or of an oversize file would take all
    // the memory there is.
    const MemoryHeadroom headroom(256LL * 1024 * 1024);
    read = r.read(r.file);
  }
  if (fifo) QVERIFY2(!fifo->released(), "the reader waited for a writer");
  QVERIFY(!read);
  // An empty fixed text marks a silent reader, for which no message at all is the expected result.
  if (r.fixed.isEmpty()) {
    QCOMPARE(answers.answered(), 0);
    return;
  }
  QCOMPARE(answers.answered(), 1);
  const QString text = answers.texts().constFirst();
  // For the spelling list this gives "Incompatible File Format / Read Error  75", the path and the
  // reason, parted by blank lines; the settings file, with path_shown false, goes straight from
  // the number to the reason.
  const QString head = r.fixed + QStringLiteral("75") +
                       (r.path_shown ? QStringLiteral("\r\n\r\n") + r.file : QString()) + QStringLiteral("\r\n\r\n");
  QCOMPARE(text, head + reason);
}

void FileReadsTest::help_pages_never_wait_on_special_files() {
  ProgramFolderFixture folder;
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("help")));
  folder.write(QStringLiteral("help/index.html"),
               "<html><head><link rel=\"stylesheet\" href=\"help.css\"></head>"
               "<body><p>Contents</p><img src=\"../picture.svg\"></body></html>");
  // The page refers to one pipe beside it and to one a folder up. Both must stand before the
  // window is made, so that loading the page meets them.
  const BlockingFifo style(folder.file(QStringLiteral("help/help.css")));
  const BlockingFifo picture(folder.file(QStringLiteral("picture.svg")));
  QVERIFY(style.made() && picture.made());
  help_window window(folder.file(QStringLiteral("help/index.html")));
  window.show();
  // Waiting until the window is exposed gives the browser the chance to lay out the page and ask
  // for the picture as well as the style sheet.
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // A refused resource must not cost the page its own text.
  QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Contents")));
  QVERIFY2(!style.released() && !picture.released(), "the help waited for a writer");
}

// QTEST_MAIN makes the application object that the help window needs. The .moc include has to
// follow the class, as its Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(FileReadsTest)
#include "tst_file_reads.moc"
