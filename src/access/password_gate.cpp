#include "access/password_gate.h"

#include <algorithm>

#include "app/app_settings.h"

namespace tallamor {

bool check_password(QWidget* /*parent*/) {
  // Twelve zero codes mean that no password has been set. The password
  // window that asks for a set password comes with the options password.
  const auto& codes = password_codes();
  return std::all_of(codes.begin(), codes.end(), [](auto c) { return c == 0; });
}

}  // namespace tallamor
