/*
 * Turns attribute text into numbers checked against a field's range, logging a bad value with the
 * file it came from. Text goes through TextToFloat or TextToInt, then to Voro::NumberInRange; the
 * node overloads pass the tree's SourceFile() as that file name. ReadNumber and ReadSwitch leave
 * the caller's value alone when the attribute is absent or unusable. ReadNumbers splits a value
 * into words, checks each word the same way, and feeds ReadPoint and ReadCornerRect.
 */
#include "game/shell/XmlNumbers.h"

#include "game/shell/GameTexts.h"

#include <array>
#include <vector>

std::optional<float> NumberInRange(const std::string& text, const Voro::FloatField& field,
                                   const std::string& file) {
  // The parsed float is widened to double for the shared range check; a value that passes comes
  // back as a float.
  return Voro::NumberInRange(double(TextToFloat(text)), field, file);
}

std::optional<int> NumberInRange(const std::string& text, const Voro::IntField& field,
                                 const std::string& file) {
  return Voro::NumberInRange(static_cast<long long>(TextToInt(text)), field, file);
}

std::optional<float> NumberInRange(const XmlNode& node, const std::string& text,
                                   const Voro::FloatField& field) {
  return NumberInRange(text, field, node.SourceFile());
}

std::optional<int> NumberInRange(const XmlNode& node, const std::string& text,
                                 const Voro::IntField& field) {
  return NumberInRange(text, field, node.SourceFile());
}

void ReadNumber(const XmlNode& node, const Voro::FloatField& field, float& value) {
  if (const XmlAttribute* found = node.FindAttribute(field.name))
    value = NumberInRange(node, found->value, field).value_or(value);
}

void ReadNumber(const XmlNode& node, const Voro::IntField& field, int& value) {
  if (const XmlAttribute* found = node.FindAttribute(field.name))
    value = NumberInRange(node, found->value, field).value_or(value);
}

float ReadNumber(const XmlNode& node, const Voro::FloatField& field) {
  // Starting from the fallback makes a missing attribute and an unusable one both give the field's
  // default.
  float value = field.fallback;
  ReadNumber(node, field, value);
  return value;
}

int ReadNumber(const XmlNode& node, const Voro::IntField& field) {
  int value = field.fallback;
  ReadNumber(node, field, value);
  return value;
}

bool IsOn(const std::string& text) { return TextToInt(text) != 0; }

void ReadSwitch(const XmlNode& node, const char* name, bool& value) {
  // A present attribute always sets the switch, whatever its text; only an absent one leaves it.
  if (const XmlAttribute* found = node.FindAttribute(name)) value = IsOn(found->value);
}

int TextIdOf(const std::string& text) { return TextToInt(text); }

namespace {

// The words of the field's attribute when there are exactly N and every one is usable.
template <class T, size_t N>
std::optional<std::array<T, N>> ReadNumbers(const XmlNode& node, const Voro::NumberField<T>& field) {
  const XmlAttribute* found = node.FindAttribute(field.name);
  if (!found) return std::nullopt;
  std::vector<std::string> words;
  SplitBySpaces(found->value, words);
  // A wrong word count refuses the whole value: "3 4 5" gives no point.
  if (words.size() != N) return std::nullopt;
  std::array<T, N> numbers;
  for (size_t i = 0; i < N; ++i) {
    const std::optional<T> value = NumberInRange(node, words[i], field);
    // The first bad word discards the rest unchecked, so later words are never logged.
    if (!value) return std::nullopt;
    numbers[i] = *value;
  }
  return numbers;
}

}  // namespace

std::optional<Voro::Vector2> ReadPoint(const XmlNode& node, const Voro::FloatField& field) {
  const auto point = ReadNumbers<float, 2>(node, field);
  if (!point) return std::nullopt;
  return Voro::Vector2((*point)[0], (*point)[1]);
}

std::optional<Voro::Rect> ReadCornerRect(const XmlNode& node, const Voro::IntField& field) {
  const auto corner = ReadNumbers<int, 4>(node, field);
  if (!corner) return std::nullopt;
  const auto [x1, y1, x2, y2] = *corner;
  // Corners become origin plus size: "10 20 110 70" gives Rect(10, 20, 100, 50).
  return Voro::Rect(x1, y1, x2 - x1, y2 - y1);
}
