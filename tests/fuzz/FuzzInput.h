// What every fuzz target shares: a quiet engine, and the input as a file for the parsers
// that read files by path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Once per process: the engine log dropped, the folder archive made, a silent audio device.
void prepareEngine();

// Writes the input to a file of that name in the process's temporary folder (removed at
// exit) and returns its path.
std::string inputFile(const uint8_t* data, size_t size, const std::string& name);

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
