/*
 * Assembles the game-wide text table: the fixed menu and dialog texts first, then each scene's,
 * the board frame's and the credits', then each episode's, concatenated in that order with no
 * deduplication. The entries of kTexts point at string literals and a static array.
 */
#include "tools/demodata/DemoTexts.h"

#include "game/shell/SharedNames.h"
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/scenes/DemoCloseUp.h"
#include "tools/demodata/scenes/DemoCredits.h"
#include "tools/demodata/scenes/DemoCutScene.h"
#include "tools/demodata/scenes/DemoHiddenObjectScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"
#include "tools/demodata/story/DemoEpisodes.h"
#include "tools/demodata/story/DemoStoryKit.h"

#include <iterator>

namespace tools {

namespace {

// The characters a player name may use: the letters and digits of Latin-1, which every
// generated font draws, a space, "_" and "-". The proposed name (10) keeps to them.
const wchar_t kNameCharacters[] =
    L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _-"
    L"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE"
    L"\u00CF\u00D0\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8\u00D9\u00DA\u00DB\u00DC\u00DD\u00DE"
    L"\u00DF\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED"
    L"\u00EE\u00EF\u00F0\u00F1\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8\u00F9\u00FA\u00FB\u00FC\u00FD"
    L"\u00FE\u00FF";

// The ids are not contiguous. 31, 32 and 35 come from DemoBoardFrameTexts, and 18, 25 and 34 are
// separate ids that all read "OK".
const std::pair<int, const wchar_t*> kTexts[] = {
    {-1, L"Tavorund"},
    {-2, kNameCharacters},
    {1, L"Play"},
    {2, L"Quit"},
    {3, L"Change player"},
    {4, L"Options"},
    {10, L"Wanderer"},
    {11, L"Welcome, traveller! What is your name?"},
    {12, L"That name is already taken. Please choose another one."},
    {13, L"Do you really want to delete the player "},
    {14, L"Game cursor"},
    {15, L"Music"},
    {16, L"Sounds"},
    {17, L"Full screen"},
    {18, L"OK"},
    {19, L"Main menu"},
    {20, L"New"},
    {21, L"Delete"},
    {23, L"Yes"},
    {24, L"No"},
    {25, L"OK"},
    {26, L"Cancel"},
    {27, L"Select"},
    {30, L"Menu"},
    {34, L"OK"},
    {36, L"Casual\\nHints come back quickly and hasty clicks cost nothing."},
    {37, L"Advanced\\nHints come back slowly and hasty clicking is punished."},
    {38, L"How would you like to play?"},
    {kTakesItemsText, kTakesItemsWords},
    {SharedNames::PenaltyHelpText,
     L"Easy now! Clicking everywhere at once will not find anything: the cursor rests for a moment. "
     L"Look first, then click."},
};

}  // namespace

std::vector<std::pair<int, const wchar_t*>> DemoGameTexts() {
  using Texts = std::vector<std::pair<int, const wchar_t*>>;
  // Copies the fixed table so the parts can be appended to it.
  Texts texts(std::begin(kTexts), std::end(kTexts));
  for (const Texts& part : {DemoCutSceneTexts(), DemoWalkSceneTexts(), DemoHiddenObjectSceneTexts(),
                            DemoCloseUpTexts(), DemoBoardFrameTexts(), DemoCreditsTexts()})
    texts.insert(texts.end(), part.begin(), part.end());
  // Calls DemoEpisodes itself, independent of the parts list that WriteDemoData builds and extends
  // with the load screen.
  for (const DemoEpisode& episode : DemoEpisodes()) texts.insert(texts.end(), episode.texts.begin(), episode.texts.end());
  return texts;
}

}  // namespace tools
