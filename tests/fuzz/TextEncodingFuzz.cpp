// Text-encoding detection, and every encoding decoding the input forwards, backwards and
// counting, with a terminator after it.
#include "engine/KTextEncoding.h"
#include "tests/fuzz/FuzzInput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KTextEncoding detected;
  detectTextEncoding(data, long(size), &detected);
  // Whole 32-bit units, so every encoding finds its terminator within the buffer.
  std::vector<uint32_t> units(size / 4 + 2, 0);
  if (size > 0) std::memcpy(units.data(), data, size);
  for (int e = K_ENCODING_8BIT; e <= K_ENCODING_UTF32; ++e) {
    const KTextEncoding encoding = KTextEncoding(e);
    long position = 0;
    while (decodeCharacter(encoding, units.data(), &position, true) != 0) {
    }
    while (decodeCharacter(encoding, units.data(), &position, false) != 0) {
    }
    countCharacters(encoding, units.data());
  }
  return 0;
}
