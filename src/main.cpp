#include <QApplication>
#include <fontconfig/fontconfig.h>

#include <thread>

#include "app/program_folders.h"
#include "app/spell_form.h"

int main(int argc, char* argv[]) {
  // The font configuration and the font caches, which the first window's
  // menu and captions need, are read on a second thread while the
  // application connects to the display.
  std::thread fonts([] { FcInit(); });
  QApplication app(argc, argv);
  fonts.join();
  QApplication::setApplicationName(QStringLiteral("Tallamor"));
  QApplication::setQuitOnLastWindowClosed(true);
  // The current directory is the program folder: the folder started in when
  // it holds the program's files, else the user's own folder.
  tallamor::choose_program_folder(QApplication::applicationDirPath());
  tallamor::spell_form window;
  window.showMaximized();
  return QApplication::exec();
}
