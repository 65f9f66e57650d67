// The level-passing hints: one record per step of an episode's story, read from
// "data/hints_ep1.xml" to "data/hints_ep7.xml" in the order the steps are meant to be
// done. The shell keeps the current player's hints in HintList; the quest logic erases a
// hint when its step is done; the hint controller shows the first one still enabled.
#pragma once

#include <memory>
#include <string>
#include <vector>

class XmlNode;

enum HintType { HintTypeMove = 0, HintTypeUse = 1, HintTypeTake = 2 };

class CPassLevelBaseHint {
 public:
  virtual ~CPassLevelBaseHint() = default;

  std::string level;  // `level_xml`, compared with PathsEqual
  std::string name = "not_inited";
  int type = HintTypeMove;
  bool enabled = true;  // a missing `enabled` counts as enabled

 protected:
  explicit CPassLevelBaseHint(int hintType) : type(hintType) {}
  // Reads `level_xml`, `name` and `enabled`.
  CPassLevelBaseHint(int hintType, const XmlNode& node);
  CPassLevelBaseHint(const CPassLevelBaseHint&) = default;
  CPassLevelBaseHint& operator=(const CPassLevelBaseHint&) = default;
};

// Go to, or click, a zone.
class CPassLevelMoveHint : public CPassLevelBaseHint {
 public:
  CPassLevelMoveHint() : CPassLevelBaseHint(HintTypeMove) {}
  explicit CPassLevelMoveHint(const XmlNode& node);
  CPassLevelMoveHint(const CPassLevelMoveHint&) = default;
  CPassLevelMoveHint& operator=(const CPassLevelMoveHint&) = default;

  std::string zoneName;  // `transfert_zone_name`
};

// Use an inventory item on a zone.
class CPassLevelUseHint : public CPassLevelBaseHint {
 public:
  CPassLevelUseHint() : CPassLevelBaseHint(HintTypeUse) {}
  explicit CPassLevelUseHint(const XmlNode& node);
  CPassLevelUseHint(const CPassLevelUseHint&) = default;
  CPassLevelUseHint& operator=(const CPassLevelUseHint&) = default;

  std::vector<std::string> itemNames;  // `item_name`: any one of them will do
  // The item shown: the only listed one, else empty until the controller picks the first
  // listed item the player holds.
  std::string itemName;
  std::string zoneName;  // `transfert_zone_name`
};

// Take, or find, an object.
class CPassLevelTakeHint : public CPassLevelBaseHint {
 public:
  CPassLevelTakeHint() : CPassLevelBaseHint(HintTypeTake) {}
  explicit CPassLevelTakeHint(const XmlNode& node);
  CPassLevelTakeHint(const CPassLevelTakeHint&) = default;
  CPassLevelTakeHint& operator=(const CPassLevelTakeHint&) = default;

  std::vector<std::string> objectNames;  // `object_name`
  int onLevelOnlyText = -1;              // `on_level_only_text`, a game text id; -1 none
  std::string objectOverName;            // `object_over_name`: a cover that blinks instead
};

// A new record of the element's kind ("use", "take", "move"); null for any other element.
std::unique_ptr<CPassLevelBaseHint> MakePassLevelHint(const XmlNode& node);

// The current player's hints, in file order of the episodes' files.
extern std::vector<std::unique_ptr<CPassLevelBaseHint>> HintList;

// Removes the first hint of that name from HintList; nothing when there is none.
void RemoveHintFromList(const std::string& name);
