/*
 * Produces sounds with known contents, runs a PulseAudio server, and measures what that server
 * plays or feeds it input. Samples made in memory go into sound files or through a FIFO into a
 * pipe source; played sound comes back as raw bytes from a parecord child, becomes 16-bit samples
 * in MonitorCapture::take() and is counted in 5 ms blocks. Server control goes through pactl(),
 * which blocks and reports failure as an empty string. PrivateAudioServer steers the child
 * processes through environment variables, so it must be constructed before the helpers that are
 * meant to reach its server.
 */
#include "sound_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

namespace tallamor::test {

PcmSound tone(int milliseconds, int sample_rate, int channels, double frequency) {
  PcmSound sound;
  sound.sample_rate = sample_rate;
  sound.channels = channels;
  // The product is taken in 64 bits because 100000 ms at 22050 Hz already exceeds an int. Dividing
  // last keeps the precision: 5 ms at 22050 Hz gives 110250 / 1000 = 110 frames, the fraction
  // dropped.
  const qint64 frames = qint64{milliseconds} * sample_rate / 1000;
  sound.samples.reserve(static_cast<size_t>(frames * channels));
  for (qint64 i = 0; i < frames; ++i) {
    const double value = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sample_rate);
    for (int c = 0; c < channels; ++c) sound.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
  }
  return sound;
}

bool write_sound_file(const QString& path, const PcmSound& sound, int sndfile_format) {
  SF_INFO info{};
  info.samplerate = sound.sample_rate;
  info.channels = sound.channels;
  info.format = sndfile_format;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  sf_count_t written = 0;
  // Only the subtype bits are compared, so the container does not matter. Dividing by 32768 maps
  // the lowest sample to exactly -1.0 and keeps the highest just below 1.0.
  if ((sndfile_format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
    std::vector<float> values(sound.samples.size());
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(sound.samples[i]) / 32768.0f;
    written = sf_writef_float(file, values.data(), sound.frames());
  } else {
    written = sf_writef_short(file, sound.samples.data(), sound.frames());
  }
  sf_close(file);
  // Both write calls count frames, not single samples, so a stereo sound compares correctly and a
  // short write returns false.
  return written == sound.frames();
}

namespace {
// Most significant byte first, as MIDI chunk lengths require: 6 becomes 00 00 00 06.
void put32(QByteArray& out, quint32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xff));
}
}  // namespace

// The track is built first because its chunk header must state its length: 3 notes take 3 + 3 * 9
// + 4 = 34 bytes. Keys rise by two from 60, so more than 34 notes would pass the highest MIDI key,
// 127.
QByteArray tiny_midi(int notes) {
  QByteArray track;
  auto event = [&track](std::initializer_list<int> bytes) {
    for (int b : bytes) track.append(static_cast<char>(b));
  };
  event({0x00, 0xC0, 0x00});  // piano
  for (int i = 0; i < notes; ++i) {
    event({0x00, 0x90, 60 + 2 * i, 100});
    // The delay is a variable-length number: 0x83 0x60 is 3 * 128 + 96 = 480. The file header sets
    // 480 ticks to a quarter note, and with no tempo event each note lasts half a second.
    event({0x83, 0x60, 0x80, 60 + 2 * i, 0});  // 480 ticks later
  }
  event({0x00, 0xFF, 0x2F, 0x00});
  QByteArray file("MThd");
  put32(file, 6);
  file.append(QByteArray::fromHex("0000000101e0"));
  file.append("MTrk");
  put32(file, static_cast<quint32>(track.size()));
  file.append(track);
  return file;
}

// Blocks for up to 10 seconds after the start. A program that cannot start, a timeout, a crash and
// a nonzero exit code all give an empty string, so a caller that must tell failure from empty
// output has to pass ok.
QString pactl(const QStringList& arguments, bool* ok) {
  QProcess process;
  process.start(QStringLiteral("pactl"), arguments);
  const bool finished = process.waitForFinished(10000);
  const bool good = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  if (ok != nullptr) *ok = good;
  return good ? QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed() : QString();
}

