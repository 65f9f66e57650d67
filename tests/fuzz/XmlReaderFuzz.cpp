// The framework's XML reader over the input as a file.
#include "framework/graphics/XMLParser.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  const std::string path = fuzz::inputFile(data, size, "input.xml");
  Voro::XMLParser parser;
  if (!parser.OpenFile(std::wstring(path.begin(), path.end()))) return 0;
  Voro::XMLElement element;
  while (parser.NextElement(element)) element = Voro::XMLElement();
  return 0;
}
