#include <QApplication>

#include "app/spell_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tallamor"));
  QApplication::setQuitOnLastWindowClosed(true);
  // The current directory is the program folder.
  tallamor::spell_form window;
  window.showMaximized();
  return QApplication::exec();
}
