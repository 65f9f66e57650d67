// The properties store read from the input in one form: FUZZ_PROPERTIES_NAME ends in
// ".xml" for the XML form, anything else for the binary one.
#include "framework/app/VoroProperties.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  const std::string path = fuzz::inputFile(data, size, FUZZ_PROPERTIES_NAME);
  Voro::VoroProperties store;
  Voro::VoroPropertiesParser parser(&store);
  parser.ParsePropertiesFile(std::wstring(path.begin(), path.end()));
  return 0;
}