bool audio_server_running() {
  bool ok = false;
  pactl({QStringLiteral("info")}, &ok);
  return ok;
}

// An early return leaves ready_ false, which is how a missing server or a recorder that does not
// start reaches the test.
MonitorCapture::MonitorCapture() : process_(new QProcess) {
  const QString sink = pactl({QStringLiteral("get-default-sink")});
  if (sink.isEmpty()) return;
  process_->start(QStringLiteral("parecord"),
                  {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                   QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"), QStringLiteral("-d"),
                   sink + QStringLiteral(".monitor")});
  if (!process_->waitForStarted(5000)) return;
  // The null sink runs all the time, so its monitor delivers silence at
  // once; the first bytes show that the recording has begun.
  QElapsedTimer waited;
  waited.start();
  // waitForReadyRead() works without an event loop, so the constructor can wait here. Each pass is
  // limited to 100 ms so that the 5 second limit is checked regularly.
  while (samples_.empty() && waited.elapsed() < 5000) {
    process_->waitForReadyRead(100);
    take();
  }
  ready_ = !samples_.empty();
}

MonitorCapture::~MonitorCapture() {
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    // The second wait lets a killed process end before its QProcess is deleted; after a normal end
    // it returns at once.
    if (!process_->waitForFinished(3000)) process_->kill();
    process_->waitForFinished(3000);
  }
  delete process_;
}

// A read can end in the middle of a sample. With 5 bytes waiting, 4 become two samples and the odd
// one stays in partial_ for the next call; dropping it would shift the bytes of all later samples.
// The plain copy relies on a little-endian machine, matching s16le.
void MonitorCapture::take() {
  partial_ += process_->readAllStandardOutput();
  const qsizetype whole = partial_.size() / 2 * 2;
  if (whole == 0) return;
  const size_t old = samples_.size();
  samples_.resize(old + static_cast<size_t>(whole / 2));
  std::memcpy(samples_.data() + old, partial_.constData(), static_cast<size_t>(whole));
  partial_.remove(0, whole);
}

// The reference is to the live buffer, which the next call to samples(), peak(), audible_ms() or
// clear() may change or reallocate.
const std::vector<std::int16_t>& MonitorCapture::samples() {
  take();
  return samples_;
}

int MonitorCapture::peak() {
  int loudest = 0;
  // Widened to int first, so that -32768 gives 32768, which 16 bits cannot hold.
  for (const std::int16_t v : samples()) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  return loudest;
}

int MonitorCapture::audible_ms() { return audible_ms_of(samples(), 1, kRate); }

namespace {
// The level a 5 ms block must reach somewhere to count as sound.
constexpr int kAudible = 1000;
}  // namespace

// At 22050 Hz a block is 22050 / 200 = 110 frames and counts as 5 ms. A tail shorter than a block
// is not counted. The lower limits of 1 keep the block size above zero, without which the loop
// would not advance.
int audible_ms_of(const std::vector<std::int16_t>& samples, int channels, int sample_rate) {
  const size_t step = static_cast<size_t>(std::max(1, channels));
  const size_t block = static_cast<size_t>(std::max(1, sample_rate / 200)) * step;
  int blocks = 0;
  for (size_t b = 0; b + block <= samples.size(); b += block) {
    int loudest = 0;
    for (size_t i = b; i < b + block; i += step) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    if (loudest >= kAudible) ++blocks;
  }
  return blocks * 5;
}

int whole_audible_ms(const PcmSound& sound) {
  const size_t step = static_cast<size_t>(std::max(1, sound.channels));
  const size_t block = static_cast<size_t>(std::max(1, sound.sample_rate / 200)) * step;
  int least = std::numeric_limits<int>::max();
  // Each pass puts one more silent frame before the sound, up to one short of a block, so every
  // alignment is tried: 110 of them at 22050 Hz. Moving by whole frames keeps the channels in
  // place.
  for (size_t shift = 0; shift < block; shift += step) {
    std::vector<std::int16_t> placed(shift, 0);
    placed.insert(placed.end(), sound.samples.begin(), sound.samples.end());
    least = std::min(least, audible_ms_of(placed, sound.channels, sound.sample_rate));
  }
  return least;
}

