/*
 * Feeds hand-built SDL events through platform::translateEvent and checks the Windows-style
 * messages it appends. Keys become key-down or key-up messages carrying a virtual key, followed by
 * a control character where one applies. Text input becomes one WM_CHAR per UTF-16 unit. Buttons,
 * the wheel, window events and quit become mouse, activation and close messages. Each helper
 * zeroes an SDL_Event and fills only the fields its case needs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/PlatformEvents.h"

namespace {

using platform::Message;

// Collects the messages for one event into a fresh vector, passing nullptr as the second argument.
std::vector<Message> translate(const SDL_Event& event) {
  std::vector<Message> out;
  platform::translateEvent(event, nullptr, out);
  return out;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod, SDL_Scancode scancode = SDL_SCANCODE_C,
              Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer holds; because the event was zeroed, the text
  // always ends in a NUL.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

TEST(PlatformEvents, CtrlLetterGivesTheKeyThenItsControlCharacter) {
  // C is the third letter, so Ctrl+C gives control character 3 after the key-down.
  auto out = translate(key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].message, WM_KEYDOWN);
  EXPECT_EQ(out[0].wParam, WPARAM('C'));
  // The scancode sits in bits 16 to 23 of lParam.
  EXPECT_EQ((out[0].lParam >> 16) & 0xFF, SDL_SCANCODE_C);
  EXPECT_EQ(out[1].message, WM_CHAR);
  EXPECT_EQ(out[1].wParam, 3u);
}

// Right-hand modifiers fold into the generic VK_SHIFT and VK_CONTROL. Ctrl with a letter adds that
// letter's place in the alphabet, so Z gives 26. A plain letter gives only the key-down, because
// characters arrive through text events. Alt turns key messages into system ones. Alt+Enter, F10
// down, F10 up and keys with no virtual key produce nothing. F11 and keypad 7 give the Windows
// codes 122 and 103.
TEST(PlatformEvents, KeyTranslationTable) {
  // In the text rows, a lone byte that starts no valid sequence gives U+FFFD and decoding resumes
  // at the next byte. A character above U+FFFF gives two WM_CHAR messages, high surrogate first.
  struct Case {
    const char* name;
    SDL_Event event;
    std::vector<std::pair<UINT, WPARAM>> expected;
  } cases[] = {
      {"right shift is VK_SHIFT",
       key(SDL_KEYDOWN, SDLK_RSHIFT, KMOD_RSHIFT),
       {{WM_KEYDOWN, VK_SHIFT}}},
      {"right control is VK_CONTROL", key(SDL_KEYUP, SDLK_RCTRL, 0), {{WM_KEYUP, VK_CONTROL}}},
      {"backspace", key(SDL_KEYDOWN, SDLK_BACKSPACE, 0), {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}}},
      {"tab", key(SDL_KEYDOWN, SDLK_TAB, 0), {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, 9}}},
      {"return", key(SDL_KEYDOWN, SDLK_RETURN, 0), {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}}},
      {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE, 0), {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 27}}},
      {"ctrl+z", key(SDL_KEYDOWN, SDLK_z, KMOD_RCTRL), {{WM_KEYDOWN, 'Z'}, {WM_CHAR, 26}}},
      {"plain letter has no control character", key(SDL_KEYDOWN, SDLK_a, 0), {{WM_KEYDOWN, 'A'}}},
      {"alt+key is a system key", key(SDL_KEYDOWN, SDLK_x, KMOD_LALT), {{WM_SYSKEYDOWN, 'X'}}},
      {"alt release is a system key", key(SDL_KEYUP, SDLK_x, KMOD_LALT), {{WM_SYSKEYUP, 'X'}}},
      {"alt+enter is swallowed", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), {}},
      {"f10 is swallowed", key(SDL_KEYDOWN, SDLK_F10, 0), {}},
      {"f10 release is swallowed", key(SDL_KEYUP, SDLK_F10, 0), {}},
      {"f11 passes", key(SDL_KEYDOWN, SDLK_F11, 0), {{WM_KEYDOWN, 122}}},
      {"keypad 7", key(SDL_KEYDOWN, SDLK_KP_7, 0), {{WM_KEYDOWN, 103}}},
      {"key without a virtual key", key(SDL_KEYDOWN, SDLK_VOLUMEUP, 0), {}},
      {"e acute", text("\xC3\xA9"), {{WM_CHAR, 0xE9}}},
      {"two characters", text("ab"), {{WM_CHAR, 'a'}, {WM_CHAR, 'b'}}},
      {"above U+FFFF gives a surrogate pair",
       text("\xF0\x9F\x98\x80"),
       {{WM_CHAR, 0xD83D}, {WM_CHAR, 0xDE00}}},
      {"malformed byte gives U+FFFD", text("\xE9x"), {{WM_CHAR, 0xFFFD}, {WM_CHAR, 'x'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto out = translate(c.event);
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].message, c.expected[i].first);
      EXPECT_EQ(out[i].wParam, c.expected[i].second);
    }
  }
}

TEST(PlatformEvents, AutoRepeatSetsBit30) {
  // Bit 30 of lParam marks an auto-repeated key-down; it is set only when SDL's repeat field is
  // nonzero.
  auto out = translate(key(SDL_KEYDOWN, SDLK_a, 0, SDL_SCANCODE_A, 1));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].lParam & kKeyRepeatBit, 0);
  EXPECT_EQ(translate(key(SDL_KEYDOWN, SDLK_a, 0))[0].lParam & kKeyRepeatBit, 0);
}

SDL_Event button(Uint32 type, Uint8 which, Uint8 clicks, int x, int y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = which;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

TEST(PlatformEvents, SecondClickIsADoubleClickInWindowsOrder) {
  std::vector<UINT> messages;
  // A click count of 2 turns a press into the double-click message even with no earlier single
  // click, as the right button shows. The release stays a plain up, and a count of 3 gives a plain
  // down again.
  for (const SDL_Event& e : {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 6),
                             button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 5, 6),
                             button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 5, 6),
                             button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 5, 6),
                             button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 5, 6),
                             button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 5, 6)})
    for (const Message& m : translate(e)) messages.push_back(m.message);
  EXPECT_EQ(messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                         WM_LBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN}));
  // x goes in the low word and y in the high word, each read back as a signed 16-bit value, so -3
  // survives.
  auto out = translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, -3, 700));
  EXPECT_EQ(int16_t(loWord(uintptr_t(out[0].lParam))), -3);
  EXPECT_EQ(int16_t(hiWord(uintptr_t(out[0].lParam))), 700);
}

TEST(PlatformEvents, WheelNotchIs120InTheHighWord) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  // One notch is 120: y = 1 gives 120 and y = -2 gives -240, while the flipped direction negates
  // -240 to 240.
  event.wheel.y = 1;
  EXPECT_EQ(int16_t(hiWord(translate(event)[0].wParam)), 120);
  event.wheel.y = -2;
  EXPECT_EQ(int16_t(hiWord(translate(event)[0].wParam)), -240);
  event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(int16_t(hiWord(translate(event)[0].wParam)), 240);
}

TEST(PlatformEvents, WindowEventsBecomeActivationCloseAndLeave) {
  struct Case {
    Uint8 event;
    UINT message;
    WPARAM wParam;
  } cases[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATE, WA_ACTIVE},
               {SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATE, WA_INACTIVE},
               {SDL_WINDOWEVENT_CLOSE, WM_CLOSE, 0},
               {SDL_WINDOWEVENT_LEAVE, WM_NCMOUSEMOVE, 0}};
  for (const Case& c : cases) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = c.event;
    auto out = translate(event);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, c.message);
    EXPECT_EQ(out[0].wParam, c.wParam);
  }
}

// The application-wide quit becomes the same WM_CLOSE that a closed window gives.
TEST(PlatformEvents, TheProgramsQuitBecomesACloseRequest) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  auto out = translate(event);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].message, WM_CLOSE);
}

}  // namespace
