/*
 * Builds sound files as byte strings. pcm16 and sineWave make the samples, and wavChunk, wavFormat
 * and riffWave assemble a WAV file piece by piece. wavFile nests a "fmt " chunk and a "data" chunk
 * inside RIFF. oggFile encodes through the tools' Vorbis encoder.
 */
#include "tests/support/SoundFiles.h"

#include "tools/oggenc/OggVorbisEncoder.h"

#include <cmath>
#include <cstdlib>

namespace test {

namespace {

std::string littleEndian(uint32_t value, int bytes) {
  std::string out;
  // Writes the low byte first, so 0x12345678 over 4 bytes gives 78 56 34 12. With 2 bytes, the
  // upper half is dropped.
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

std::string pcm16(const std::vector<int16_t>& samples) {
  std::string out;
  // The cast keeps the two's-complement bits, so -1 becomes FF FF.
  for (int16_t sample : samples) out += littleEndian(uint16_t(sample), 2);
  return out;
}

std::vector<int16_t> sineWave(double frequency, int sampleRate, int frames, int amplitude,
                              int channels) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    // For example, at 441 Hz and a rate of 44100, the wave repeats every 100 frames. lrint rounds
    // each value to the nearest integer.
    double value = amplitude * std::sin(2 * M_PI * frequency * i / sampleRate);
    // The same sample is pushed once per channel, which gives interleaved frames.
    for (int c = 0; c < channels; ++c) samples.push_back(int16_t(std::lrint(value)));
  }
  return samples;
}

std::string wavChunk(const std::string& id, const std::string& payload) {
  // The other overload lets a test declare a length that does not match the payload.
  return wavChunk(id, payload, uint32_t(payload.size()));
}

std::string wavChunk(const std::string& id, const std::string& payload, uint32_t declaredLength) {
  return id + littleEndian(declaredLength, 4) + payload;
}

std::string wavFormat(int channels, int bitsPerSample, int sampleRate) {
  // For example, 2 channels at 16 bits give a block of 4 bytes, and at 44100 Hz a byte rate of
  // 176400. The leading field 1 marks PCM.
  const uint32_t blockAlign = uint32_t(channels) * uint32_t(bitsPerSample) / 8;
  return littleEndian(1, 2) + littleEndian(uint32_t(channels), 2) +
         littleEndian(uint32_t(sampleRate), 4) +
         littleEndian(uint32_t(uint64_t(sampleRate) * blockAlign), 4) +
         littleEndian(uint32_t(blockAlign), 2) + littleEndian(uint32_t(bitsPerSample), 2);
}

std::string riffWave(const std::string& chunks) {
  // The length counts "WAVE" and the chunks, but not "RIFF" or the length field itself.
  return "RIFF" + littleEndian(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string wavFile(int channels, int bitsPerSample, int sampleRate, const std::string& pcm) {
  return riffWave(wavChunk("fmt ", wavFormat(channels, bitsPerSample, sampleRate)) +
                  wavChunk("data", pcm));
}

std::string oggFile(int channels, int sampleRate, const std::vector<int16_t>& samples) {
  const std::string file = tools::EncodeOggVorbis(channels, sampleRate, samples);
  // An empty encoding ends the whole program rather than returning an empty file.
  if (file.empty()) std::abort();
  return file;
}

}  // namespace test
