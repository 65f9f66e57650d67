// tavorund-demodata FOLDER: writes the generated data set into FOLDER.
#include "tools/demodata/DemoData.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavorund-demodata FOLDER\n");
    return 2;
  }
  std::string error;
  if (!tools::WriteDemoData(argv[1], tools::FindDemoFontFiles(), &error)) {
    std::fprintf(stderr, "tavorund-demodata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
