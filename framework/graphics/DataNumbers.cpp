/*
 * Checks numbers from data files against their fields' ranges. Text is parsed first, then the
 * value goes through the numeric check, which logs once and gives nothing when the value is out of
 * range.
 */
#include "framework/graphics/DataNumbers.h"

#include "engine/KLog.h"

#include <cmath>
#include <cwchar>

namespace Voro {

bool InRange(double value, const FloatField& field) {
  // isfinite rejects NaN and the infinities before any comparison is made.
  return std::isfinite(value) && value >= double(field.low) && value <= double(field.high);
}

std::optional<float> NumberInRange(double value, const FloatField& field, const std::string& file) {
  if (InRange(value, field)) return float(value);
  engineLog("Data: %s: %s %g is not a number from %g to %g, its default stays, WARNING",
            file.c_str(), field.name, value, double(field.low), double(field.high));
  return std::nullopt;
}

std::optional<int> NumberInRange(long long value, const IntField& field, const std::string& file) {
  // The check is done on the long long before narrowing, so 2^32 + 5 is rejected rather than
  // wrapped to 5.
  if (value >= field.low && value <= field.high) return int(value);
  engineLog("Data: %s: %s %lld is not a number from %d to %d, its default stays, WARNING",
            file.c_str(), field.name, value, field.low, field.high);
  return std::nullopt;
}

std::optional<int> NumberInRange(const std::wstring& text, const IntField& field, const std::string& file) {
  wchar_t* end = nullptr;
  // Beyond long long the read is clamped, which no int field takes either.
  const long long value = std::wcstoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return std::nullopt;
  return NumberInRange(value, field, file);
}

std::optional<float> NumberInRange(const std::wstring& text, const FloatField& field, const std::string& file) {
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  return NumberInRange(value, field, file);
}

bool SpanFits(long long offset, long long length, long long limit) {
  // Comparing the length with limit - offset avoids the sum, and since 0 <= offset <= limit the
  // difference cannot overflow. With offset 5 and limit 8, a length of 3 fits and a length of 4
  // does not.
  return offset >= 0 && length >= 0 && offset <= limit && length <= limit - offset;
}

}  // namespace Voro
