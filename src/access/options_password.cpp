#include "access/options_password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <algorithm>

namespace tallamor {

namespace {

constexpr int kDigestNumbers = kPasswordLength - kPasswordSaltNumbers;

QByteArray salt_bytes(const PasswordSalt& salt) {
  QByteArray bytes;
  for (std::uint16_t n : salt) {
    bytes.append(static_cast<char>(n >> 8));
    bytes.append(static_cast<char>(n & 0xff));
  }
  return bytes;
}

std::array<std::int16_t, kDigestNumbers> digest_of(const QString& password, const PasswordSalt& salt) {
  const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                           normalised_password(password).toUtf8(),
                                                           salt_bytes(salt), kPasswordIterations, 2 * kDigestNumbers);
  std::array<std::int16_t, kDigestNumbers> numbers{};
  for (int i = 0; i < kDigestNumbers; ++i) {
    const auto hi = static_cast<std::uint8_t>(key[2 * i]);
    const auto lo = static_cast<std::uint8_t>(key[2 * i + 1]);
    numbers[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((hi << 8) | lo));
  }
  return numbers;
}

PasswordCodes& stored() {
  static PasswordCodes codes{};
  return codes;
}

}  // namespace

QString normalised_password(const QString& entry) { return entry.toUpper(); }

bool password_is_set(const PasswordCodes& codes) {
  return std::any_of(codes.begin(), codes.end(), [](std::int16_t n) { return n != 0; });
}

PasswordCodes password_codes_for(const QString& password) {
  if (password.isEmpty()) return PasswordCodes{};
  // The salt comes from the system's secure source, not from the program's
  // time-seeded generator of random choices.
  PasswordSalt salt{};
  while (std::all_of(salt.begin(), salt.end(), [](std::uint16_t n) { return n == 0; }))
    for (auto& n : salt) n = static_cast<std::uint16_t>(QRandomGenerator::system()->bounded(0x10000));
  return password_codes_for(password, salt);
}

PasswordCodes password_codes_for(const QString& password, const PasswordSalt& salt) {
  if (password.isEmpty()) return PasswordCodes{};
  PasswordCodes codes{};
  for (int i = 0; i < kPasswordSaltNumbers; ++i) codes[i] = static_cast<std::int16_t>(salt[i]);
  const auto digest = digest_of(password, salt);
  std::copy(digest.begin(), digest.end(), codes.begin() + kPasswordSaltNumbers);
  return codes;
}

bool password_matches(const PasswordCodes& codes, const QString& entry) {
  if (!password_is_set(codes)) return false;
  PasswordSalt salt{};
  for (int i = 0; i < kPasswordSaltNumbers; ++i) salt[i] = static_cast<std::uint16_t>(codes[i]);
  const auto digest = digest_of(entry, salt);
  // Every number is compared, so the time taken tells nothing about where
  // a wrong entry differs.
  std::uint16_t difference = 0;
  for (int i = 0; i < kDigestNumbers; ++i)
    difference |= static_cast<std::uint16_t>(digest[i] ^ codes[kPasswordSaltNumbers + i]);
  return difference == 0;
}

const PasswordCodes& options_password() { return stored(); }
bool options_password_set() { return password_is_set(stored()); }
bool options_password_matches(const QString& entry) { return password_matches(stored(), entry); }
void set_options_password(const QString& password) { stored() = password_codes_for(password); }
void remove_options_password() { stored() = PasswordCodes{}; }
void decode_password() { stored() = password_codes(); }
void encode_password() { password_codes() = stored(); }

}  // namespace tallamor
