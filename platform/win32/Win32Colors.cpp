// The system colours of the stand-in's theme, and the keys held down.
#include "platform/win32/Win32Windows.h"

#include <map>

namespace {

std::map<int, COLORREF>& Colours() {
  // These are only the starting colours: SetSysColor overwrites or adds entries, and the change
  // lasts until the process ends.
  static std::map<int, COLORREF> colours{
      {COLOR_WINDOW, RGB(255, 255, 255)}, {COLOR_WINDOWTEXT, RGB(0, 0, 0)}, {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
      {COLOR_BTNFACE, RGB(240, 240, 240)}, {COLOR_GRAYTEXT, RGB(109, 109, 109)},
      {COLOR_3DDKSHADOW, RGB(105, 105, 105)}, {COLOR_3DLIGHT, RGB(227, 227, 227)}};
  return colours;
}

}  // namespace

COLORREF GetSysColor(int index) {
  auto found = Colours().find(index);
  // An index without an entry answers 0, the same value as black, so the result alone does not
  // show whether the colour is known.
  return found == Colours().end() ? 0 : found->second;
}

namespace platform::win32 {
void SetSysColor(int index, COLORREF colour) { Colours()[index] = colour; }
}  // namespace platform::win32

namespace {

std::map<int, bool>& KeysDown() {
  static std::map<int, bool> keys;
  return keys;
}

}  // namespace

// A held key sets the top bit, which makes the short negative; the low toggle bit is never set. A
// key not seen before is inserted as up.
short GetKeyState(int virtualKey) { return KeysDown()[virtualKey] ? static_cast<short>(0x8000) : 0; }

namespace platform::win32 {
void SetKeyDown(int virtualKey, bool down) { KeysDown()[virtualKey] = down; }
}  // namespace platform::win32
