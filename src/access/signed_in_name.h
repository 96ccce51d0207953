#pragma once
#include <QString>

namespace tallamor {

// The trimmed name typed at sign-in; empty when nobody signed in. Never saved.
QString& signed_in_name();

}  // namespace tallamor
