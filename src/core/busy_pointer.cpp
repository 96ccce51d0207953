#include "core/busy_pointer.h"

#include <QApplication>
#include <QGuiApplication>

namespace tallamor {

// One override at most: showing the busy pointer twice and the normal pointer
// once leaves the normal pointer, as with a single screen-wide setting.
void show_busy_pointer() {
  if (QGuiApplication::overrideCursor() == nullptr) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void show_normal_pointer() {
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

}  // namespace tallamor
