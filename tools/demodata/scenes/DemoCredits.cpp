/*
 * Supplies the credit lines as wide-string texts with ids 5900 to 5909, the half-open range {5900,
 * 5910} that kDemoCredits declares.
 */
#include "tools/demodata/scenes/DemoCredits.h"

namespace tools {

std::vector<std::pair<int, const wchar_t*>> DemoCreditsTexts() {
  return {{5900, L"Tavorund"},
          {5901, L"The voyage home of Kelvora's Ithaca"},
          {5902, L"Story, scenes and puzzles"},
          {5903, L"the Tavorund developers"},
          {5904, L"Pictures, sounds and fonts"},
          {5905, L"drawn and tuned by code"},
          {5906, L"Lettering"},
          {5907, L"Liberation Sans"},
          {5908, L"Thank you for playing!"},
          {5909, L"Click to return to the main menu"}};
}

}  // namespace tools
