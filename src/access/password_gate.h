#pragma once
// The options-password gate in front of protected commands.

class QWidget;

namespace tallamor {

// True when the command may go on: at once when no options password is set;
// otherwise the password window asks for it, and the answer is true only when
// it was entered correctly.
bool check_password(QWidget* parent);

// True while a gate check runs and the password has not been refused.
bool& gate_result();

}  // namespace tallamor
