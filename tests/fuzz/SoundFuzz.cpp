// A WAV or Ogg Vorbis file (FUZZ_SOUND_NAME gives the extension) loaded as a sample; Ogg
// files are opened as streams too.
#include "engine/KSound.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  const std::string path = fuzz::inputFile(data, size, FUZZ_SOUND_NAME);
  KSound sample;
  if (sample.loadSample(path.c_str(), 100, false, 2)) sample.playSample();
  if (std::strstr(FUZZ_SOUND_NAME, ".ogg")) {
    KSound stream;
    if (stream.loadStream(path.c_str())) stream.playStream(true);
  }
  return 0;
}
