/*
 * Turns a password into the numbers that are stored, checks entries against them and holds the
 * options password while the program runs. password_codes_for() puts the salt in front of the
 * digest, and password_matches() takes that salt out again to repeat the derivation. The functions
 * at the end work on the one copy in stored(): decode_password() loads it from password_codes(),
 * and a later change gets back there only through encode_password().
 */
#include "access/options_password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <algorithm>

namespace tallamor {

// Whole 32-byte blocks are appended until there is enough, then cut: a length of 40 takes two
// blocks, 64 bytes, and drops 24. Iterations or length below 1 give an empty key.
QByteArray pbkdf2_sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  QByteArray key;
  if (iterations < 1 || length < 1) return key;
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  for (quint32 block = 1; key.size() < length; ++block) {
    // U1 = HMAC(password, salt || block number, big-endian); Uj = HMAC(password, Uj-1).
    const char number[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                            static_cast<char>(block >> 8), static_cast<char>(block)};
    mac.reset();
    mac.addData(salt);
    mac.addData(number, 4);
    QByteArray u = mac.result();
    QByteArray t = u;
    // Starts at 1 because U1 is already in t.
    for (int j = 1; j < iterations; ++j) {
      mac.reset();
      mac.addData(u);
      u = mac.result();
      for (qsizetype k = 0; k < t.size(); ++k) t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    key.append(t);
  }
  key.truncate(length);
  return key;
}

namespace {

constexpr int kDigestNumbers = kPasswordLength - kPasswordSaltNumbers;

// High byte first on any machine: 0x1234 gives 0x12, 0x34. Another order would change every
// digest, and stored passwords would stop matching.
QByteArray salt_bytes(const PasswordSalt& salt) {
  QByteArray bytes;
  for (std::uint16_t n : salt) {
    bytes.append(static_cast<char>(n >> 8));
    bytes.append(static_cast<char>(n & 0xff));
  }
  return bytes;
}

std::array<std::int16_t, kDigestNumbers> digest_of(const QString& password, const PasswordSalt& salt) {
  const QByteArray key = pbkdf2_sha256(normalised_password(password).toUtf8(), salt_bytes(salt),
                                       kPasswordIterations, 2 * kDigestNumbers);
  std::array<std::int16_t, kDigestNumbers> numbers{};
  for (int i = 0; i < kDigestNumbers; ++i) {
    // Without the unsigned cast a byte from 0x80 up could turn negative and spoil the high half.
    // Bytes 0x9C, 0x40 make 40000, stored as -25536.
    const auto hi = static_cast<std::uint8_t>(key[2 * i]);
    const auto lo = static_cast<std::uint8_t>(key[2 * i + 1]);
    numbers[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((hi << 8) | lo));
  }
  return numbers;
}

// All zeros, so no password, until decode_password() or set_options_password() runs.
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
  // The salt starts as zeros, so this runs at least once. A non-zero salt makes password_is_set()
  // true whatever the digest is.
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
  // Equal numbers XOR to 0; a single differing bit stays in the OR.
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
// Called before decode_password(), this would overwrite the loaded codes with zeros.
void encode_password() { password_codes() = stored(); }

}  // namespace tallamor
