// The two Direct3D versions the typed back-end tests run over, named in test output.
#pragma once

#include "engine/KRenderer.h"
#include "engine/d3d/KD3DApi.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace test {

using Direct3DVersions = ::testing::Types<D3D9Api, D3D8Api>;

class Direct3DVersionNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, D3D9Api> ? "Direct3D9" : "Direct3D8";
  }
};

template <class Api>
constexpr KRendererKind rendererKindOf() {
  return std::is_same_v<Api, D3D9Api> ? K_RENDERER_DIRECT3D9 : K_RENDERER_DIRECT3D8;
}

}  // namespace test
