// The stored form of the options password: salted digests that accept the
// password in any letter case, and a settings file that gives nothing away.
#include <QElapsedTimer>
#include <QPasswordDigestor>
#include <QtTest>
#include <cmath>
#include <set>

#include "access/options_password.h"
#include "core/app_settings.h"
#include "app/application.h"
#include "core/settings_file.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

namespace {

// True when some affine code c = m * character + a (with the nearest whole
// number taken when decoding) turns the codes back into the password.
bool affine_code_decodes(const PasswordCodes& codes, const QString& password) {
  if (password.size() < 2 || password[0] == password[1]) return false;
  const double c0 = password[0].unicode(), c1 = password[1].unicode();
  const double m = (codes[0] - codes[1]) / (c0 - c1);
  if (m == 0) return false;
  const double a = codes[0] - m * c0;
  for (int i = 0; i < kPasswordLength; ++i) {
    if (i >= password.size()) {
      if (codes[i] != 0) return false;
      continue;
    }
    if (std::lround((codes[i] - a) / m) != password[i].unicode()) return false;
  }
  return true;
}

}  // namespace

class OptionsPasswordTest : public QObject {
  Q_OBJECT
 private slots:
  void entries_are_matched_in_any_letter_case_data();
  void entries_are_matched_in_any_letter_case();
  void empty_password_is_twelve_zeros();
  void every_setting_gets_a_fresh_salt();
  void derivation_is_deliberately_slow();
  void key_derivation_is_standard_pbkdf2_data();
  void key_derivation_is_standard_pbkdf2();
  void settings_file_holds_no_readable_password();
};

void OptionsPasswordTest::entries_are_matched_in_any_letter_case_data() {
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("matches");
  QTest::newRow("same case") << "SECRET" << "SECRET" << true;
  QTest::newRow("typed lower, entered upper") << "secret" << "SECRET" << true;
  QTest::newRow("mixed case") << "Secret" << "sEcReT" << true;
  QTest::newRow("twelve characters") << "abcdefghijkl" << "ABCDEFGHIJKL" << true;
  QTest::newRow("with digits and blanks") << "my cat 42" << "MY CAT 42" << true;
  QTest::newRow("one letter short") << "SECRET" << "SECRE" << false;
  QTest::newRow("one letter more") << "SECRET" << "SECRETS" << false;
  QTest::newRow("another word") << "SECRET" << "SACRET" << false;
  QTest::newRow("empty entry") << "SECRET" << "" << false;
}

void OptionsPasswordTest::entries_are_matched_in_any_letter_case() {
  QFETCH(QString, password);
  QFETCH(QString, entry);
  QFETCH(bool, matches);
  const PasswordCodes codes = password_codes_for(password);
  QVERIFY(password_is_set(codes));
  QCOMPARE(password_matches(codes, entry), matches);
}

void OptionsPasswordTest::empty_password_is_twelve_zeros() {
  QCOMPARE(password_codes_for(QString()), PasswordCodes{});
  QVERIFY(!password_is_set(PasswordCodes{}));
  // Nothing matches when no password is set, not even an empty entry.
  QVERIFY(!password_matches(PasswordCodes{}, QString()));
  // A fresh salt is never all zeros, so a set password is never read as none.
  for (int i = 0; i < 20; ++i) {
    const PasswordCodes codes = password_codes_for(QStringLiteral("A"));
    QVERIFY(std::any_of(codes.begin(), codes.begin() + kPasswordSaltNumbers, [](std::int16_t n) { return n != 0; }));
  }
}

void OptionsPasswordTest::every_setting_gets_a_fresh_salt() {
  const PasswordCodes first = password_codes_for(QStringLiteral("SECRET"));
  const PasswordCodes second = password_codes_for(QStringLiteral("SECRET"));
  QVERIFY(first != second);
  QVERIFY(password_matches(first, QStringLiteral("secret")));
  QVERIFY(password_matches(second, QStringLiteral("secret")));
  // With the same salt, the digest depends on the upper-cased password only.
  const PasswordSalt salt{1, 2, 3, 4};
  QCOMPARE(password_codes_for(QStringLiteral("secret"), salt), password_codes_for(QStringLiteral("SECRET"), salt));
  QVERIFY(password_codes_for(QStringLiteral("SECRET"), salt) != password_codes_for(QStringLiteral("SECRES"), salt));
}

