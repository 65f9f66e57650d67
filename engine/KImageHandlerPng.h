// The PNG codec, over libpng.
#pragma once

#include "engine/KImageHandler.h"

class KImageHandlerPng : public KImageHandler {
 public:
  bool decodeImage(const unsigned char* data, long size, KPixelBuffer* out) override;
  bool encodeImage(unsigned char** data, long* size, const KPixelBuffer& in, int quality) override;
};
