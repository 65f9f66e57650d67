// The light puzzle: a beam runs from mirror to mirror, and each of the first seven mirrors
// turns between "left" and "right", each sending the beam on to another mirror. With every
// mirror "left" the beam passes all eight, the star shows and the level is passed.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

struct MirrorState {
  std::string direction;  // "left" or "right"
  int index;              // 1 to 8
  bool lit;               // the beam reaches it
  int leftNext, rightNext;  // where the beam goes from it, by its direction
  CDrawableObject* mirror;  // "mirror_<index>_left" of the level, or null
};

class CMirrorsBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeMirrors;
  static constexpr int kMirrorCount = 8;

  explicit CMirrorsBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  // The beam's graph, every mirror "left" and dark, without objects.
  static std::vector<MirrorState> BeamGraph();
  // Lights the mirrors the beam reaches from mirror 1, up to the first it reaches again.
  static void TraceBeam(std::vector<MirrorState>& mirrors);

  const std::vector<MirrorState>& Mirrors() const { return mirrors; }

 protected:
  void ReadLevel() override;
  // The mirrors still "right" turn silently, and the full beam and the star show.
  void AutoSolve() override;

 private:
  MirrorState* FindMirror(int index);
  void SetMirrorDirection(int index, const std::string& direction);
  // The mirror turns to the direction, its picture cross-fading to the new one.
  void TurnMirror(MirrorState& state, CDrawableObject* object, const std::string& direction);
  void HideLights(bool gradual);
  void Evaluate();
  void ShowLitLights();
  // Every light object of the board, "light_<i>_left" for 1 to 8 and "_right" for 1 to 7.
  std::vector<CDrawableObject*> LightObjects();

  std::vector<MirrorState> mirrors;
};
