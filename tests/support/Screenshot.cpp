/*
 * Captures the X display by running xwd into a file and turns its bytes into 0x00RRGGBB pixels.
 * take spawns `xwd -root -silent -out file`, waits for it and reads the file back. It hands the
 * bytes to parse only if xwd exited with status 0. parse reads the header words, rejects anything
 * other than 3- or 4-byte least-significant-first pixels or data shorter than its rows, then
 * converts each pixel.
 */
#include "tests/support/Screenshot.h"

#include "tests/support/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>


extern char** environ;

namespace test {

namespace {

// Reads four bytes most significant first, so the bytes 00 00 01 00 give 256.
uint32_t bigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

}  // namespace

Screenshot Screenshot::take(const std::string& file) {
  std::string program = "xwd", root = "-root", silent = "-silent", out = "-out", path = file;
  char* argv[] = {program.data(), root.data(), silent.data(), out.data(), path.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp searches PATH for xwd. If the spawn fails, take returns an empty shot without
  // waiting.
  if (posix_spawnp(&child, "xwd", nullptr, nullptr, argv, environ) != 0) return Screenshot();
  int status = 0;
  waitpid(child, &status, 0);
  std::string bytes;
  readWholeFile(file, bytes);
  // A crash or a nonzero exit gives an empty shot even if a partial file was written.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? parse(bytes) : Screenshot();
}

// The header is 25 big-endian words; the colour map's entries (12 bytes) follow it. Pixels
// are stored in three or four bytes, blue first.
Screenshot Screenshot::parse(const std::string& bytes) {
  // 100 bytes is the 25-word header.
  if (bytes.size() < 100) return Screenshot();
  const auto word = [&](int index) { return bigEndian(bytes, size_t(index) * 4); };
  const uint32_t headerSize = word(0), width = word(4), height = word(5), byteOrder = word(7),
                 bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
  // Pixels start after the header and colour map. For example, a 100-byte header with 256 colours
  // starts at 100 + 3072 = 3172.
  const size_t start = size_t(headerSize) + size_t(colours) * 12;
  const size_t pixelBytes = bitsPerPixel / 8;
  // For example, a width of 1024 at 4 bytes needs at least 4096 bytes per line. The rows may be
  // padded beyond that.
  if ((pixelBytes != 3 && pixelBytes != 4) || byteOrder != 0 ||
      size_t(bytesPerLine) < size_t(width) * pixelBytes ||
      start + size_t(bytesPerLine) * height > bytes.size())
    return Screenshot();
  Screenshot shot{int(width), int(height), std::vector<uint32_t>(size_t(width) * height)};
  for (uint32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(bytes.data() + start + size_t(y) * bytesPerLine);
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + size_t(x) * pixelBytes;
      // For example, the pixel bytes 0x10, 0x20, 0x30 become 0x00302010. A fourth byte is ignored.
      shot.pixels[size_t(y) * width + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  }
  return shot;
}

}  // namespace test
