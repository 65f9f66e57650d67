// Ogg Vorbis files made from PCM, for the music of the generated data and for the tests'
// sound files: the game streams music from Ogg Vorbis alone, and only decodes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// An Ogg Vorbis file of interleaved 16-bit samples at a middle quality; empty when the
// encoder takes no such channel count or rate.
std::string EncodeOggVorbis(int channels, int sampleRate, const std::vector<int16_t>& samples);

}  // namespace tools
