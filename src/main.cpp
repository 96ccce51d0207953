#include "core/program_folders.h"
#include "app/program_start.h"
#include "app/spell_form.h"

int main(int argc, char* argv[]) {
  tallamor::StartedApplication started(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tallamor"));
  QApplication::setQuitOnLastWindowClosed(true);
  // The current directory is the program folder: the folder started in when
  // it holds the program's files, else the user's own folder.
  tallamor::choose_program_folder(QApplication::applicationDirPath());
  tallamor::spell_form window;
  window.showMaximized();
  started.wait_for_fonts();
  return QApplication::exec();
}
