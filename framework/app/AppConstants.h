// The framework's fixed texts: product version, the properties files the application base
// reads, and the characters every TrueType face prepares. The company and product names
// live with the per-user folder they name (framework/graphics/AppFolders.h).
#pragma once

#include "framework/graphics/AppFolders.h"

#include <string>

namespace Voro {

inline constexpr const wchar_t* ProductVersion = L"1.0";
inline constexpr const wchar_t* DefaultPropertiesPath = L"properties/default.xml";
inline constexpr const wchar_t* SettingsPropertiesPath = L"properties/settings.xml";
inline constexpr const wchar_t* ResourcesPropertiesPath = L"properties/resources.xml";
// Space to tilde, in code order.
inline constexpr const wchar_t* PrintableChars =
    L" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    L"abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace Voro
