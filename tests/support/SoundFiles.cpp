#include "tests/support/SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

namespace test {

namespace {

std::string littleEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

void appendPage(std::string* out, const ogg_page& page) {
  out->append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::string pcm16(const std::vector<int16_t>& samples) {
  std::string out;
  for (int16_t sample : samples) out += littleEndian(uint16_t(sample), 2);
  return out;
}

std::vector<int16_t> sineWave(double frequency, int sampleRate, int frames, int amplitude,
                              int channels) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    double value = amplitude * std::sin(2 * M_PI * frequency * i / sampleRate);
    for (int c = 0; c < channels; ++c) samples.push_back(int16_t(std::lrint(value)));
  }
  return samples;
}

std::string wavChunk(const std::string& id, const std::string& payload) {
  return wavChunk(id, payload, uint32_t(payload.size()));
}

std::string wavChunk(const std::string& id, const std::string& payload, uint32_t declaredLength) {
  return id + littleEndian(declaredLength, 4) + payload;
}

std::string wavFormat(int channels, int bitsPerSample, int sampleRate) {
  const uint32_t blockAlign = uint32_t(channels) * uint32_t(bitsPerSample) / 8;
  return littleEndian(1, 2) + littleEndian(uint32_t(channels), 2) +
         littleEndian(uint32_t(sampleRate), 4) +
         littleEndian(uint32_t(uint64_t(sampleRate) * blockAlign), 4) +
         littleEndian(uint32_t(blockAlign), 2) + littleEndian(uint32_t(bitsPerSample), 2);
}

std::string riffWave(const std::string& chunks) {
  return "RIFF" + littleEndian(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string wavFile(int channels, int bitsPerSample, int sampleRate, const std::string& pcm) {
  return riffWave(wavChunk("fmt ", wavFormat(channels, bitsPerSample, sampleRate)) +
                  wavChunk("data", pcm));
}

std::string oggFile(int channels, int sampleRate, const std::vector<int16_t>& samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.5f) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) appendPage(&out, page);

  const int frames = int(samples.size()) / channels;
  float** input = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) input[c][i] = samples[size_t(i * channels + c)] / 32768.0f;
  vorbis_analysis_wrote(&dsp, frames);
  vorbis_analysis_wrote(&dsp, 0);  // the end of the data

  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) appendPage(&out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) appendPage(&out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace test