int MonitorCapture::listen_for(int whole_ms, int sounds, int patience_ms) {
  // Two sounds totalling 300 ms need 300 - 2 * 15 = 270 ms. The count covers everything since the
  // last clear(), so earlier sounds would end the wait too soon.
  const int enough = whole_ms - sounds * kMonitorEdgeMilliseconds;
  (void)QTest::qWaitFor([this, enough] { return audible_ms() >= enough; }, patience_ms);
  return audible_ms();
}

// Bytes that have already arrived are read first, or they would turn up as new sound in the next
// count. An odd byte in partial_ is kept because its other half is still to come.
void MonitorCapture::clear() {
  take();
  samples_.clear();
}

PrivateAudioServer::PrivateAudioServer() {
  // Short: the server's socket path must fit a socket address.
  folder_ = QDir::temp().filePath(QStringLiteral("tallamor-pa-%1").arg(QCoreApplication::applicationPid()));
  QDir().mkpath(folder_ + QStringLiteral("/pulse"));
  QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_));
  qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(folder_ + QStringLiteral("/pulse")));
  qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + folder_ + QStringLiteral("/pulse/native")));
}

PrivateAudioServer::~PrivateAudioServer() {
  // The daemon must be gone before its folder is removed, since its log and socket are in there.
  stop();
  QDir(folder_).removeRecursively();
}

bool PrivateAudioServer::start() {
  stop();
  daemon_ = new QProcess;
  daemon_->setProcessChannelMode(QProcess::MergedChannels);
  daemon_->setStandardOutputFile(folder_ + QStringLiteral("/pulse.log"), QIODevice::Append);
  // Staying in the foreground keeps the daemon a child that stop() can terminate and state() can
  // watch. With -n the default startup script is skipped, so the modules come from this list, and
  // the idle time of -1 keeps the daemon alive without clients.
  daemon_->start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                  QStringLiteral("--system=false"), QStringLiteral("--disallow-exit=false"), QStringLiteral("-n"),
                  QStringLiteral("--load=module-native-protocol-unix"),
                  QStringLiteral("--load=module-null-sink sink_name=tallamor_null"),
                  QStringLiteral("--load=module-always-sink")});
  if (!daemon_->waitForStarted(5000)) return false;
  QElapsedTimer waited;
  waited.start();
  // A started process does not answer yet, so the server is polled. The loop also ends when the
  // daemon dies, without waiting out the time limit.
  while (!audio_server_running()) {
    if (waited.elapsed() > 10000 || daemon_->state() == QProcess::NotRunning) return false;
    QThread::msleep(50);
  }
  bool ok = false;
  // MonitorCapture records the monitor of the default sink, so the null sink has to be the
  // default.
  pactl({QStringLiteral("set-default-sink"), QStringLiteral("tallamor_null")}, &ok);
  return ok;
}

void PrivateAudioServer::stop() {
  if (daemon_ == nullptr) return;
  if (daemon_->state() != QProcess::NotRunning) {
    daemon_->terminate();
    if (!daemon_->waitForFinished(5000)) daemon_->kill();
    daemon_->waitForFinished(3000);
  }
  delete daemon_;
  // Null marks the stopped state, which makes a repeated stop() harmless and lets start() begin by
  // calling it.
  daemon_ = nullptr;
}

bool PrivateAudioServer::running() const { return daemon_ != nullptr && audio_server_running(); }

