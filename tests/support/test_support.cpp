#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tallamor::test {

ModalAnswerer::ModalAnswerer(QStringList answers) : answers_(std::move(answers)), timer_(new QTimer) {
  timer_->setInterval(20);
  QObject::connect(timer_, &QTimer::timeout, [this] { poll(); });
  timer_->start();
}

ModalAnswerer::~ModalAnswerer() { delete timer_; }

void ModalAnswerer::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box || !box->isVisible()) return;
  texts_ << box->text();
  titles_ << box->windowTitle();
  const QString answer = answers_.isEmpty() ? QString() : answers_.takeFirst();
  QAbstractButton* button = box->defaultButton();
  if (!answer.isEmpty()) {
    for (QAbstractButton* b : box->buttons())
      if (b->text() == answer || QString(b->text()).remove(QLatin1Char('&')) == QString(answer).remove(QLatin1Char('&')))
        button = b;
  }
  if (!button && !box->buttons().isEmpty()) button = box->buttons().constFirst();
  if (button) button->click();
}

ProgramFolderFixture::ProgramFolderFixture() : previous_(QDir::currentPath()) {
  QDir::setCurrent(dir_.path());
}

ProgramFolderFixture::~ProgramFolderFixture() { QDir::setCurrent(previous_); }

QString ProgramFolderFixture::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

void ProgramFolderFixture::write(const QString& name, const QByteArray& bytes) const {
  QFile f(file(name));
  QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray ProgramFolderFixture::read(const QString& name) const {
  QFile f(file(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString program_dir() { return qEnvironmentVariable("TALLAMOR_PROGRAM_DIR"); }
QString source_dir() { return qEnvironmentVariable("TALLAMOR_SOURCE_DIR"); }

}  // namespace tallamor::test