void OptionsPasswordTest::derivation_is_deliberately_slow() {
  QElapsedTimer clock;
  clock.start();
  const PasswordCodes codes = password_codes_for(QStringLiteral("SECRET"));
  const qint64 elapsed = clock.elapsed();
  qInfo("one derivation: %lld ms", elapsed);
  QVERIFY(password_is_set(codes));
  // Slow enough to hinder guessing, quick enough for a menu command.
  QVERIFY2(elapsed >= 20 && elapsed < 2000, qPrintable(QString::number(elapsed)));
}

// The program derives its keys itself (Qt's own derivation lives in Qt
// Network, a library the program does not otherwise need); stored passwords
// rely on the keys being the standard ones.
void OptionsPasswordTest::key_derivation_is_standard_pbkdf2_data() {
  QTest::addColumn<QByteArray>("password");
  QTest::addColumn<QByteArray>("salt");
  QTest::addColumn<int>("iterations");
  QTest::addColumn<int>("length");
  QTest::newRow("one iteration") << QByteArray("passwd") << QByteArray("salt") << 1 << 32;
  QTest::newRow("two blocks") << QByteArray("Password") << QByteArray("NaCl") << 80000 << 64;
  QTest::newRow("part of a block") << QByteArray("SECRET") << QByteArray("\x01\x02\x00\xff", 4) << 4096 << 5;
  QTest::newRow("as stored") << normalised_password(QStringLiteral("Ünïcode é")).toUtf8()
                             << QByteArray("\x12\x34\x56\x78\x9a\xbc\xde\xf0", 8) << kPasswordIterations << 16;
  QTest::newRow("empty password") << QByteArray() << QByteArray("salt") << 3 << 33;
}

void OptionsPasswordTest::key_derivation_is_standard_pbkdf2() {
  QFETCH(QByteArray, password);
  QFETCH(QByteArray, salt);
  QFETCH(int, iterations);
  QFETCH(int, length);
  const QByteArray ours = pbkdf2_sha256(password, salt, iterations, length);
  QCOMPARE(ours.size(), length);
  QCOMPARE(ours.toHex(),
           QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, length).toHex());
}

void OptionsPasswordTest::settings_file_holds_no_readable_password() {
  ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  ModalAnswerer answers;

  const QString passwords[] = {QStringLiteral("PASSWORD"), QStringLiteral("AAAAAA"), QStringLiteral("ZYXWVUTSRQPO")};
  for (const QString& password : passwords) {
    set_options_password(password.toLower());
    save_settings();
    const QByteArray bytes = folder.read(QStringLiteral("tallamor.set"));
    QCOMPARE(bytes.count("\r\n"), 62);
    QVERIFY(!bytes.toUpper().contains(password.toLatin1()));

    AppSettings settings;
    PasswordCodes codes{};
    HallOfFameTable table;
    QCOMPARE(read_settings(bytes, {&settings, &codes, &table}), 0);
    QVERIFY(password_is_set(codes));
    QVERIFY2(!affine_code_decodes(codes, password), qPrintable(password));
    // A password spelled by one character code per position would end in
    // zeros after its last character; the stored form fills every position,
    // and a repeated letter does not give repeated numbers.
    const int zeros = static_cast<int>(std::count(codes.begin(), codes.end(), std::int16_t(0)));
    QVERIFY(zeros <= 1);
    QVERIFY(std::set<std::int16_t>(codes.begin(), codes.begin() + 6).size() > 1);

    // Read back at the next start, the password is still accepted.
    remove_options_password();
    password_codes() = PasswordCodes{};
    load_settings();
    decode_password();
    QVERIFY(options_password_matches(password));
    QVERIFY(!options_password_matches(password + QLatin1Char('X')));
  }

  // Removing the password stores twelve zeros.
  remove_options_password();
  save_settings();
  AppSettings settings;
  PasswordCodes codes{};
  HallOfFameTable table;
  QCOMPARE(read_settings(folder.read(QStringLiteral("tallamor.set")), {&settings, &codes, &table}), 0);
  QCOMPARE(codes, PasswordCodes{});
  QCOMPARE(answers.answered(), 0);
}

QTEST_MAIN(OptionsPasswordTest)
#include "tst_options_password.moc"
