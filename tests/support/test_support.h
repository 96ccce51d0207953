#pragma once
// Helpers shared by the tests.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QTimer;
class QWidget;
class QTimer;

namespace tallamor::test {

// Answers modal message boxes as they appear, while it lives: each answer
// names the text of the button to press ("OK", "Yes", "No"...) or is empty for
// the default button; boxes past the last answer get their default button.
// Records the title and text of every box it answered.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(QStringList answers = {});
  ~ModalAnswerer();
  const QStringList& texts() const { return texts_; }
  const QStringList& titles() const { return titles_; }
  int answered() const { return static_cast<int>(texts_.size()); }

 private:
  void poll();
  QStringList answers_;
  QStringList texts_;
  QStringList titles_;
  QTimer* timer_;
};

// A fresh program folder: a temporary directory made the current directory,
// restored on destruction.
class ProgramFolderFixture {
 public:
  ProgramFolderFixture();
  ~ProgramFolderFixture();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const;
  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// The folder of the built program (its data files) and of the sources.
QString program_dir();
QString source_dir();

}  // namespace tallamor::test
