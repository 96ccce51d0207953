#pragma once
// The options-password gate in front of protected commands.

class QWidget;

namespace tallamor {

// True when access is granted: always when no options password is set.
bool check_password(QWidget* parent);

}  // namespace tallamor
