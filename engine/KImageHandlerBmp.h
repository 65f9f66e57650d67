// The BMP codec: read and written by the engine itself.
#pragma once

#include "engine/KImageHandler.h"

class KImageHandlerBmp : public KImageHandler {
 public:
  bool decodeImage(const unsigned char* data, long size, KPixelBuffer* out) override;
  bool encodeImage(unsigned char** data, long* size, const KPixelBuffer& in, int quality) override;
};
