// The GIF decoder: the first picture of a file, through the engine's own LZW decoder.
#pragma once

#include "engine/KImageHandler.h"

class KImageHandlerGif : public KImageHandler {
 public:
  bool decodeImage(const unsigned char* data, long size, KPixelBuffer* out) override;
  bool encodeImage(unsigned char** data, long* size, const KPixelBuffer& in, int quality) override;
};
