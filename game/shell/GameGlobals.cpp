/*
 * Defines each global declared in GameGlobals.h with its starting value. The tuning values equal
 * the last values of the tuning fields in GameDataReader.cpp.
 */
#include "game/shell/GameGlobals.h"

#include "framework/graphics/VoroImage.h"

CGameApp* GameAppInstance = nullptr;
std::wstring StartupDirectory;

std::string CurrentEpisode;
bool CheatMode = false;
std::wstring CheatPlayerName = L"vuldorm";
const std::string EmptyLabel;
const Voro::Color FountainPieceTint(200, 200, 200, 255);

int AmbientSoundsVolume = 100;
float HintTimeCasual = 10;
float HintTimeAdvanced = 30;
bool LoadAllResources = false;
bool ShowSplashes = true;
bool CanEnableF5 = true;
float ZoneBlinkInterval = 15;
float FlyHintSpeed = 6.5f;
float SkipTimeCasual = 120;
float SkipTimeAdvanced = 250;
// These start equal to the casual hint and skip times.
float HintTime = 10;
float MiniGameSkipTime = 120;

// Example: a FlyHintSpeed of 0 or -2 answers 6.5, and a speed of 3 answers 3.
float HintFlightSpeed() {
  constexpr float kDefaultFlyHintSpeed = 6.5f;
  return FlyHintSpeed > 0 ? FlyHintSpeed : kDefaultFlyHintSpeed;
}

int MouseX = 0;
int MouseY = 0;
float CameraScaleX = 1.0f;
float CameraScaleY = 1.0f;
// The centre of the 1024 by 768 screen.
float CameraAnchorX = 512.0f;
float CameraAnchorY = 384.0f;
float CameraOffsetX = 0.0f;
float CameraOffsetY = 0.0f;
float FadeSpeedMultiplier = 1.0f;
int InventoryScrollPosition = 0;
int IdleClickCount = 0;

std::vector<DisabledObject> DefaultDisabledObjects;
std::map<std::string, InventoryItem> ItemDescriptions;

std::map<std::string, std::set<std::string>> HintNamesByEpisode;
std::map<std::string, std::set<std::string>> EpisodeImagePaths;
std::map<std::string, std::vector<uint8_t>> ImageHitMasks;
std::vector<std::string> AnimationPreloadQueue;
std::vector<std::unique_ptr<Voro::VoroImage>> HintReloadFrames;
