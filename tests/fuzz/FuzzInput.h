// What every fuzz target shares: a quiet engine, and the input as a file for the parsers
// that read files by path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Once per process: the engine log dropped, the folder archive made, a silent audio device.
void prepareEngine();

// The path of a file of that name in the process's temporary folder (removed at exit).
std::string scratchFile(const std::string& name);
// Writes the input to that file and returns its path.
std::string inputFile(const uint8_t* data, size_t size, const std::string& name);

// The input cut at its zero bytes into count parts, the last taking the rest; parts the
// input does not reach are empty. Targets that read several files take one part each.
std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t count);

// Reads values from the front of the input; zeros once it has run out.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  template <class T>
  T take() {
    T value{};
    const size_t count = std::min(sizeof(T), size_ - position_);
    if (count > 0) std::memcpy(&value, data_ + position_, count);
    position_ += count;
    return value;
  }
  const uint8_t* rest() const { return data_ + position_; }
  size_t restSize() const { return size_ - position_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace fuzz
