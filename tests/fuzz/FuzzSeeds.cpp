// Writes the starting corpus of every fuzz target, and the inputs of faults once found in
// them, into <folder>/<target>/seeds and <folder>/<target>/regressions. Every file is
// made here from the test fixtures or byte by byte; nothing is downloaded.
#include "engine/KPixelBuffer.h"
#include "framework/app/VoroProperties.h"
#include "tests/fuzz/ParagraphLayoutFuzz.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/StrikeFont.h"
#include "tests/support/TempFolder.h"
#include "tools/demodata/boards/DemoBoardKit.h"

#include <ogg/ogg.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Root folder of every file written; main sets it from its single argument before any generator
// runs, so write joins a relative path onto it.
fs::path outFolder;

// Builds <outFolder>/<target>/<kind>, making each missing parent folder first, then writes the
// bytes in binary mode so zero bytes and carriage returns stay as given. A name already present is
// overwritten.
void write(const std::string& target, const char* kind, const std::string& name,
           const std::string& bytes) {
  const fs::path folder = outFolder / target / kind;
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Puts a file among the starting inputs of the target, under its "seeds" folder.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  write(target, "seeds", name, bytes);
}

// Puts a file that reproduces an input once handled badly under the target's "regressions" folder,
// next to its seeds.
void regression(const std::string& target, const std::string& name, const std::string& bytes) {
  write(target, "regressions", name, bytes);
}

// Reads the whole file as raw bytes, with no newline translation. When the file cannot be opened,
// nothing is read and the result is an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes the low `bytes` bytes of value, lowest first; le(0x1234, 2) gives "\x34\x12". Callers
// pass 2 or 4, and a value too wide for the byte count loses its high bytes.
std::string le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char(uint8_t(value >> (8 * i)));
  return out;
}

// Reverses the four little-endian bytes into big-endian order, as PNG stores its lengths and
// dimensions. be32(13) gives 00 00 00 0D.
std::string be32(uint32_t value) {
  const std::string bytes = le(value, 4);
  return std::string(bytes.rbegin(), bytes.rend());
}

