// Talk animations and scripted sequences several rows share. Each is an effect: it works on
// named objects of the board on screen (Penelope's on the board the step runs on) and
// leaves alone what the board does not have. A talk animation plays once and gives the
// object its own animation back; it does not restart while it plays.
#pragma once

#include <string>

#include "game/quest/Effects.h"

namespace Quest {

Effect HopliteTalk();
Effect AgamemnonTalk();
// The water god speaks that many passes.
Effect GodSpeak(int passes);
Effect CarpenterFaceTurn();
Effect CircFaceTalk();
Effect DogGrowl();
Effect ShowHidingPlaceDoorsOpened();
Effect OpenHidingPlaceDoors();
Effect StartHorseBuilding();
// One of the carpenter's tools laid on the building yard; the fifth builds the horse.
Effect PlaceToolOnYard(const std::string& tool);
Effect PlaceAxOnYard();
Effect PlaceSawOnYard();
Effect PlacePlaneOnYard();
Effect PlaceHammerOnYard();
Effect TurnPenelopeToPlayer();
Effect PenelopeTalk(bool crying);

// A hidden-object use zone used up: its two objects give way, for good, to the completed one.
Effects UseZoneCompletion(const std::string& first, const std::string& second,
                          const std::string& completed);
// The object's completed form shows where the object stood and counts as found.
Effect CompletedObjectFound(const std::string& object);

// The same routines under the names the puzzle boards and level entries know them by.
inline Effect PlayHopliteTalk() { return HopliteTalk(); }
inline Effect PlayAgamemnonTalk() { return AgamemnonTalk(); }
inline Effect PlayWaterGodTalk(int passes) { return GodSpeak(passes); }
inline Effect PlayCarpenterTalk() { return CarpenterFaceTurn(); }
inline Effect PlayCirceTalk() { return CircFaceTalk(); }
inline Effect ShowGrowlingDog() { return DogGrowl(); }
inline Effect SetHidingPlaceDoorsOpened() { return ShowHidingPlaceDoorsOpened(); }
inline Effect TurnPenelopeToFront() { return TurnPenelopeToPlayer(); }
inline Effect PlayPenelopeTalk(bool crying) { return PenelopeTalk(crying); }

// The flag the yard tools and the nails count up.
extern const char* const kToolsOnRightPlace;

}  // namespace Quest
