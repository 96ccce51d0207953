#pragma once
// The screen-wide busy pointer around long steps and opening windows.

namespace tallamor {

void show_busy_pointer();
void show_normal_pointer();

}  // namespace tallamor
