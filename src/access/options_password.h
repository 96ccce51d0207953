#pragma once
// The options password. It is never kept or stored in a readable form: the
// twelve numbers of the settings file hold four numbers of random salt and
// eight numbers of a PBKDF2-SHA256 digest of the upper-cased password. Twelve
// zeros mean that no password is set. An entry is checked by deriving its
// digest with the stored salt and comparing the digests.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "core/app_settings.h"

namespace tallamor {

inline constexpr int kPasswordMaxLength = 12;
inline constexpr int kPasswordSaltNumbers = 4;
// Chosen so that one derivation takes roughly 50 to 100 ms.
inline constexpr int kPasswordIterations = 60000;

using PasswordSalt = std::array<std::uint16_t, kPasswordSaltNumbers>;

// PBKDF2 with HMAC-SHA-256: `length` bytes of key from the password and salt.
QByteArray pbkdf2_sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// The password as it is compared and stored: upper case.
QString normalised_password(const QString& entry);
// True when the codes hold a password (any number is non-zero).
bool password_is_set(const PasswordCodes& codes);
// The stored form of a password with a fresh random salt, never all zeros;
// twelve zeros for an empty password.
PasswordCodes password_codes_for(const QString& password);
// The stored form with the given salt.
PasswordCodes password_codes_for(const QString& password, const PasswordSalt& salt);
// True when the entry, in any letter case, is the password the codes hold.
// Codes without a password match nothing.
bool password_matches(const PasswordCodes& codes, const QString& entry);

// The program's options password, in its stored form, from start-up to the end.
const PasswordCodes& options_password();
bool options_password_set();
bool options_password_matches(const QString& entry);
// A verified new password; an empty one removes the password.
void set_options_password(const QString& password);
void remove_options_password();
// options_password := the codes read from the settings file.
void decode_password();
// The codes written to the settings file := options_password.
void encode_password();

}  // namespace tallamor
