// The fuzz targets linked into the replay program of the test build, by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets();

}  // namespace fuzz
