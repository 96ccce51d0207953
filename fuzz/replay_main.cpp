// The harnesses as plain programs: each argument is a corpus folder (every
// file in it is replayed), a single file, or a folder with a name pattern as
// its last part ("program/*.spl"). Replaying nothing is a failure, so that a
// corpus that went missing does not pass unnoticed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "fuzz_check.h"

namespace {

QStringList inputs_of(const QString& argument) {
  const QFileInfo info(argument);
  if (info.isFile()) return {info.filePath()};
  QDir dir(argument);
  QStringList filters;
  if (!info.isDir()) {
    dir = QDir(info.path());
    filters << info.fileName();
  }
  QStringList files;
  for (const QFileInfo& file : dir.entryInfoList(filters, QDir::Files | QDir::Hidden, QDir::Name))
    files << file.filePath();
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const QString& path : inputs_of(QString::fromLocal8Bit(argv[i]))) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
      }
      const QByteArray bytes = file.readAll();
      std::fprintf(stderr, "replaying %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size()));
      ++replayed;
    }
  }
  std::fprintf(stderr, "%d inputs replayed\n", replayed);
  return replayed > 0 ? 0 : 1;
}
