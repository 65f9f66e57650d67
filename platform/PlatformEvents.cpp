/*
 * Converts each SDL event into the Windows window messages it stands for and appends them, in
 * delivery order, to a caller-owned list. translateEvent dispatches by event type to one helper
 * each for keys, text, buttons and window events, and handles motion, wheel and quit inline. Key
 * presses yield key messages plus only the control characters that SDL's text input omits, while
 * typed text arrives separately as WM_CHAR units. Nothing is stored between calls, so each event
 * is translated on its own.
 */
#include "platform/PlatformEvents.h"

#include "platform/TextConversion.h"

#include <SDL.h>

namespace platform {

namespace {

struct KeyPair {
  SDL_Keycode keycode;
  int virtualKey;
};

// Several SDL keys share one virtual key (left and right modifiers, both Enter keys), so a virtual
// key cannot be mapped back to a single SDL key.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU}, {SDLK_RALT, VK_MENU}, {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME}, {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN}, {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE}, {SDLK_LGUI, VK_LWIN}, {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS}, {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL}, {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2}, {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5}, {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7}, {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2}, {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5}, {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8}, {SDLK_KP_9, VK_NUMPAD0 + 9},
};

// The character Windows' keyboard translation makes for a key press that SDL's text
// input leaves out; 0 for none.
int controlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: break;
  }
  bool ctrlOnly = (key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT);
  // Ctrl+A..Ctrl+Z give 1..26, e.g. Ctrl+C gives 3; with Alt also held no character is made.
  if (ctrlOnly && key.sym >= SDLK_a && key.sym <= SDLK_z) return int(key.sym - SDLK_a) + 1;
  return 0;
}

// Alt+Enter and F10 belong to the window's accelerator table.
bool isAccelerator(const SDL_Keysym& key) {
  bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F10 || (enter && (key.mod & KMOD_ALT));
}

void translateKey(const SDL_KeyboardEvent& key, HWND window, std::vector<Message>& out) {
  // Accelerators are dropped before any message, so neither their press nor their release reaches
  // the window.
  if (isAccelerator(key.keysym)) return;
  int virtualKey = virtualKeyFromKeycode(key.keysym.sym);
  // An unmapped key sends no key message and no WM_CHAR, though its text can still come as
  // SDL_TEXTINPUT.
  if (virtualKey == 0) return;
  bool down = key.type == SDL_KEYDOWN;
  // Alt without Ctrl makes the SYS variants; Ctrl+Alt stays a plain key message.
  bool system = (key.keysym.mod & KMOD_ALT) && !(key.keysym.mod & KMOD_CTRL);
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1 in the low word and the scan code's low byte in bits 16 to 23.
  LPARAM lParam = 1 | (LPARAM(key.keysym.scancode & 0xFF) << 16);
  // The previous-state bit is set for auto-repeats and for every release.
  if (key.repeat || !down) lParam |= kKeyRepeatBit;
  out.push_back({window, message, WPARAM(virtualKey), lParam});
  // Printable characters come from SDL_TEXTINPUT, so only key-down control characters are added
  // here, with the key's lParam.
  if (!down || system) return;
  if (int character = controlCharacter(key.keysym))
    out.push_back({window, WM_CHAR, WPARAM(character), lParam});
}

void translateText(const SDL_TextInputEvent& text, HWND window, std::vector<Message>& out) {
  for (wchar_t character : utf8ToWide(text.text)) {
    // A character beyond the 16-bit range becomes two units and so two WM_CHAR messages; lParam 1
    // is a repeat count of one.
    const Utf16Units units = encodeUtf16(char32_t(character));
    for (int i = 0; i < units.count; ++i)
      out.push_back({window, WM_CHAR, WPARAM(units.unit[i]), 1});
  }
}

void translateButton(const SDL_MouseButtonEvent& button, HWND window,
                     std::vector<Message>& out) {
  UINT base;
  switch (button.button) {
    case SDL_BUTTON_LEFT: base = WM_LBUTTONDOWN; break;
    case SDL_BUTTON_RIGHT: base = WM_RBUTTONDOWN; break;
    case SDL_BUTTON_MIDDLE: base = WM_MBUTTONDOWN; break;
    default: return;
  }
  // Windows' order for a double click: down, up, double click, up.
  UINT offset = button.type == SDL_MOUSEBUTTONUP ? 1 : (button.clicks % 2 == 0 ? 2 : 0);
  // The offset picks from down, up, double click; for example, clicks 2 gives the double click, 3
  // a plain down again, and 4 another double click.
  out.push_back({window, base + offset, 0, makePointParam(button.x, button.y)});
}

void translateWindowEvent(const SDL_WindowEvent& event, HWND window,
                          std::vector<Message>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({window, WM_ACTIVATE, WA_ACTIVE, 0}); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({window, WM_ACTIVATE, WA_INACTIVE, 0}); break;
    case SDL_WINDOWEVENT_CLOSE: out.push_back({window, WM_CLOSE, 0, 0}); break;
    case SDL_WINDOWEVENT_LEAVE: out.push_back({window, WM_NCMOUSEMOVE, 0, 0}); break;
    default: break;
  }
}

}  // namespace

int virtualKeyFromKeycode(int keycode) {
  // Letters map to upper-case ASCII and digits to ASCII digits, e.g. SDLK_c gives 'C'; F1 to F12
  // are offsets from VK_F1.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VK_F1 + (keycode - SDLK_F1);
  for (const KeyPair& pair : kNamedKeys)
    if (pair.keycode == keycode) return pair.virtualKey;
  return 0;
}

void translateEvent(const SDL_Event& event, HWND window, std::vector<Message>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: translateKey(event.key, window, out); break;
    case SDL_TEXTINPUT: translateText(event.text, window, out); break;
    case SDL_MOUSEMOTION:
      out.push_back({window, WM_MOUSEMOVE, 0, makePointParam(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: translateButton(event.button, window, out); break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports reversed y, so it is negated back.
      int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                    : event.wheel.y;
      // Each notch is 120 in the signed high word; one notch down gives -120, stored as 65416.
      WPARAM high = WPARAM(uint16_t(int16_t(notches * 120))) << 16;
      out.push_back({window, WM_MOUSEWHEEL, high,
                     makePointParam(event.wheel.mouseX, event.wheel.mouseY)});
      break;
    }
    case SDL_WINDOWEVENT: translateWindowEvent(event.window, window, out); break;
    // The quit of the whole program (its last window closed): the window is asked to
    // close, so the game shuts down as from its close button and keeps what it would save.
    case SDL_QUIT: out.push_back({window, WM_CLOSE, 0, 0}); break;
    default: break;
  }
}

}  // namespace platform
