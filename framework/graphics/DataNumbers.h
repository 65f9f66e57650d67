// Numbers read from the game's data files. Data is outside input (a corrupt install, a mod,
// a tool's bug): every number must be finite and inside the range its field can use before
// it reaches any arithmetic. Anything else gives the field's default, with one log line
// naming the file and the field.
#pragma once

#include <optional>
#include <string>

namespace Voro {

// A numeric field of a data file: its name as the file writes it, the values it can use and
// the value it has when it is not given.
template <class T>
struct NumberField {
  const char* name;
  T low, high;
  T fallback;
};
using FloatField = NumberField<float>;
using IntField = NumberField<int>;

// Whether the value is finite and inside the field's range.
bool InRange(double value, const FloatField& field);

// The value when it is finite and inside the field's range; otherwise nothing, and one log
// line naming the file and the field.
std::optional<float> NumberInRange(double value, const FloatField& field, const std::string& file);
std::optional<int> NumberInRange(long long value, const IntField& field, const std::string& file);

// A text's leading decimal number, as "%d" and "%f" read one (blanks, a sign, digits:
// "12px" gives 12), checked against the field; nothing when the text starts with no
// number, and nothing with one log line when the number is out of range.
std::optional<int> NumberInRange(const std::wstring& text, const IntField& field, const std::string& file);
std::optional<float> NumberInRange(const std::wstring& text, const FloatField& field, const std::string& file);

// The same with the field's default in place of a value it cannot use.
template <class T, class Value>
T CheckedNumber(Value value, const NumberField<T>& field, const std::string& file) {
  return NumberInRange(value, field, file).value_or(field.fallback);
}

// Whether offset and offset + length both lie in 0..limit, for lengths that are not
// negative; computed so that it cannot overflow.
bool SpanFits(long long offset, long long length, long long limit);

}  // namespace Voro
