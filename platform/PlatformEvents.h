// SDL's input and window events turned into the messages a Windows window receives, in
// the order Windows would deliver them: a key press is WM_KEYDOWN (WM_SYSKEYDOWN with Alt
// held, and for F10) followed by the WM_CHAR that keyboard translation makes for control
// keys; typed text is one WM_CHAR per UTF-16 unit; a second click within the double-click
// time and radius is a WM_xBUTTONDBLCLK in place of the down message; focus changes are
// WM_ACTIVATE, the close button WM_CLOSE and the pointer leaving WM_NCMOUSEMOVE.
// Alt+Enter and F10 are the window's accelerators and reach it as no message at all.
#pragma once

#include "platform/PlatformMessages.h"

#include <vector>

union SDL_Event;

namespace platform {

// Windows' double-click rule, handed to SDL when video starts.
constexpr int kDoubleClickMilliseconds = 500;
constexpr int kDoubleClickRadius = 4;

// The virtual key of an SDL key code (both shift keys give VK_SHIFT, both control keys
// VK_CONTROL, both Alt keys VK_MENU); 0 for keys without one.
int virtualKeyFromKeycode(int keycode);

// Appends the messages one event stands for, addressed to window.
void translateEvent(const SDL_Event& event, HWND window, std::vector<Message>& out);

}  // namespace platform
