/*
 * Encodes interleaved 16-bit PCM as Ogg Vorbis in memory using libvorbis and libogg. The three
 * Vorbis headers are put on pages of their own, then all samples go in as one buffer followed by
 * the end-of-data mark. Each packet the analysis yields is paged into the output string, and all
 * encoder state is cleared before returning.
 */
#include "tools/oggenc/OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

namespace tools {

namespace {

constexpr float kQuality = 0.5f;

void AppendPage(std::string* out, const ogg_page& page) {
  out->append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(int channels, int sampleRate, const std::vector<int16_t>& samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (channels <= 0 || vorbis_encode_init_vbr(&info, channels, sampleRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    return std::string();
  }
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
  // Flushing puts the header packets on their own pages, so the audio starts on a fresh page, as
  // Vorbis streams require.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(&out, page);

  // A trailing partial frame is dropped: 5 samples in stereo give 2 frames.
  const int frames = int(samples.size()) / channels;
  float** input = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) input[c][i] = samples[size_t(i * channels + c)] / 32768.0f;
  vorbis_analysis_wrote(&dsp, frames);
  vorbis_analysis_wrote(&dsp, 0);  // the end of the data

  ogg_packet packet;
  // Each block passes through bitrate management, and pageout emits only full pages; the last
  // partial page is flushed after the loop.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) AppendPage(&out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(&out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace tools
