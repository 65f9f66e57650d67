// The numbers of the game's text and XML files and of the saved game: a value, or one word
// of it, read as its leading decimal number (TextToInt, TextToFloat) and checked against
// the range of its field (framework/graphics/DataNumbers.h); a bad value is logged with its
// file. Every number the game reads comes through here (tools/numbers checks the sources).
#pragma once

#include "framework/graphics/DataNumbers.h"
#include "framework/graphics/Rect.h"
#include "game/shell/XmlNode.h"

#include <optional>
#include <string>

// Ranges that several files share.
constexpr float kCoordinateLimit = 100000;  // pixels: far beyond any screen, well inside int
constexpr float kSecondsLimit = 3600;
constexpr int kLayerLow = -255, kLayerHigh = 254;

// The text's leading decimal number checked against the field; a bad one is logged with
// the file.
std::optional<float> NumberInRange(const std::string& text, const Voro::FloatField& field,
                                   const std::string& file);
std::optional<int> NumberInRange(const std::string& text, const Voro::IntField& field,
                                 const std::string& file);

// The same for a value of the node's file.
std::optional<float> NumberInRange(const XmlNode& node, const std::string& text,
                                   const Voro::FloatField& field);
std::optional<int> NumberInRange(const XmlNode& node, const std::string& text,
                                 const Voro::IntField& field);
// The text's number, or the field's default when it cannot be used.
template <class T>
T CheckedNumber(const XmlNode& node, const std::string& text, const Voro::NumberField<T>& field) {
  return NumberInRange(node, text, field).value_or(field.fallback);
}

// The attribute named by the field: its default when the attribute is missing or its value
// cannot be used.
float ReadNumber(const XmlNode& node, const Voro::FloatField& field);
int ReadNumber(const XmlNode& node, const Voro::IntField& field);
// Changes the value only when the attribute is there and usable.
void ReadNumber(const XmlNode& node, const Voro::FloatField& field, float& value);
void ReadNumber(const XmlNode& node, const Voro::IntField& field, int& value);

// A switch of the files ("0" off, "1" on): any number but 0 is on.
bool IsOn(const std::string& text);
// Changes the value only when the attribute is there.
void ReadSwitch(const XmlNode& node, const char* name, bool& value);
// A game-text id: every whole number is one (the table has an empty text for an id it
// lacks), so any text gives a usable id.
int TextIdOf(const std::string& text);

// "x y", each word checked against the field; nothing unless there are two usable words.
std::optional<Voro::Vector2> ReadPoint(const XmlNode& node, const Voro::FloatField& field);

// "x1 y1 x2 y2", integer corners checked against the field, as a rectangle from the first
// corner to the second; nothing unless there are four usable words.
std::optional<Voro::Rect> ReadCornerRect(const XmlNode& node, const Voro::IntField& field);
