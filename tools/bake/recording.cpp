/*
 * Loads raw float samples and edits them in place: mixing, folding into a loop, trimming and
 * levelling. Samples of all channels lie interleaved in one array, so every change of length keeps
 * to whole frames, or left and right would swap places. Levelling measures the loudest tenth of a
 * second, but the highest single sample limits how far the sound may be raised.
 */
#include "bake/recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ember::bake {
namespace {

constexpr double kCeilingDecibels = -2;
constexpr float kSilence = 1e-4F;
constexpr float kInaudibleShareOfPeak = 0.004F;
// A hundredth of a second, 441 frames.
constexpr std::size_t kFadeFrames = kSampleRate / 100;
constexpr std::size_t kLoudnessFrames = kSampleRate / 10;

}  // namespace

Recording Recording::LoadRaw(const Path& file, std::size_t channels) {
  const std::string bytes = ReadFile(file);
  Recording recording(channels);
  // The divisions drop an incomplete frame at the end: 23 bytes in stereo make 5 floats, of which
  // 4 are kept.
  recording._samples.resize(bytes.size() / sizeof(float) / channels * channels);
  if (recording._samples.empty()) throw std::runtime_error("makes no sound");
  std::memcpy(recording._samples.data(), bytes.data(), recording.Bytes().size());
  return recording;
}

std::string_view Recording::Bytes() const {
  return {reinterpret_cast<const char*>(_samples.data()), _samples.size() * sizeof(float)};
}

// Adds sample by sample from the start, the shorter one counting as silent after its end. Both
// need the same number of channels.
void Recording::Mix(const Recording& other) {
  _samples.resize(std::max(_samples.size(), other._samples.size()));
  for (std::size_t i = 0; i < other._samples.size(); ++i) _samples[i] += other._samples[i];
}

Recording Recording::Mono() const {
  Recording mono(1);
  mono._samples.resize(_samples.size() / _channels);
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    mono._samples[i / _channels] += _samples[i] / static_cast<float>(_channels);
  }
  return mono;
}

void Recording::FoldIntoLoop(double seconds) {
  const std::size_t length = static_cast<std::size_t>(std::lround(seconds * kSampleRate)) * _channels;
  if (length == 0) throw std::runtime_error("makes no sound");
  // `length` is a whole number of frames, so the remainder stays on the same channel. With a
  // length of 4, samples 4 to 9 are added to 0, 1, 2, 3, 0 and 1. A recording shorter than the
  // loop is filled up with silence below.
  for (std::size_t i = length; i < _samples.size(); ++i) _samples[i % length] += _samples[i];
  _samples.resize(length);
}

void Recording::TrimTail() {
  const float inaudible = Peak() * kInaudibleShareOfPeak;
  std::size_t length = _samples.size();
  while (length > 0 && std::abs(_samples[length - 1]) <= inaudible) --length;
  // Rounds up, so that a frame with one audible channel is kept whole. A silent recording ends up
  // empty here, and `Level` then throws.
  _samples.resize((length + _channels - 1) / _channels * _channels);

  const std::size_t fade = std::min(kFadeFrames * _channels, _samples.size());
  for (std::size_t i = 0; i < fade; ++i) {
    _samples[_samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

void Recording::Level(double decibels) {
  if (Peak() < kSilence) throw std::runtime_error("makes no sound");
  Amplify(decibels - 20 * std::log10(Loudness()));
}

void Recording::Amplify(double decibels) {
  // A peak of 0.5 is about -6 dB, which leaves 4 dB up to the ceiling; a request for 7 dB then
  // gets 4.
  const double headroom = kCeilingDecibels - 20 * std::log10(Peak());
  const auto gain = static_cast<float>(std::pow(10, std::min(decibels, headroom) / 20));
  for (float& sample : _samples) sample *= gain;
}

float Recording::Peak() const {
  float peak = 0;
  for (const float sample : _samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// The root mean square of the loudest window. A running sum adds the newest sample and drops the
// one that leaves the window, so the cost does not grow with the window's length. A sound shorter
// than the window is still divided by all of it and so counts as quieter.
double Recording::Loudness() const {
  const std::size_t window = kLoudnessFrames * _channels;
  const auto energyAt = [&](std::size_t i) { return std::pow(_samples[i], 2); };
  double energy = 0;
  double most = 0;
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    energy += energyAt(i) - (i >= window ? energyAt(i - window) : 0);
    most = std::max(most, energy);
  }
  return std::sqrt(most / static_cast<double>(window));
}

}  // namespace ember::bake
