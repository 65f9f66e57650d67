// Fishing at the riverside: the player waits until the float bobs, clicks while it dips to
// hook a fish, then reels it in by holding the left button without letting the line's
// strain reach its limit, within 30 seconds and fewer than 20 clicks. The fish landed are
// counted in the player's game, so that three landed over any number of visits pass the
// level.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <memory>
#include <string>

class MeshAnimation;

class CFishingBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeFishing;
  enum State { Waiting, Nibbling, Hooked, Lost, Landed };
  static constexpr float kMinBend = -15, kMaxBend = 15;
  static constexpr float kReelTimeLimit = 30;
  static constexpr int kClickLimit = 20;
  static constexpr int kFishToCatch = 3;
  // Help texts after a loss: the line broke under strain, the time ran out, too many clicks.
  static constexpr int kStrainHelp = 1211, kTimeHelp = 1212, kClicksHelp = 1213;

  explicit CFishingBoard(const std::string& levelPath);
  ~CFishingBoard() override;

  void MouseDown(int x, int y, int count) override;

  State GetState() const { return state; }
  float Strain() const { return strain; }
  float Bend() const { return bend; }
  float LineAlpha() const { return lineAlpha; }
  float ReelVolume() const { return reelVolume; }
  float NibbleTimer() const { return nibbleTimer; }
  float BiteTimer() const { return biteTimer; }
  int Clicks() const { return clicks; }
  int FishCaught() const { return fishCaught; }
  Voro::Vector2 FloatPoint() const { return floatPoint; }
  // The landed fish's picture on its way to the fish; null when none flies.
  CDrawableObject* FishFlight() const { return fishFlight; }
  // The two ends of the line as drawn: the rod's tip and the float.
  Voro::Vector2 LineStart() const;
  Voro::Vector2 LineEnd() const;

 protected:
  void ReadLevel() override;
  void UpdateBeforePause() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  void DrawUnderShade(Voro::Graphics* g) override;

 private:
  void NewBiteTimer();
  void DropTheRod();
  void StopTheFloat();
  void UpdateReelVolume();
  void UpdateRod();
  void UpdateDip();
  void UpdateFades();
  void UpdateWaiting();
  void UpdateNibbling();
  void UpdateHooked();
  void UpdateLost();
  void UpdateLanded();
  void StartNextTry(float newLineAlpha);
  void UpdateWobble();
  void PlaceTheFloat();
  void LoseTheFish();
  void LandTheFish();
  void FlyTheFish(int number);
  Voro::Vector2 FloatOffset() const;
  static bool IsLeftButtonDown();

  CDrawableObject* floatObject = nullptr;
  CDrawableObject* rod = nullptr;
  std::unique_ptr<MeshAnimation> floatMotion;
  State state = Waiting;
  float biteTimer = 0;
  float nibbleTimer = 0;
  float bend = kMinBend;
  Voro::Vector2 restPoint{830, 290};
  Voro::Vector2 pullPoint{750, 455};
  Voro::Vector2 floatPoint = restPoint;
  float strain = 0;
  float lineAlpha = 1;
  float lostFade = 0;
  float landedFade = 0;
  float dip = 0;
  int fishCaught = 0;
  bool strainHelpShown = false;
  bool limitHelpShown = false;
  int clicks = 0;
  float reelTime = 0;
  int reelSound = -1;
  float reelVolume = 1;
  float wobblePhase = 0;
  float wobbleAmplitude = 0;
  CDrawableObject* fishFlight = nullptr;
};