// Copies the object's bytes as they lie in memory, in host byte order and with any padding. The
// result only matches a reader that copies the same struct back on the same platform.
template <class T>
std::string bytesOf(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// ---- images ----

const std::map<int, std::string> kImageTargets = {{K_IMAGE_BMP, "image_bmp"},
                                                  {K_IMAGE_JPG, "image_jpg"},
                                                  {K_IMAGE_TGA, "image_tga"},
                                                  {K_IMAGE_PNG, "image_png"},
                                                  {K_IMAGE_GIF, "image_gif"}};

// Builds the 18-byte TGA header: 2 + 1 + 9 + 2 + 2 + 1 + 1 bytes. It has no image ID and no colour
// map, the origin is zero, and the descriptor byte is 0. Width and height are 16-bit fields, so
// 16384 fits.
std::string tgaHeader(int imageType, int width, int height, int depth) {
  return std::string("\0\0", 2) + char(imageType) + std::string(9, '\0') + le(uint32_t(width), 2) +
         le(uint32_t(height), 2) + char(depth) + '\0';
}

// Builds a BMP from a 14-byte file header and a 40-byte info header, so the pixels start at 54
// plus the palette size. The 20 zero bytes fill the five remaining info fields. Height goes
// through uint32_t, so -16384 is stored as its two's complement, which BMP reads as a top-down
// picture.
std::string bmpFile(int32_t width, int32_t height, int depth, int compression,
                    const std::string& palette, const std::string& pixels) {
  const uint32_t offset = uint32_t(54 + palette.size());
  return "BM" + le(offset + uint32_t(pixels.size()), 4) + le(0, 4) + le(offset, 4) + le(40, 4) +
         le(uint32_t(width), 4) + le(uint32_t(height), 4) + le(1, 2) + le(uint32_t(depth), 2) +
         le(uint32_t(compression), 4) + std::string(20, '\0') + palette + pixels;
}

// A PNG chunk is its data length, the type, the data, then a CRC. The CRC covers the type and data
// but not the length. zlib's crc32 starts from 0, so IEND with empty data gets length 0 and the
// CRC of "IEND" alone.
std::string pngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return be32(uint32_t(data.size())) + body +
         be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// The IHDR claims width × height pixels at 8 bits and colour type 2. The IDAT only deflates 64
// zero bytes, which is far less than 16384 × 16384 pixels need. compressBound gives room for the
// worst case, and compress then lowers packedSize to the real length, to which the string is
// trimmed.
std::string tinyPng(uint32_t width, uint32_t height) {
  const std::string rows(64, '\0');
  uLongf packedSize = compressBound(uLong(rows.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
           reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
  packed.resize(packedSize);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         pngChunk("IHDR", be32(width) + be32(height) + std::string("\x08\x02\0\0\0", 5)) +
         pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

// kImageTargets.at throws std::out_of_range for a fixture whose type has no target. That exception
// would end the whole run before any later generator writes.
void makeImageSeeds() {
  for (const test::ImageFixture& f : test::imageFixtures())
    seed(kImageTargets.at(f.type), f.name, f.bytes);
  // Tiny files claiming 16384 x 16384 pictures, which once allocated a gigabyte each.
  regression("image_tga", "tiny-huge-raw", tgaHeader(2, 16384, 16384, 32) + "abcdefghijkl");
  // Same huge claim as the raw case, but as image type 10 with 40 bytes of 0xFF after the header
  // in place of pixel data.
  regression("image_tga", "tiny-huge-rle", tgaHeader(10, 16384, 16384, 24) + std::string(40, '\xFF'));
  // Negative height makes this a top-down 16384 × 16384 picture with no palette and no pixel bytes
  // at all; the file is only the 54 header bytes.
  regression("image_bmp", "tiny-huge", bmpFile(16384, -16384, 24, 0, "", ""));
  regression("image_png", "tiny-huge", tinyPng(16384, 16384));
  regression("image_gif", "tiny-huge",
             test::gifFile(16384, 16384, "", 0, test::gifImage(0, 0, 1, 1, false, "", 2, {0})));
  regression("image_jpg", "tiny-huge", test::tinyJpeg(0xC0, 16384, 16384, 4));
  regression("image_jpg", "tiny-huge-progressive", test::tinyJpeg(0xC2, 16384, 16384, 4));
  // Compression 1 is RLE8. Both files claim 16384 × 16384 but carry only 2 or 64 bytes of encoded
  // pixels.
  regression("image_bmp", "tiny-huge-rle-ended-at-once",
             bmpFile(16384, 16384, 8, 1, "", std::string("\0\x01", 2)));
  regression("image_bmp", "tiny-huge-rle-never-ended",
             bmpFile(16384, 16384, 8, 1, "", std::string(64, '\0')));
  // RLE8 rows padded past the row's end, as tools write them.
  std::string palette;
  // 256 grey entries in BMP's four-byte palette layout: three equal colour bytes and a zero.
  for (int i = 0; i < 256; ++i) palette += std::string{char(i), char(i), char(i), '\0'};
  // A 3 × 3 RLE8 picture whose 20 encoded bytes are passed with an explicit length, since they
  // hold zero bytes a plain literal would stop at.
  regression("image_bmp", "rle8-padded-rows",
             bmpFile(3, 3, 8, 1, palette,
                     std::string("\x04\x01\0\0\x02\x02\x02\x03\0\0\0\x03\x04\x05\x06\0\0\0\0\x01",
                                 20)));
}

// ---- archives ----

void makeArchiveSeeds(const test::TempFolder& scratch) {
  // A directory entry, a short text file and a 300-byte file, so the seed holds nested folders and
  // more than one entry.
  const std::vector<test::ZipItem> items = {
      {"data/", ""}, {"data/a.txt", "zip a"}, {"data/sub/b.bin", std::string(300, 'b'), false}};
  // The zip helpers write to a path, so the archive is built in the scratch folder and read back
  // as bytes.
  const std::string zip = scratch.file("a.zip");
  test::writeZip(zip, items);
  seed("archive_zip", "plain", readFile(zip));
  // Rewrites the same path with one password-protected entry, then appends an unprotected one. The
  // result is one archive mixing both kinds.
  test::writeZip(zip, {{"secret.txt", "the hidden text"}}, "secret");
  test::appendZip(zip, {{"plain.txt", "open text"}});
  // Read without the password as well: an encrypted entry once came back as ciphertext.
  regression("archive_zip", "aes-with-plain-entry", readFile(zip));
  // A central entry flagged with strong encryption, which libzip cannot read: opening it
  // once leaked.
  std::string strong = readFile(zip);
  // Looks for the second "PK\x01\x02" central-directory signature. Byte 8 of a central header is
  // the low byte of the general-purpose flags, and OR-ing in 0x41 sets bit 0 (encrypted) and bit 6
  // (strong encryption). If no second signature is found, the file is written unchanged.
  const size_t central = strong.find("PK\x01\x02", strong.find("PK\x01\x02") + 4);
  if (central != std::string::npos) strong[central + 8] = char(strong[central + 8] | 0x41);
  regression("archive_zip", "strong-encryption-flag", strong);

  test::TarBuilder tar;
  // '5' and '0' are tar's directory and regular-file type flags. The long name is 125 characters,
  // past the 100 bytes a tar header's name field holds.
  tar.add("data/", "", '5').add("data/a.txt", "tar a").add("b.txt", "x", '0', "data/sub");
  tar.longLink("data/" + std::string(120, 'n')).add("short", "long name");
  seed("archive_tar", "plain", tar.bytes());
  test::TarBuilder dotted;
  // Every name starts with "./", including a bare "./" directory entry.
  dotted.add("./", "", '5').add("./data/", "", '5').add("./data/a.txt", "made from .");
  regression("archive_tar", "dot-slash-names", dotted.bytes());
  test::TarBuilder huge;
  // As tar's octal size, 77777777777 is 8^11 − 1 = 8589934591 bytes, far more than the archive
  // holds after that header.
  huge.add("a", "1").headerWithSize("huge", "77777777777");
  regression("archive_tar", "size-past-the-end", huge.bytes());
}

// ---- XML and properties ----

void makeXmlSeeds(const test::TempFolder& scratch) {
  // One document covers a declaration, a comment, both quote styles, entity references, a
  // self-closing element, character data and CDATA.
  seed("xml_reader", "elements",
       "<?xml version=\"1.0\"?>\n<!-- c --><root a=\"1 &amp; 2\" b='x'><item n=\"&lt;\"/>"
       "text &gt; more<![CDATA[raw]]></root>\n");
  // The explicit length of 10 keeps the zero bytes that a plain literal would stop at.
  seed("xml_reader", "utf16", std::string("\xFF\xFE<\0a\0/\0>\0", 10));
  // Lone ampersands once made each decode quadratic.
  const std::string ampersands(200000, '&');
  // 200000 lone ampersands both in an attribute value and in element text, about 400 KB of input.
  regression("xml_reader", "many-ampersands",
             "<r a=\"" + ampersands + "\">" + ampersands + "</r>");

  // One value of each kind the store takes, including strings with characters XML must escape. The
  // same entries are then written both as XML and in binary form.
  Voro::VoroProperties store;
  store.SetBoolean(L"flag", true);
  store.SetInteger(L"count", -12);
  store.SetDouble(L"ratio", 0.25);
  store.SetString(L"name", L"a & b < c");
  store.SetStringVector(L"list", {L"one", L"two & three"});
  Voro::VoroPropertiesWriter writer(&store);
  const std::string xml = scratch.file("p.xml"), binary = scratch.file("p.bin");
  // Each char of the path is widened on its own, so ASCII scratch paths come through unchanged.
  writer.WriteXml(std::wstring(xml.begin(), xml.end()));
  writer.WriteBinary(std::wstring(binary.begin(), binary.end()));
  seed("properties_xml", "all-kinds", readFile(xml));
  seed("properties_binary", "all-kinds", readFile(binary));
  // The same writer and binary path are used again after the store is emptied and refilled. The
  // second binary file replaces the first before it is read.
  store.Clear();
  store.SetString(L"amps", std::wstring(100000, L'&'));
  writer.WriteBinary(std::wstring(binary.begin(), binary.end()));
  regression("properties_binary", "many-ampersands", readFile(binary));
}

// ---- sound ----

// The Ogg file followed by a second link of its own pages under another serial number,
// whose second page (the comment and setup headers) is garbled; checksums made anew.
std::string chainedWithBrokenLink(const std::string& ogg) {
  // Each Ogg page has a 27-byte fixed header whose last byte is the segment count. A lacing table
  // of that many bytes follows, and their sum is the body size. The loop stops once fewer than 27
  // bytes remain.
  std::string second;
  for (size_t at = 0, page = 0; at + 27 <= ogg.size(); ++page) {
    const size_t segments = uint8_t(ogg[at + 26]);
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) bodySize += uint8_t(ogg[at + 27 + i]);
    std::string header = ogg.substr(at, 27 + segments), body = ogg.substr(at + 27 + segments, bodySize);
    // Bytes 14 to 17 of a page header hold the stream serial number; every copied page gets serial
    // 2 so the copy forms a second logical stream.
    header.replace(14, 4, le(2, 4));
    // Only the second page of the copy is garbled. Body bytes 1 to 39 are XOR-ed with 0x5A, and
    // the first byte is left as it was.
    if (page == 1)
      for (size_t i = 1; i < body.size() && i < 40; ++i) body[i] = char(body[i] ^ 0x5A);
    // The ogg_page points into header and body, so ogg_page_checksum_set writes the new CRC
    // straight into the header string. That happens before it is appended.
    ogg_page made{reinterpret_cast<unsigned char*>(&header[0]), long(header.size()),
                  reinterpret_cast<unsigned char*>(&body[0]), long(body.size())};
    ogg_page_checksum_set(&made);
    second += header + body;
    at += header.size() + bodySize;
  }
  // The first link stays intact, and the second link follows it.
  return ogg + second;
}

void makeSoundSeeds() {
  seed("sound_wav", "mono16", test::wavFile(1, 16, 22050, test::pcm16({1, -2, 300, -400})));
  seed("sound_wav", "stereo8", test::wavFile(2, 8, 11025, std::string("\x80\x90\xA0\xB0", 4)));
  seed("sound_wav", "list-chunk",
       test::riffWave(test::wavChunk("LIST", "abcd") +
                      test::wavChunk("fmt ", test::wavFormat(1, 16, 8000)) +
                      test::wavChunk("data", test::pcm16({5, 6}))));
  // Six interleaved 16-bit samples, one frame per channel.
  regression("sound_wav", "six-channels", test::wavFile(6, 16, 44100, test::pcm16({1, 2, 3, 4, 5, 6})));
  // With 65535 bits and a rate of 0x7FFFFFFF, a byte rate of rate × channels × bits / 8 is about
  // 3.5e13, far beyond 32 bits.
  regression("sound_wav", "huge-header-products",
             test::wavFile(2, 65535, 0x7FFFFFFF, test::pcm16({1, 2})));
  seed("sound_ogg", "mono", test::oggFile(1, 22050, test::sineWave(440, 22050, 2000, 8000)));
  seed("sound_ogg", "stereo", test::oggFile(2, 8000, test::sineWave(300, 8000, 1000, 6000, 2)));
  regression("sound_ogg", "three-channels",
             test::oggFile(3, 8000, test::sineWave(300, 8000, 500, 6000, 3)));
  // libvorbisfile drops the serial numbers of a later link whose headers are bad: the leak
  // lies in the library (see tests/lsan.supp), and the open fails cleanly.
  regression("sound_ogg", "chained-broken-link",
             chainedWithBrokenLink(test::oggFile(1, 22050, test::sineWave(440, 22050, 2000, 8000))));
}

// ---- text ----

void makeTextSeeds() {
  // This literal holds no zero byte, so it needs no explicit length, unlike the UTF-16 seeds after
  // it.
  seed("text_encoding", "utf8-bom", "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F \xE4\xB8\x80 \xF0\x9F\x98\x80");
  seed("text_encoding", "utf16le-bom", std::string("\xFF\xFEh\0i\0=\xD8\x00\xDE", 10));
  seed("text_encoding", "utf16be-bom", std::string("\xFE\xFF\0h\xD8\x3D", 6));
  seed("text_encoding", "latin1", "caf\xE9 \xFF");
  // Six bytes with an explicit length, since they hold zero bytes.
  regression("text_encoding", "lone-surrogates", std::string("\xFF\xFE\x00\xDC\x00\xD8", 6));

  using fuzz::LayoutBox;
  using fuzz::LayoutGlyph;
  // Builds a paragraph_layout input in a fixed order. First comes one byte of glyph count, then
  // each glyph's raw bytes, then the box's raw bytes, then the text as raw UTF-16 code units. The
  // count goes through char, so more than 255 glyphs would wrap.
  auto layout = [](const std::vector<LayoutGlyph>& glyphs, const LayoutBox& box,
                   const std::u16string& text) {
    std::string input(1, char(glyphs.size()));
    for (const LayoutGlyph& g : glyphs) input += bytesOf(g);
    input += bytesOf(box);
    for (char16_t c : text) input += bytesOf(c);
    return input;
  };
  const std::vector<LayoutGlyph> glyphs = {{'a', 0, 0, 7, 15, 8, 16, 0, 0, 0},
                                           {' ', 8, 0, 11, 15, 4, 0, 0, 0, 0},
                                           {0x4E00, 12, 0, 27, 15, 16, 0, 1, -1, 2}};
  // Every later box starts as a copy of this one, so the fields changed on it carry into those
  // copies.
  LayoutBox box{10, 20, 200, 300, 0, 0, 3, 1.0f, -1.0f, 2.0f, 3, 40, 25};
  seed("paragraph_layout", "justified", layout(glyphs, box, u"aa aaa a\naaaa aa aaa aaaa a"));
  // Changed in place: reversed, zero, wild and lowest all copy the box with alignment 4 unless
  // they set their own.
  box.alignment = 4;
  seed("paragraph_layout", "ideographs", layout(glyphs, box, u"\u4E00\u4E00a\u4E00 aa"));
  // Rows that took no character once repeated for ever.
  LayoutBox reversed = box;
  // The right edge lies 40 units left of the left edge, so the box has negative width.
  reversed.right = reversed.left - 40;
  for (uint8_t alignment : {4, 5}) {
    reversed.alignment = alignment;
    regression("paragraph_layout", "reversed-box-alignment-" + std::to_string(alignment),
               layout(glyphs, reversed, u"aa aa"));
  }
  // Resets the alignment left at 5 by the loop, so this input uses alignment 0.
  reversed.alignment = 0;
  regression("paragraph_layout", "reversed-box-ideograph-first",
             layout(glyphs, reversed, u"\u4E00aa"));
  // Differs from the 'a' glyph above only in its ninth field, -3 instead of 0.
  const std::vector<LayoutGlyph> leftward = {{'a', 0, 0, 7, 15, 8, 16, 0, -3, 0}};
  LayoutBox zero = box;
  // Zero width: the right edge equals the left edge.
  zero.right = zero.left;
  zero.alignment = 0;
  regression("paragraph_layout", "zero-box-negative-offset", layout(leftward, zero, u"aaa"));
  // Spacing and heights that once became undefined conversions to int.
  LayoutBox wild = box;
  wild.spacing = std::numeric_limits<float>::quiet_NaN();
  wild.lineHeight = std::numeric_limits<float>::infinity();
  // 3e38 is just under the largest float, about 3.4e38.
  wild.lineSpacing = 3e38f;
  // The span from INT32_MIN to INT32_MAX is 4294967295, which no int32 holds.
  wild.left = INT32_MIN;
  wild.right = INT32_MAX;
  wild.alignment = 2;
  regression("paragraph_layout", "non-finite-and-huge", layout(glyphs, wild, u"aa aaa\naa"));
  LayoutBox lowest = box;
  // INT32_MIN has no int32 negation, and any subtraction from it overflows.
  lowest.charIndex = INT32_MIN;
  regression("paragraph_layout", "lowest-char-index", layout(glyphs, lowest, u"a\naa"));

  // The height byte, then a font made by the system's font package.
  seed("truetype", "dejavu-12", std::string(1, char(11)) +
                                    readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  // Height 12 asks for 16 pixels an em: the strikes' size. Their 2- and 4-bit glyphs were
  // once read a byte a pixel, past FreeType's rows.
  for (int depth : {2, 4})
    regression("truetype", "strike-" + std::to_string(depth) + "-bit",
               std::string(1, char(11)) + test::strikeFont(depth, 16));
}

// ---- Mesh animations ----

std::string floatLe(float value) {
  // memcpy copies the float's bits without aliasing the float as an integer, and le then fixes the
  // byte order. 1.0f, with bits 0x3F800000, becomes "\0\0\x80\x3F".
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return le(bits, 4);
}

// Compiled twins: one triangle over two key frames, and one without a mesh.
void makeAnimationSeeds() {
  std::string pairs;
  // Six floats, as three pairs: (0,0), (1,0), (0,1).
  for (float value : {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f}) pairs += floatLe(value);
  // A float 15 and two 4-byte integers; the second is 2, matching the two frames the loop below
  // writes.
  std::string twin = floatLe(15) + le(1, 4) + le(2, 4);
  // Each frame is six floats, the first of them 0 or 0.5, then a count of 3 and the three pairs.
  // The whole file is 12 + 2 × 52 + 28 = 144 bytes.
  for (float x : {0.0f, 0.5f}) {
    for (float value : {x, 0.0f, 1.0f, 1.0f, 90.0f, 1.0f}) twin += floatLe(value);
    twin += le(3, 4) + pairs;
  }
  seed("anim_twin", "one-triangle", twin + le(3, 4) + pairs);
  // The same header with 0 and 1, one frame of six floats, then two zero integers, for 12 + 24 + 8
  // = 44 bytes.
  std::string still = floatLe(15) + le(0, 4) + le(1, 4);
  for (float value : {0.25f, 0.5f, 2.0f, 2.0f, 0.0f, 0.5f}) still += floatLe(value);
  seed("anim_twin", "no-mesh", still + le(0, 4) + le(0, 4));
}


// ---- The game's own files ----

// Files of a target that reads several, joined at zero bytes in the target's order.
std::string joined(const std::vector<std::string>& files) {
  std::string out;
  // A zero byte goes only between files, so n files give n − 1 separators, and an empty file shows
  // as two zeros in a row. A file holding a zero byte itself could not be told from two files.
  for (size_t i = 0; i < files.size(); ++i) out += (i ? std::string(1, '\0') : std::string()) + files[i];
  return out;
}

// A little-endian byte-order mark, then each char followed by a zero byte. This is exact UTF-16LE
// for ASCII text.
std::string utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (char c : text) out += std::string{c, '\0'};
  return out;
}

void makeAnimationTextSeeds() {
  // Only the first line ends in "\r\n"; the rest end in "\n", so one seed covers both line
  // endings.
  const std::string mesh =
      "1\r\n30\n0 0 10\n1 0.5 -10 2 3 0.5\n1\n0 0\n1 0\n0 1\n0 0\n0.5 0\n0 0.5\n0.5 0.5\n1 0.5\n0.5 1\n";
  seed("anim_text", "two-frames-one-triangle", mesh);
  // The same text with a single "b" in front of it.
  seed("anim_text", "marked-converted", "b" + mesh);
  seed("anim_text", "no-mesh", "2\n15\n0 0\n0.1 0.2 45 1 1 0.5\n0.2 0.4\n");
  // A first line of a huge last key frame once asked for gigabytes, or took half a minute.
  regression("anim_text", "huge-frame-count", "99999999\n15\n0 0\n");
  regression("anim_text", "huge-frame-count-marked", "b7777777\n15\n0 0\n");
  // Three times this triangle count overflows an int.
  regression("anim_text", "huge-triangle-count", "0\n15\n0 0\n715827883\n0 0\n0 0\n0 0\n");
  // Played backward and looped, a huge fps once never left the wrap.
  regression("anim_text", "huge-fps", "1\n1e30\n0 0\n0.5 0\n");
  // A negative frame rate with the same two short lines as the huge one.
  regression("anim_text", "negative-fps", "1\n-15\n0 0\n0.5 0\n");
  // Reads of nan, inf and -inf, and of 1e39 and -1e39, which lie past the float range. The hex
  // 0x10 is read as 16 by strtod.
  regression("anim_text", "numbers-not-finite",
             "1\nnan\nnan inf 1e39 0x10 -1e39 nan\n1e39 -1e39 -inf\n1\nnan inf\n1e39 0\n0 -1e39\n"
             "inf inf\n0 0\n0 0\n0 0\n0 0\n0 0\n");
}

void makeGameTextsSeeds() {
  // "\\n" in the source is a backslash and an n, not a newline. The lines end in "\r\n" and are
  // widened to UTF-16LE with a byte-order mark.
  seed("game_texts", "three-texts", utf16("-1 Tavorund\r\n7001 A door\\nopens\r\n7002 \tTab\r\n"));
  // No byte-order mark and plain "\n" endings, so the target's eight-bit path is taken.
  seed("game_texts", "eight-bit", "12 plain\n13 more\n");
  // Numbers the C library reads and no data file means, and ids beyond the int range.
  regression("game_texts", "numbers-not-decimal",
             utf16("nan x\r\ninf y\r\n0x1p3 z\r\n1e39 w\r\n99999999999 big\r\n-2147483649 small\r\n"));
}

void makeProfilesSeeds() {
  // One player touching each section the seed fills: tasks, moved and added objects, flags, items
  // and disabled objects.
  const std::string player =
      "<player active_level=\"data/levels/test/room/room.xml\" difficulty=\"casual\" toolbar_locked=\"0\""
      " cut_scene_summary=\"12\" name=\"116 101 115 116 \">"
      "<tasks task_0=\"7001\" task_1=\"7002\"/><was_added_tasks task_0=\"7001\"/>"
      "<moved_objects><object level=\"a.xml\" name=\"box\" pos_x=\"10.5\" pos_y=\"20\"/></moved_objects>"
      "<flags><flag name=\"visits\" value=\"3\"/><flag name=\"time_from_use_hint\" value=\"4.5\"/></flags>"
      "<added_objects><added_object level_xml=\"a.xml\" image_file=\"images/x.png\" pos_x=\"1\""
      " pos_y=\"2\" render_queue=\"3\"/></added_objects>"
      "<items><key icon_file=\"images/key\" need_parts=\"a b\" have_parts=\"a\"/></items>"
      "<disabled_objects><object level_xml=\"a.xml\" image=\"door\" skip_from_draw=\"1\"/></disabled_objects>"
      "</player>";
  // The full seed has an XML declaration and the profile root's own attributes. The regression
  // after it has neither.
  seed("profiles", "one-player",
       "<?xml version=\"1.0\"?>\n<profiles active_user_name=\"116 101 115 116 \" custom_cursor_enabled=\"1\">" +
           player + "</profiles>");
  // Numbers at and past the limits of their fields.
  regression("profiles", "numbers-at-limits",
             "<profiles><player name=\"65 \" cut_scene_summary=\"99999999999\">"
             "<moved_objects><object name=\"a\" pos_x=\"nan\" pos_y=\"1e39\"/></moved_objects>"
             "<added_objects><added_object pos_x=\"-inf\" pos_y=\"0x10\" render_queue=\"2147483647\"/>"
             "</added_objects><flags><flag name=\"visits\" value=\"2147483647\"/>"
             "<flag name=\"time_from_use_hint\" value=\"inf\"/>"
             "<flag name=\"time_to_skip_chest_ep1\" value=\"-2147483648\"/></flags></player></profiles>");
}

void makeImageFontSeeds() {
  // A layer that every image_font input below starts from, so each one names an existing layer.
  const std::string layer = "CreateLayer Main; LayerSetImage Main 'font.png'; LayerSetAscent Main 8;\n";
  seed("image_font", "one-layer",
       "SetDefaultPointSize 12;\n" + layer +
           "LayerSetImageMap Main ('A' 'B' 'a') ((0 0 10 16) (10 0 12 16) (22 0 7 16));\n"
           "LayerSetCharWidths Main ('A' 'B' 'a') (10 12 8);\nLayerSetSpacing Main 1;\n"
           "LayerSetKerningPairs Main ('AB') (-3);\nLayerSetCharOffsets Main ('A') ((1 2));\n"
           "LayerSetCharOrders Main ('B') (5);\nLayerSetColorMult Main (1 0.5 0.5 1);\n");
  seed("image_font", "two-layers-by-point-size",
       "SetDefaultPointSize 12;\n" + layer +
           "LayerPointRange Main 0 20; LayerSetPointSize Main 12;\n"
           "CreateHorzSpanRectList Row (0 16 0 16) (8 8 8);\n"
           "LayerSetImageMap Main ('x' 'y' 'z') Row;\nCreateLayerFrom Shadow Main;\n"
           "LayerSetOffset Shadow (1 1); LayerSetBaseOrder Shadow -1; LayerRequireTags Shadow ('BOLD');\n");
  // The bounds check of an image rectangle once overflowed and let this one pass.
  regression("image_font", "image-map-overflow",
             layer + "LayerSetImageMap Main ('A') ((2147483647 0 2 16));\n");
  // Numbers at the int limits that the drawing then added to or scaled.
  regression("image_font", "numbers-at-limits",
             "SetDefaultPointSize 2147483647;\n" + layer +
                 "LayerSetImageMap Main ('A') ((0 0 10 16));\nLayerSetPointSize Main 1;\n"
                 "LayerSetAscent Main -2147483648; LayerSetSpacing Main 2147483647;\n"
                 "LayerSetOffset Main (2147483647 -2147483648);\n"
                 "LayerSetCharWidths Main ('A') (2147483647);\nLayerSetCharOffsets Main ('A') ((2147483647 5));\n"
                 "LayerSetBaseOrder Main 2147483647; LayerSetCharOrders Main ('A') (2147483647);\n"
                 "LayerSetColorAdd Main (" + std::string(400, '9') + " 1 1 1);\n"
                 "CreateHorzSpanRectList Row (2147483647 0 0 16) (2147483647 2147483647 5);\n");
}

void makePtcSeeds() {
  // Two emitters, where the second sets only some fields and gives no texture.
  seed("ptc", "sparks",
       "# sparks\nemitter help_particles\ntexture spark.png 16 16\nadditive\nloop 1\nduration 1\n"
       "rate 120\nlife 0.6\nspeed 40\ndirection 90\nspread 60\nsize 12 2\ncolor FFFFE080 00FF8000\n"
       "gravity -20\nmax 300\nemitter once\nloop 0\nrate 500\nlife 0.2\n");
  // Rate × life is 10000 × 3600 = 36000000 particles against a max of 2000. The second emitter has
  // a 0.001 duration and loop 2.
  regression("ptc", "extremes",
             "emitter e\ntexture a.png 1024 1024\nrate 10000\nduration 3600\nlife 3600\nmax 2000\n"
             "speed 1e30\ngravity -100000\nsize 1024 0\nspread nan\ndirection inf\nemitter f\nloop 2\n"
             "duration 0.001\nrate 99999\n");
}

// The level files in the order of the level target's kFiles.
std::string levelFiles(const std::string& level, const std::string& objects, const std::string& zones,
                       const std::string& sounds, const std::string& closeUp = "",
                       const std::string& closeUpObjects = "", const std::string& closeUpZones = "",
                       const std::string& animation = "1\n15\n0 0\n0.1 0\n") {
  return joined({level, objects, zones, sounds, closeUp, closeUpObjects, closeUpZones, animation});
}

// The level, objects, zones and sounds texts are shared by several inputs below.
void makeLevelSeeds() {
  const std::string level =
      "<level level_type=\"walking\" background=\"data/levels/fuzz/objects.xml\""
      " zones=\"data/levels/fuzz/zones.xml\" sounds=\"data/levels/fuzz/sounds.xml\" fade_speed_mult=\"2\">"
      "<RandomMusic track_1=\"sounds/fuzz/loop\" min_wait_time=\"1\" max_wait_time=\"2\"/></level>";
  const std::string objects =
      "<scene><Object image=\"images/fuzz/back.png\" pos=\"0 0\" render_queue=\"-255\" scroll_x_speed=\"0.01\"/>"
      "<Object image=\"images/fuzz/thing.png\" pos=\"100 80\" render_queue=\"2\" angle=\"30\" scale=\"1.5 0.5\""
      " animation=\"data/animations/fuzz/wave.anm\" loop_frame=\"1\"/>"
      "<Object image=\"fire.emt\" pos=\"300 300\" animation_looped=\"0\"/></scene>";
  const std::string zones =
      "<zones><rect_zone name=\"door\" rect=\"600 300 700 400\" cursor_type=\"move_right\" help_pos=\"650 350\""
      " use_sound=\"sounds/fuzz/once 0.5\" help_text=\"7001 1.5\" particle_system=\"fire\""
      " particle_system_pos=\"10 20\" render_queue=\"3\" transfert_anim_scale_point=\"100 200\"/>"
      "<object_zone name=\"thing_zone\" object=\"thing\" cursor_type=\"hand\"/></zones>";
  const std::string sounds =
      "<sounds volume=\"80\"><sound path=\"sounds/fuzz/loop\" looped=\"1\"/>"
      "<sound path=\"sounds/fuzz/once\" play_on_start=\"1\" delay_before_play_on_start=\"0.2\"/>"
      "<sound path=\"sounds/fuzz/once\" min_wait=\"0.1\" max_wait=\"0.3\"/></sounds>";
  const std::string closeUp =
      "<level level_type=\"increase_dialog\" background=\"data/levels/fuzz/closeup_objects.xml\""
      " transfert_zones=\"data/levels/fuzz/closeup_zones.xml\" move_in_rect=\"100 100 300 300\"/>";
  const std::string closeUpObjects =
      "<scene><Object image=\"images/fuzz/back.png\" pos=\"0 0\" render_queue=\"-255\"/>"
      "<Object image=\"images/fuzz/thing_move.png\" pos=\"150 150\" render_queue=\"2\"/></scene>";
  const std::string closeUpZones =
      "<zones><rect_zone name=\"lock\" rect=\"20 300 80 360\" item_name_to_use=\"key\"/>"
      "<object_zone name=\"thing_zone\" object=\"thing_move\"/></zones>";
  // The only seed that fills all eight slots, including the close-up level, its scene and its
  // zones.
  seed("level", "walk-with-close-up", levelFiles(level, objects, zones, sounds, closeUp, closeUpObjects, closeUpZones));
  // Two levels with no close-up, so slots five to seven are empty.
  seed("level", "hidden-object",
       levelFiles("<level level_type=\"ho\" background=\"data/levels/fuzz/objects.xml\""
                  " transfert_zones=\"data/levels/fuzz/zones.xml\"/>",
                  objects, zones, sounds));
  seed("level", "cut-scene",
       levelFiles("<level level_type=\"cut_scene\" background=\"data/levels/fuzz/objects.xml\""
                  " wait_before_phrases=\"0.1\" wait_before_black_lines=\"0.2\"><phrases>"
                  "<phrase text=\"7001\" show_time=\"0.3\"><objects_to_enable><o name=\"thing\" delay=\"0.1\""
                  " speed=\"5\"/></objects_to_enable></phrase></phrases></level>",
                  objects, zones, sounds));
  // A scroll speed above 2^24 once froze the game in the scroll's wrap.
  regression("level", "huge-scroll-speed",
             levelFiles(level,
                        "<scene><Object image=\"images/fuzz/back.png\" scroll_x_speed=\"33554432\""
                        " scroll_y_speed=\"-1e30\"/></scene>",
                        zones, sounds));
  // Numbers that are no numbers, and numbers at the int limits that were then added to.
  regression("level", "numbers-not-finite",
             levelFiles("<level level_type=\"walking\" background=\"data/levels/fuzz/objects.xml\""
                        " zones=\"data/levels/fuzz/zones.xml\" sounds=\"data/levels/fuzz/sounds.xml\""
                        " fade_speed_mult=\"nan\"/>",
                        "<scene><Object image=\"images/fuzz/thing.png\" pos=\"nan inf\" angle=\"nan\""
                        " scale=\"inf -inf\" render_queue=\"2147483647\" loop_frame=\"-2147483648\""
                        " animation=\"data/animations/fuzz/wave.anm\"/></scene>",
                        "<zones><object_zone name=\"z\" object=\"thing\"/>"
                        "<rect_zone name=\"r\" rect=\"-2147483648 0 2147483647 10\" help_pos=\"nan 1\""
                        " use_sound=\"sounds/fuzz/once nan\" help_text=\"7001 inf\"/></zones>",
                        "<sounds volume=\"nan\"><sound path=\"sounds/fuzz/once\" min_wait=\"nan\""
                        " max_wait=\"inf\"/><sound path=\"sounds/fuzz/loop\" play_on_start=\"1\""
                        " delay_before_play_on_start=\"-inf\"/></sounds>",
                        "<level level_type=\"increase_dialog\" background=\"data/levels/fuzz/closeup_objects.xml\""
                        " move_in_rect=\"2147483647 2147483647 -2147483648 -2147483648\"/>",
                        "<scene><Object image=\"images/fuzz/thing_move.png\" pos=\"1e39 -1e39\"/></scene>"));
}

// Six files joined in the data_files target's order: tuning, items, a list, hints, settings and a
// side sheet.
void makeDataFileSeeds() {
  const std::string tuning =
      "<settings ambient_sounds_volume=\"80\" hint_time_casual=\"5\" hint_time_advanced=\"20\""
      " show_splashes=\"0\" time_from_active_zones_blink=\"10\" fly_hint_speed=\"7\""
      " scip_mini_game_time_casual=\"60\" scip_mini_game_time_advanced=\"90\">"
      "<disabled_objects><o level_xml=\"a.xml\" image=\"x y z\" skip_from_draw=\"1\"/></disabled_objects></settings>";
  const std::string items = "<items><Sword icon_file=\"images/fuzz/grey\" on_mouse_text=\"7001\" collect_part_1=\"Hilt\"/></items>";
  // Each "\\" in the literal is one backslash, so the paths use backslash separators.
  const std::string list = "<list a=\"images\\fuzz\\grey\" b=\"images\\fuzz\\sheet\"/>";
  const std::string hints =
      "<hints><use name=\"h1\" level_xml=\"a.xml\" item_name=\"sword\" transfert_zone_name=\"door\"/>"
      "<take name=\"h2\" object_name=\"x\" on_level_only_text=\"7001\"/><move name=\"h3\" enabled=\"0\"/></hints>";
  const std::string settings = "<root IsWindowed=\"1\" MusicVolume=\"50\" SfxVolume=\"60\" Muted=\"0\" WaitForVSync=\"1\"/>";
  const std::string side = "<sheet cols=\"4\" rows=\"2\" frame_delay=\"0.05\" alpha_from=\"images/fuzz/grey\"/>";
  // A tuning file with nested disabled objects, an item with a collect part, all three hint kinds,
  // window settings and a sprite sheet.
  seed("data_files", "every-file", joined({tuning, items, list, hints, settings, side}));
  // A side file's numbers once reached the frame arithmetic as they stood.
  regression("data_files", "numbers-not-finite",
             joined({"<settings ambient_sounds_volume=\"2147483647\" hint_time_casual=\"nan\""
                     " fly_hint_speed=\"inf\" scip_mini_game_time_casual=\"-1e39\"/>",
                     "<items><a on_mouse_text=\"99999999999\"/></items>", "", "",
                     "<root MusicVolume=\"-2147483648\" SfxVolume=\"2147483647\"/>",
                     "<sheet cols=\"2147483647\" rows=\"2147483647\" frame_delay=\"nan\"/>"}));
  // Five empty files give five zero bytes before the sheet, so only the sixth file has content.
  regression("data_files", "frame-delay-zero", joined({"", "", "", "", "", "<sheet cols=\"3\" frame_delay=\"0\"/>"}));
}

// ---- Boards, hints and saved story states ----

// The value of the attribute in the XML text; empty when it has none.
std::string attributeIn(const std::string& xml, const std::string& name) {
  // Only the first match counts, and only for a double-quoted value after a space. "a
  // background=\"x.xml\"" gives x.xml.
  const std::string key = " " + name + "=\"";
  const size_t at = xml.find(key);
  if (at == std::string::npos) return std::string();
  const size_t start = at + key.size();
  // With no closing quote, find returns npos, and substr takes the rest of the text.
  return xml.substr(start, xml.find('"', start) - start);
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again. Replacing "a" with "aa" in "a" yields "aa" once.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Every board of the generated set, its files at the boards target's paths: the level,
// the scene and zones it names, its first other file and its first animation, each path
// changed alike wherever a file names it. Answers them by the level's file name.
std::map<std::string, std::string> generatedBoards() {
  // Fixed target paths, by index: 0 level, 1 scene, 2 zones, 3 one other file, 4 animation.
  const std::vector<std::string> slots = {"data/levels/fuzz/board.xml", "data/levels/fuzz/board_objects.xml",
                                          "data/levels/fuzz/board_zones.xml", "data/levels/fuzz/board_side.xml",
                                          "data/animations/fuzz/board.anm"};
  std::map<std::string, std::string> boards;
  for (const tools::DemoBoard& board : tools::DemoBoards()) {
    const std::map<std::string, std::string> contents(board.files.begin(), board.files.end());
    // A board whose level path is not among its files gets an empty level, so both of its
    // attribute lookups come back empty.
    const std::string level = contents.count(board.level.path) ? contents.at(board.level.path) : std::string();
    std::vector<std::string> origins = {board.level.path, attributeIn(level, "background"),
                                        attributeIn(level, "transfert_zones"), "", ""};
    for (const auto& [path, text] : board.files) {
      // In board.files order, the first .anm file fills index 4. The first other file that is not
      // the level, scene or zones fills index 3.
      std::string& slot = origins[fs::path(path).extension() == ".anm" ? 4 : 3];
      if (slot.empty() && std::find(origins.begin(), origins.begin() + 3, path) == origins.begin() + 3) slot = path;
    }
    // Longer paths first: a path never changes inside a longer one.
    std::vector<size_t> order = {0, 1, 2, 3, 4};
    // The sort need not be stable, and it need not be. Two distinct paths of equal length can
    // never lie inside each other. Longest first matters when one path extends another: "b/r.xml"
    // done before "b/r.xml.anm" would leave the longer one unmatched.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return origins[a].size() > origins[b].size(); });
    std::vector<std::string> files;
    for (const std::string& origin : origins) {
      // A slot with no file, such as a board without an animation, becomes an empty file, so the
      // zero separators stay in place.
      std::string text = contents.count(origin) ? contents.at(origin) : std::string();
      for (size_t i : order)
        if (!origins[i].empty()) text = replaceAll(text, origins[i], slots[i]);
      files.push_back(text);
    }
    // The key is the level's file name without folder or extension, so "x/flute_mini_game.xml"
    // gives "flute_mini_game". A later board with the same name replaces an earlier one.
    boards[fs::path(board.level.path).stem().string()] = joined(files);
  }
  return boards;
}

void makeBoardSeeds() {
  const std::map<std::string, std::string> boards = generatedBoards();
  for (const auto& [name, files] : boards) seed("boards", name, files);
  // A note speed far below 0 once ran the note's frame down to -inf, then into an int.
  const std::string flute = boards.at("flute_mini_game");
  // The attribute goes in before every time_between_notes="0.8". If the board has none, the input
  // equals the seed.
  regression("boards", "flute-note-speed-far-below-zero",
             replaceAll(flute, "time_between_notes=\"0.8\"", "anim_speed=\"-1e38\" time_between_notes=\"0.8\""));
}

// A walk scene of episode 1 and a close-up of it, in the hints target's order after the
// hints: a table with a coin, a chest and a door out; the close-up holds a lid and a lock.
std::string hintScene(const std::string& hints) {
  // The hints file, then the walk level, its scene and zones, then the close-up level, its scene
  // and zones: eight files in all.
  return joined({hints,
                 "<level level_type=\"walking\" background=\"data/levels/ep_1/fuzz/objects.xml\""
                 " transfert_zones=\"data/levels/ep_1/fuzz/zones.xml\"/>",
                 "<scene><Object image=\"images/fuzz/back.png\" pos=\"0 0\" render_queue=\"-255\"/>"
                 "<Object image=\"images/fuzz/thing.png\" pos=\"300 250\" render_queue=\"2\"/></scene>",
                 "<zones><rect_zone name=\"to_chest\" rect=\"600 300 700 400\" help_pos=\"650 350\""
                 " transfert_to=\"data/levels/ep_1/fuzz/closeup.xml\" hilite_name=\"thing\"/>"
                 "<rect_zone name=\"door\" rect=\"800 400 900 600\" help_pos=\"850 500\" item_name_to_use=\"key\""
                 " transfert_to=\"data/levels/ep_1/fuzz/elsewhere.xml\"/></zones>",
                 "<level level_type=\"increase_dialog\" background=\"data/levels/ep_1/fuzz/closeup_objects.xml\""
                 " transfert_zones=\"data/levels/ep_1/fuzz/closeup_zones.xml\"/>",
                 "<scene><Object image=\"images/fuzz/thing_opened.png\" pos=\"150 150\" render_queue=\"2\"/></scene>",
                 "<zones><rect_zone name=\"lock\" rect=\"20 300 80 360\" help_pos=\"50 330\""
                 " item_name_to_use=\"key\"/></zones>"});
}

void makeHintSeeds() {
  const std::string level = "level_xml=\"data/levels/ep_1/fuzz/level.xml\"";
  const std::string closeUp = "level_xml=\"data/levels/ep_1/fuzz/closeup.xml\"";
  // One hint of each kind on the walk scene: use an item on a zone, take an object, and move
  // through a zone.
  seed("hints", "use-take-move",
       hintScene("<hints><use name=\"use_key_ep1\" " + level +
                 " item_name=\"key\" transfert_zone_name=\"door\"/>"
                 "<take name=\"take_coin_ep1\" " + level + " object_name=\"thing\" on_level_only_text=\"7001\"/>"
                 "<move name=\"to_chest_ep1\" " + level + " transfert_zone_name=\"to_chest\"/></hints>"));
  // A use hint in the close-up names two items. A take hint points at a level whose files are not
  // given, and the move hint is disabled.
  seed("hints", "in-the-close-up-and-elsewhere",
       hintScene("<hints><use name=\"open_lock_ep1\" " + closeUp +
                 " item_name=\"key other\" transfert_zone_name=\"lock\"/>"
                 "<take name=\"far_ep1\" level_xml=\"data/levels/ep_1/fuzz/elsewhere.xml\" object_name=\"x\"/>"
                 "<move name=\"off_ep1\" " + level + " enabled=\"0\" transfert_zone_name=\"door\"/></hints>"));
  // Numbers of the hints and the zones they aim at past their fields.
  regression("hints", "numbers-past-their-fields",
             joined({"<hints><take name=\"t\" " + level +
                         " object_name=\"thing\" on_level_only_text=\"99999999999\" enabled=\"1e39\"/>"
                         "<use name=\"u\" " + level + " item_name=\"key\" transfert_zone_name=\"door\"/></hints>",
                     "<level level_type=\"walking\" background=\"data/levels/ep_1/fuzz/objects.xml\""
                     " transfert_zones=\"data/levels/ep_1/fuzz/zones.xml\"/>",
                     "<scene><Object image=\"images/fuzz/thing.png\" pos=\"1e39 -1e39\" scale=\"nan 2\"/></scene>",
                     "<zones><rect_zone name=\"door\" rect=\"-2147483648 0 2147483647 10\""
                     " help_pos=\"3e38 -3e38\"/></zones>"}));
}

// A saved player as "profiles.xml" keeps one, on the story target's level.
std::string savedPlayer(const std::string& state) {
  // Always the same player name, active on data/levels/fuzz/level.xml, with the state text placed
  // inside the player element.
  return "<profiles active_user_name=\"102 117 122 122 \"><player active_level=\"data/levels/fuzz/level.xml\""
         " difficulty=\"casual\" toolbar_locked=\"1\" cut_scene_summary=\"7001\" name=\"102 117 122 122 \">" +
         state + "</player></profiles>";
}

void makeStoryStateSeeds() {
  const std::string level = "level_xml=\"data/levels/fuzz/level.xml\"";
  const std::string scene =
      "<scene><Object image=\"images/fuzz/back.png\" pos=\"0 0\" render_queue=\"-255\"/>"
      "<Object image=\"images/fuzz/thing.png\" pos=\"300 250\" render_queue=\"2\"/>"
      "<Object image=\"images/fuzz/key.png\" pos=\"500 300\" render_queue=\"3\"/></scene>";
  const std::string zones =
      "<zones><rect_zone name=\"to_closeup\" rect=\"600 300 700 400\" transfert_to=\"data/levels/fuzz/closeup.xml\"/>"
      "<object_zone name=\"take_key\" object=\"key\" cursor_type=\"hand\"/></zones>";
  const std::string closeUp =
      "<level level_type=\"increase_dialog\" background=\"data/levels/fuzz/closeup_objects.xml\""
      " transfert_zones=\"data/levels/fuzz/closeup_zones.xml\"/>";
  const std::string closeUpObjects = "<scene><Object image=\"images/fuzz/thing_opened.png\" pos=\"150 150\"/></scene>";
  const std::string closeUpZones = "<zones><rect_zone name=\"lock\" rect=\"20 300 80 360\" item_name_to_use=\"key\"/></zones>";
  const std::string walkLevel = "<level level_type=\"walking\" background=\"data/levels/fuzz/objects.xml\""
                                " transfert_zones=\"data/levels/fuzz/zones.xml\"/>";
  // One player state that touches the walk scene and its close-up: a held item, a moved object, a
  // disabled object and zone, an enabled close-up zone and an added object.
  seed("story_state", "walk-scene-changed",
       joined({savedPlayer("<items><key icon_file=\"images/fuzz/key\" need_parts=\"\" have_parts=\"\"/></items>"
                           "<tasks task_0=\"7001\"/>"
                           "<moved_objects><moved_object name=\"thing\" level=\"data/levels/fuzz/level.xml\""
                           " pos_x=\"40\" pos_y=\"60\"/></moved_objects>"
                           "<flags><flag name=\"visits\" value=\"3\"/></flags>"
                           "<disabled_objects><disabled_object " + level + " image=\"key\" skip_from_draw=\"1\"/>"
                           "</disabled_objects>"
                           "<disabled_transfert_zones><disabled_zone " + level + " name=\"take_key\"/>"
                           "</disabled_transfert_zones>"
                           "<enabled_transfert_zones><enabled_zone level_xml=\"data/levels/fuzz/closeup.xml\""
                           " name=\"lock\"/></enabled_transfert_zones>"
                           "<added_objects><added_object " + level + " image_file=\"images/fuzz/key.png\""
                           " pos_x=\"10\" pos_y=\"20\" render_queue=\"4\"/></added_objects>"),
               walkLevel, scene, zones, closeUp, closeUpObjects, closeUpZones}));
  // A hidden-object level whose board state has one object collected and one opened.
  seed("story_state", "search-half-done",
       joined({savedPlayer("<ho_board_states><board_state " + level +
                           "><collected_objects><object name=\"thing\"/></collected_objects>"
                           "<opened_objects><object name=\"key\"/></opened_objects></board_state></ho_board_states>"),
               "<level level_type=\"ho\" background=\"data/levels/fuzz/objects.xml\""
               " transfert_zones=\"data/levels/fuzz/zones.xml\"/>",
               scene, zones, closeUp, closeUpObjects, closeUpZones}));
  // A countdown no restart writes, carried into the cards' dead end and its fresh start,
  // once went into an int that cannot hold it.
  regression("story_state", "cards-countdown-past-int",
             joined({savedPlayer("<flags><flag name=\"ep1_cards_minigame_scip_time\" value=\"3e9\"/></flags>"),
                     "<level level_type=\"cards_mini_game\" background=\"data/levels/fuzz/objects.xml\"/>",
                     "<scene><Object image=\"images/fuzz/card_owl.png\" pos=\"140 110\" render_queue=\"2\"/>"
                     "<Object image=\"images/fuzz/card_ship.png\" pos=\"470 120\" render_queue=\"2\"/></scene>"}));
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the corpus folder; anything else prints usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  outFolder = argv[1];
  // The scratch folder lives until main returns, which keeps the archive and XML generators'
  // temporary files available for the whole run.
  test::TempFolder scratch;
  // Each generator writes its own targets and only needs outFolder set. An exception thrown by one
  // ends the run before the ones after it write anything.
  makeImageSeeds();
  makeArchiveSeeds(scratch);
  makeXmlSeeds(scratch);
  makeSoundSeeds();
  makeTextSeeds();
  makeAnimationSeeds();
  makeAnimationTextSeeds();
  makeGameTextsSeeds();
  makeProfilesSeeds();
  makeImageFontSeeds();
  makePtcSeeds();
  makeLevelSeeds();
  makeDataFileSeeds();
  makeBoardSeeds();
  makeHintSeeds();
  makeStoryStateSeeds();
  return 0;
}
