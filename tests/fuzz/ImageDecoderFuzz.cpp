// One image decoder (FUZZ_IMAGE_TYPE, a KImageType) over the input.
#include "engine/KPixelBuffer.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  KPixelBuffer buffer;
  if (!buffer.decode(FUZZ_IMAGE_TYPE, data, long(size))) return 0;
  // Every pixel of a decoded picture must have been written (MemorySanitizer would tell),
  // and resampling reads them all; huge pictures only cost time here.
  const size_t count = size_t(buffer.width) * size_t(buffer.height);
  if (count > (size_t(1) << 20)) return 0;
  uint32_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum += buffer.pixels[i];
  buffer.resample(buffer.width / 2, buffer.height / 2);
  (void)sum;
  return 0;
}
