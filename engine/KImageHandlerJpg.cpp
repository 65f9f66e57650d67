#include "engine/KImageHandlerJpg.h"

#include "engine/KLog.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg leaves through longjmp: everything that must survive one lives in these states,
// made before setjmp.
namespace {

constexpr long kJpegMemoryLimit = 8388608;

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

struct JpegRead {
  jpeg_decompress_struct info;
  JpegError error;
  std::vector<JSAMPROW> rows;
  std::unique_ptr<uint32_t[]> pixels;
};

struct JpegWrite {
  jpeg_compress_struct info;
  JpegError error;
  std::vector<JSAMPLE> row;
  std::unique_ptr<JOCTET[]> block;
  size_t blockSize = 0;
  size_t bytesWritten = 0;
};

void returnToCodec(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  engineLog("Jpeg: library error: %s", message);
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

// ---- memory source: the whole file at once ----

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}

// The data ended early: the library is told so and given an end-of-image marker.
boolean fillInputBuffer(j_decompress_ptr info) {
  std::fprintf(stderr, "jmem_src: fill_input_buffer: should not be called.\n");
  WARNMS(info, JWRN_JPEG_EOF);
  info->src->next_input_byte = kEndOfImage;
  info->src->bytes_in_buffer = 2;
  return TRUE;
}

void skipInputData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  if (size_t(count) > info->src->bytes_in_buffer) {
    fillInputBuffer(info);
    return;
  }
  info->src->next_input_byte += count;
  info->src->bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

void jpeg_memory_src(j_decompress_ptr info, const JOCTET* data, size_t size) {
  if (!info->src)
    info->src = static_cast<jpeg_source_mgr*>(
        info->mem->alloc_small(j_common_ptr(info), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
  info->src->init_source = initSource;
  info->src->fill_input_buffer = fillInputBuffer;
  info->src->skip_input_data = skipInputData;
  info->src->resync_to_restart = jpeg_resync_to_restart;
  info->src->term_source = termSource;
  info->src->next_input_byte = data;
  info->src->bytes_in_buffer = size;
}

// ---- memory destination: one block of the caller's ----

struct MemoryDestination {
  jpeg_destination_mgr manager;
  JOCTET* block;
  size_t size;
};

void initDestination(j_compress_ptr info) {
  MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(info->dest);
  if (!dest->block) {
    std::fprintf(stderr, "jmem_dest: init_destination: buffer not allocated\n");
    ERREXIT(info, JERR_BUFFER_SIZE);
  }
  dest->manager.next_output_byte = dest->block;
  dest->manager.free_in_buffer = dest->size;
}

boolean emptyOutputBuffer(j_compress_ptr info) {
  std::fprintf(stderr, "jmem_dest: empty_output_buffer: buffer should not ever be full\n");
  ERREXIT(info, JERR_BUFFER_SIZE);
  return FALSE;
}

void termDestination(j_compress_ptr info) {
  MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(info->dest);
  std::fprintf(stderr, "jmem_dest: term_destination: datacount %li\n",
               long(dest->size - dest->manager.free_in_buffer));
}

void jpeg_memory_dest(j_compress_ptr info, JOCTET* block, size_t size) {
  if (!block) {
    std::fprintf(stderr, "jpeg_memory_dest: memory buffer needs to be allocated\n");
    ERREXIT(info, JERR_BUFFER_SIZE);
  }
  if (!info->dest)
    info->dest = static_cast<jpeg_destination_mgr*>(
        info->mem->alloc_small(j_common_ptr(info), JPOOL_PERMANENT, sizeof(MemoryDestination)));
  MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(info->dest);
  dest->manager.init_destination = initDestination;
  dest->manager.empty_output_buffer = emptyOutputBuffer;
  dest->manager.term_destination = termDestination;
  dest->block = block;
  dest->size = size;
}

// Grey and colour pictures only: libjpeg-turbo then writes each row as RGBA pixels straight
// into the picture (alpha 255), with no row of its own to repack.
bool isDecodable(const jpeg_decompress_struct& info) {
  return (info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE) ||
         (info.num_components == 3 &&
          (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB));
}

// Whether the scan's data can code the picture the header claims; checked before anything
// is decoded or allocated. libjpeg makes up whatever the data lacks, so without this a few
// bytes would fill a picture of any size. A Huffman-coded block takes at least one bit. A
// file of several scans is read whole into libjpeg's own memory, within its limit, before
// the picture is made; arithmetic coding may code a flat picture in almost nothing, and
// has no such bound.
bool dataCanHoldPicture(jpeg_decompress_struct* info) {
  if (info->arith_code || jpeg_has_multiple_scans(info)) return true;
  uint64_t blocks = 0;
  for (int c = 0; c < info->num_components; ++c)
    blocks += uint64_t(info->comp_info[c].width_in_blocks) * info->comp_info[c].height_in_blocks;
  if (blocks <= uint64_t(info->src->bytes_in_buffer) * 8) return true;
  engineLog("Jpeg: picture of %u x %u is larger than its data can fill", info->image_width,
            info->image_height);
  return false;
}

// Runs between setjmp and the end of the decode; false for a picture it refuses.
bool readPicture(JpegRead* s, const unsigned char* data, size_t size) {
  jpeg_memory_src(&s->info, data, size);
  jpeg_read_header(&s->info, TRUE);
  if (!isDecodable(s->info)) {
    engineLog("Jpeg: unsupported number of color components (%d)", s->info.num_components);
    return false;
  }
  if (!isAcceptedPictureSize("Jpeg", s->info.image_width, s->info.image_height) ||
      !dataCanHoldPicture(&s->info))
    return false;
  s->info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&s->info);
  s->pixels = allocatePicture("Jpeg", s->info.output_width, s->info.output_height);
  if (!s->pixels) return false;
  s->rows.resize(s->info.output_height);
  for (size_t y = 0; y < s->rows.size(); ++y)
    s->rows[y] = reinterpret_cast<JSAMPROW>(s->pixels.get() + y * s->info.output_width);
  while (s->info.output_scanline < s->info.output_height)
    jpeg_read_scanlines(&s->info, &s->rows[s->info.output_scanline],
                        s->info.output_height - s->info.output_scanline);
  jpeg_finish_decompress(&s->info);
  return true;
}

void writePicture(JpegWrite* s, const KPixelBuffer& buffer, int quality) {
  jpeg_memory_dest(&s->info, s->block.get(), s->blockSize);
  s->info.image_width = JDIMENSION(buffer.width);
  s->info.image_height = JDIMENSION(buffer.height);
  s->info.input_components = 3;
  s->info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&s->info);
  jpeg_set_quality(&s->info, quality, TRUE);
  jpeg_start_compress(&s->info, TRUE);
  s->row.resize(size_t(buffer.width) * 3);
  while (s->info.next_scanline < s->info.image_height) {
    const uint32_t* in = buffer.pixels + size_t(s->info.next_scanline) * size_t(buffer.width);
    for (int x = 0; x < buffer.width; ++x) {
      uint8_t c[4];
      pixelChannels(in[x], c);
      std::memcpy(&s->row[size_t(x) * 3], c, 3);
    }
    JSAMPROW rows[1] = {s->row.data()};
    jpeg_write_scanlines(&s->info, rows, 1);
  }
  jpeg_finish_compress(&s->info);
  s->bytesWritten = s->blockSize - s->info.dest->free_in_buffer;
}

}  // namespace

