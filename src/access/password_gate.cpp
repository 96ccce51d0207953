/*
 * With a password set, the gate raises a shared flag, runs the password window to its end, then
 * reads the flag and lowers it again.
 */
#include "access/password_gate.h"

#include <QWidget>

#include "access/options_password.h"
#include "access/password_form.h"

namespace tallamor {

bool& gate_result() {
  static bool result = false;
  return result;
}

bool check_password(QWidget* parent) {
  if (!options_password_set()) return true;
  gate_result() = true;
  {
    password_form form(parent);
    form.exec();
  }
  if (parent) parent->window()->repaint();
  const bool granted = gate_result();
  gate_result() = false;
  return granted;
}

}  // namespace tallamor
