#include "framework/graphics/DataNumbers.h"

#include "engine/KLog.h"

#include <cmath>

namespace Voro {

bool InRange(double value, const FloatField& field) {
  return std::isfinite(value) && value >= double(field.low) && value <= double(field.high);
}

std::optional<float> NumberInRange(double value, const FloatField& field, const std::string& file) {
  if (InRange(value, field)) return float(value);
  engineLog("Data: %s: %s %g is not a number from %g to %g, its default stays, WARNING",
            file.c_str(), field.name, value, double(field.low), double(field.high));
  return std::nullopt;
}

std::optional<int> NumberInRange(long long value, const IntField& field, const std::string& file) {
  if (value >= field.low && value <= field.high) return int(value);
  engineLog("Data: %s: %s %lld is not a number from %d to %d, its default stays, WARNING",
            file.c_str(), field.name, value, field.low, field.high);
  return std::nullopt;
}

bool SpanFits(long long offset, long long length, long long limit) {
  return offset >= 0 && length >= 0 && offset <= limit && length <= limit - offset;
}

}  // namespace Voro