bool KImageHandlerJpg::decodeImage(const unsigned char* data, long size, KPixelBuffer* out) {
  if (!data || size <= 0) return false;
  JpegRead s{};
  s.info.err = jpeg_std_error(&s.error.manager);
  s.error.manager.error_exit = returnToCodec;
  volatile bool decoded = false;
  if (setjmp(s.error.back) == 0) {
    jpeg_create_decompress(&s.info);
    s.info.mem->max_memory_to_use = kJpegMemoryLimit;
    decoded = readPicture(&s, data, size_t(size));
  }
  jpeg_destroy_decompress(&s.info);
  if (!decoded) return false;
  out->set(int(s.info.output_width), int(s.info.output_height), false, s.pixels.release());
  return true;
}

bool KImageHandlerJpg::encodeImage(unsigned char** data, long* size, const KPixelBuffer& in,
                                   int quality) {
  if (!isEncodable(in)) return false;
  JpegWrite s{};
  s.blockSize = size_t(in.width) * size_t(in.height) * 6 + 4096;
  s.block.reset(new JOCTET[s.blockSize]);
  s.info.err = jpeg_std_error(&s.error.manager);
  s.error.manager.error_exit = returnToCodec;
  volatile bool written = false;
  if (setjmp(s.error.back) == 0) {
    jpeg_create_compress(&s.info);
    writePicture(&s, in, quality);
    written = true;
  }
  jpeg_destroy_compress(&s.info);
  if (!written) return false;
  *size = long(s.bytesWritten);
  *data = s.block.release();
  return true;
}