PipeSource::PipeSource(int sample_rate) {
  fifo_ = QDir::temp().filePath(QStringLiteral("tallamor-pipe-%1.fifo").arg(QCoreApplication::applicationPid()));
  // The module makes the FIFO itself.
  QFile::remove(fifo_);
  // Asked before the module is loaded, so that the destructor can restore the source that was the
  // default until then.
  previous_source_ = pactl({QStringLiteral("get-default-source")});
  bool ok = false;
  const QString index = pactl({QStringLiteral("load-module"), QStringLiteral("module-pipe-source"),
                               QStringLiteral("source_name=tallamor_pipe"), QStringLiteral("file=") + fifo_,
                               QStringLiteral("format=s16le"), QStringLiteral("rate=%1").arg(sample_rate),
                               QStringLiteral("channels=1")},
                              &ok);
  if (!ok) return;
  module_ = index.toInt();
  pactl({QStringLiteral("set-default-source"), QStringLiteral("tallamor_pipe")});
  // Opening without blocking fails at once when nobody reads the FIFO, where a plain open would
  // hang. Blocking is then switched back on so that feed() waits when the pipe is full.
  fd_ = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
  if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

PipeSource::~PipeSource() {
  if (fd_ >= 0) ::close(fd_);
  if (!previous_source_.isEmpty()) pactl({QStringLiteral("set-default-source"), previous_source_});
  if (module_ >= 0) pactl({QStringLiteral("unload-module"), QString::number(module_)});
  QFile::remove(fifo_);
}

bool PipeSource::feed(const std::vector<std::int16_t>& samples) {
  if (fd_ < 0) return false;
  const char* data = reinterpret_cast<const char*>(samples.data());
  size_t left = samples.size() * sizeof(std::int16_t);
  while (left > 0) {
    // A write may take only part of the data, even half a sample, so progress is counted in bytes.
    const ssize_t n = ::write(fd_, data, left);
    if (n <= 0) return false;
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::vector<bool> tone_blocks(const std::vector<std::int16_t>& samples, int sample_rate, double frequency) {
  constexpr double kPi = 3.14159265358979323846;
  // At 22050 Hz a block is 220 samples. A rate below 100 gives a block of 0, and the loop
  // condition then returns an empty list.
  const size_t block = static_cast<size_t>(sample_rate / 100);
  std::vector<bool> sounding;
  const double coefficient = 2.0 * std::cos(2.0 * kPi * frequency / sample_rate);
  for (size_t start = 0; block > 0 && start + block <= samples.size(); start += block) {
    // Goertzel's filter for the one frequency, and the block's energy.
    double before = 0, before_that = 0, energy = 0;
    int peak = 0;
    for (size_t i = start; i < start + block; ++i) {
      const double x = samples[i];
      energy += x * x;
      peak = std::max(peak, std::abs(int{samples[i]}));
      const double now = x + coefficient * before - before_that;
      before_that = before;
      before = now;
    }
    const double power = before * before + before_that * before_that - coefficient * before * before_that;
    // A sine carrying all of the block's energy gives power = block * energy / 2.
    const double share = energy > 0 ? power / (static_cast<double>(block) * energy / 2.0) : 0.0;
    // The share does not depend on loudness, so the peak test is what rejects a faint tone. Two
    // well separated tones of equal strength have about half the energy each, and both pass the
    // one-third limit.
    sounding.push_back(peak >= kAudible && share >= 1.0 / 3.0);
  }
  return sounding;
}

SleepingSink::SleepingSink() : sink_(pactl({QStringLiteral("get-default-sink")})) {
  if (sink_.isEmpty()) return;
  bool ok = false;
  pactl({QStringLiteral("suspend-sink"), sink_, QStringLiteral("1")}, &ok);
  // Set only when the suspend succeeded, so wake() never resumes a sink that this object did not
  // suspend.
  asleep_ = ok;
}

SleepingSink::~SleepingSink() { wake(); }

void SleepingSink::wake() {
  // The exchange lets just one caller send the resume command, even when the destructor and
  // another thread both arrive here.
  if (!asleep_.exchange(false)) return;
  QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), sink_, QStringLiteral("0")});
}

}  // namespace tallamor::test
