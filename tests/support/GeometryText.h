// Points and rectangles as text, so a failed comparison shows every coordinate at once.
#pragma once

#include "framework/graphics/Rect.h"

#include <string>

namespace test {

inline std::string Text(const Voro::Vector2& v) {
  return std::to_string(v.x) + " " + std::to_string(v.y);
}

inline std::string Text(const Voro::Rect& r) {
  return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

}  // namespace test
