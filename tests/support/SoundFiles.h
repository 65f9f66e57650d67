// Sound files made by the tests themselves: WAV assembled chunk by chunk (so that broken
// ones can be made too) and Ogg Vorbis encoded as the data build encodes its music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// 16-bit signed little-endian PCM.
std::string pcm16(const std::vector<int16_t>& samples);
// A sine wave as interleaved 16-bit samples, the same on every channel.
std::vector<int16_t> sineWave(double frequency, int sampleRate, int frames, int amplitude,
                              int channels = 1);

// One RIFF chunk: identifier, little-endian length (by default that of the payload), payload.
std::string wavChunk(const std::string& id, const std::string& payload);
std::string wavChunk(const std::string& id, const std::string& payload, uint32_t declaredLength);
// The 16-byte body of a "fmt " chunk for PCM.
std::string wavFormat(int channels, int bitsPerSample, int sampleRate);
// "RIFF", the length of what follows, "WAVE" and the chunks.
std::string riffWave(const std::string& chunks);
// A complete PCM WAV file.
std::string wavFile(int channels, int bitsPerSample, int sampleRate, const std::string& pcm);

// An Ogg Vorbis file of interleaved 16-bit samples.
std::string oggFile(int channels, int sampleRate, const std::vector<int16_t>& samples);

}  // namespace test
