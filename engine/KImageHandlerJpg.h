// The JPEG codec, over libjpeg with the engine's own memory source and destination.
#pragma once

#include "engine/KImageHandler.h"

class KImageHandlerJpg : public KImageHandler {
 public:
  bool decodeImage(const unsigned char* data, long size, KPixelBuffer* out) override;
  bool encodeImage(unsigned char** data, long* size, const KPixelBuffer& in, int quality) override;
};
