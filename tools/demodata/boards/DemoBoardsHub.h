// The boards hall: a walk scene reached from the courtyard, with a labelled zone leading
// to each generated puzzle board and one back to the courtyard. Its zones follow
// DemoBoards(), so a board joins the hall by joining that list.
#pragma once

#include "tools/demodata/boards/DemoBoardKit.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

// The zone by which the courtyard leads here.
inline const std::string kDemoBoardsHubZone = "to_demo_boards";

std::vector<DemoPicture> DemoBoardsHubPictures(const std::vector<DemoBoard>& boards);
std::vector<std::pair<std::string, std::string>> DemoBoardsHubFiles(const std::vector<DemoBoard>& boards);
std::vector<std::pair<int, const wchar_t*>> DemoBoardsHubTexts(const std::vector<DemoBoard>& boards);
DemoLevel DemoBoardsHubLevel(const std::vector<DemoBoard>& boards);

// The zone of a board in the hall: "to_" and its level's folder.
std::string DemoBoardZoneName(const DemoBoard& board);

}  // namespace tools
