// Key names through the layout's scan codes.
#include "driver/protocol/frontend/DfShortcuts.h"

#include "platform/win32/Win32Keyboard.h"

namespace {

constexpr unsigned kVkCancel = 0x03;
constexpr unsigned kVkClear = 0x0C;
constexpr unsigned kVkShift = 0x10;
constexpr unsigned kVkControl = 0x11;
constexpr unsigned kVkMenu = 0x12;
constexpr unsigned kVkPause = 0x13;
constexpr unsigned kVkDecimal = 0x6E;
constexpr unsigned kVkDivide = 0x6F;
constexpr unsigned kVkNumLock = 0x90;
constexpr unsigned kExtendedKey = 0x100;

// Keys that share their scan code with a keypad key are told apart by the extended bit.
bool IsExtended(unsigned key) {
  return (key >= 0x21 && key <= 0x2F) || (key >= 0x5B && key <= 0x5D) || key == kVkDivide || key == kVkNumLock;
}

}  // namespace

std::string GetKeyName(unsigned virtualKey) {
  if (virtualKey == kVkDecimal) return "Num .";
  if (virtualKey == kVkClear) return "Clear";
  unsigned scan = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
  // The layout maps neither key to the scan code its name is kept under.
  if (virtualKey == kVkCancel) scan = 0x146;
  if (virtualKey == kVkPause) scan = 0x45;
  if (IsExtended(virtualKey)) scan |= kExtendedKey;
  char name[80];
  GetKeyNameTextA(static_cast<LONG>(scan << 16), name, sizeof name);
  std::string text = name;
  if (virtualKey == kVkCancel && text.empty()) return "Break";
  return text;
}

std::string GetShortcutText(unsigned modifiers, unsigned virtualKey) {
  std::string text;
  if (modifiers & kShortcutControl) text += GetKeyName(kVkControl) + "+";
  if (modifiers & kShortcutShift) text += GetKeyName(kVkShift) + "+";
  if (modifiers & kShortcutAlt) text += GetKeyName(kVkMenu) + "+";
  return text + GetKeyName(virtualKey);
}
