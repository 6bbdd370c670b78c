// Scan codes (set 1) and key names of a US keyboard.
#include "platform/win32/Win32Keyboard.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// One row can serve two physical keys that share a scan code and differ only in the extended flag.
struct Key {
  UINT vk;
  UINT scan;
  std::string_view name;
  std::string_view extendedName;  // empty: the extended key has no name of its own
};

// Scan 0x47, for example, is "Num 7" plain and "Home" extended. An empty first name, as for the
// Windows keys, means that only the extended key is named.
constexpr Key kKeys[] = {
    {0x08, 0x0E, "Backspace", ""}, {0x09, 0x0F, "Tab", ""},
    {0x0D, 0x1C, "Enter", "Num Enter"}, {0x10, 0x2A, "Shift", ""},
    {0x11, 0x1D, "Ctrl", "Right Ctrl"}, {0x12, 0x38, "Alt", "Right Alt"},
    {0x14, 0x3A, "Caps Lock", ""}, {0x1B, 0x01, "Esc", ""},
    {0x20, 0x39, "Space", ""}, {0x21, 0x49, "Num 9", "Page Up"},
    {0x22, 0x51, "Num 3", "Page Down"}, {0x23, 0x4F, "Num 1", "End"},
    {0x24, 0x47, "Num 7", "Home"}, {0x25, 0x4B, "Num 4", "Left"},
    {0x26, 0x48, "Num 8", "Up"}, {0x27, 0x4D, "Num 6", "Right"},
    {0x28, 0x50, "Num 2", "Down"}, {0x2D, 0x52, "Num 0", "Insert"},
    {0x2E, 0x53, "Num Del", "Delete"}, {0x30, 0x0B, "0", ""},
    {0x31, 0x02, "1", ""}, {0x32, 0x03, "2", ""}, {0x33, 0x04, "3", ""}, {0x34, 0x05, "4", ""},
    {0x35, 0x06, "5", ""}, {0x36, 0x07, "6", ""}, {0x37, 0x08, "7", ""}, {0x38, 0x09, "8", ""},
    {0x39, 0x0A, "9", ""}, {0x41, 0x1E, "A", ""}, {0x42, 0x30, "B", ""}, {0x43, 0x2E, "C", ""},
    {0x44, 0x20, "D", ""}, {0x45, 0x12, "E", ""}, {0x46, 0x21, "F", ""}, {0x47, 0x22, "G", ""},
    {0x48, 0x23, "H", ""}, {0x49, 0x17, "I", ""}, {0x4A, 0x24, "J", ""}, {0x4B, 0x25, "K", ""},
    {0x4C, 0x26, "L", ""}, {0x4D, 0x32, "M", ""}, {0x4E, 0x31, "N", ""}, {0x4F, 0x18, "O", ""},
    {0x50, 0x19, "P", ""}, {0x51, 0x10, "Q", ""}, {0x52, 0x13, "R", ""}, {0x53, 0x1F, "S", ""},
    {0x54, 0x14, "T", ""}, {0x55, 0x16, "U", ""}, {0x56, 0x2F, "V", ""}, {0x57, 0x11, "W", ""},
    {0x58, 0x2D, "X", ""}, {0x59, 0x15, "Y", ""}, {0x5A, 0x2C, "Z", ""},
    {0x5B, 0x5B, "", "Left Windows"}, {0x5C, 0x5C, "", "Right Windows"}, {0x5D, 0x5D, "", "Application"},
    {0x6A, 0x37, "Num *", "Prnt Scrn"}, {0x6B, 0x4E, "Num +", ""}, {0x6D, 0x4A, "Num -", ""},
    {0x6F, 0x35, "/", "Num /"}, {0x70, 0x3B, "F1", ""}, {0x71, 0x3C, "F2", ""},
    {0x72, 0x3D, "F3", ""}, {0x73, 0x3E, "F4", ""}, {0x74, 0x3F, "F5", ""},
    {0x75, 0x40, "F6", ""}, {0x76, 0x41, "F7", ""}, {0x77, 0x42, "F8", ""},
    {0x78, 0x43, "F9", ""}, {0x79, 0x44, "F10", ""}, {0x7A, 0x57, "F11", ""},
    {0x7B, 0x58, "F12", ""}, {0x90, 0x45, "Pause", "Num Lock"}, {0x91, 0x46, "Scroll Lock", "Break"},
    {0xBA, 0x27, ";", ""}, {0xBB, 0x0D, "=", ""}, {0xBC, 0x33, ",", ""}, {0xBD, 0x0C, "-", ""},
    {0xBE, 0x34, ".", ""}, {0xC0, 0x29, "`", ""}, {0xDB, 0x1A, "[", ""}, {0xDC, 0x2B, "\\", ""},
    {0xDD, 0x1B, "]", ""}, {0xDE, 0x28, "'", ""},
};

// Keys that share a scan code with an earlier row map to it but are named by it.
constexpr Key kKeypad[] = {
    {0x60, 0x52, "", ""}, {0x61, 0x4F, "", ""}, {0x62, 0x50, "", ""}, {0x63, 0x51, "", ""},
    {0x64, 0x4B, "", ""}, {0x65, 0x4C, "Num 5", ""}, {0x66, 0x4D, "", ""}, {0x67, 0x47, "", ""},
    {0x68, 0x48, "", ""}, {0x69, 0x49, "", ""}, {0x6E, 0x53, "", ""},
};

}  // namespace

// Translates virtual keys to scan codes only; other map types answer 0. The result carries no
// extended flag: 0x24 and 0x67 both give 0x47, so a caller who wants "Home" must set that flag
// itself.
UINT MapVirtualKeyA(UINT code, UINT mapType) {
  if (mapType != MAPVK_VK_TO_VSC) return 0;
  auto find = [code](const auto& keys) -> UINT {
    for (const Key& key : keys)
      if (key.vk == code) return key.scan;
    return 0;
  };
  UINT scan = find(kKeys);
  // No row has scan 0, so 0 safely means "not found". Key 0x65 is missing from the first table and
  // gets 0x4C from the second; a key in neither gives 0.
  return scan ? scan : find(kKeypad);
}

int GetKeyNameTextA(LONG lParam, LPSTR buffer, int size) {
  // With size 0, the size - 1 below would turn into a huge unsigned limit, so such calls leave
  // here with the buffer untouched.
  if (!buffer || size <= 0) return 0;
  // Bits 16 to 23 hold the scan code and bit 24 the extended flag, as in a keyboard message:
  // 0x01470000 gives "Home", 0x00470000 "Num 7".
  UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
  bool extended = (static_cast<UINT>(lParam) >> 24) & 1;
  std::string_view name;
  // A row counts only if it has the kind of name asked for, so an extended Tab (0x010F0000)
  // matches nothing and ends as an empty name.
  for (const Key& key : kKeys)
    if (key.scan == scan && (extended ? !key.extendedName.empty() : !key.name.empty())) {
      name = extended ? key.extendedName : key.name;
      break;
    }
  // Of the keypad rows only 0x4C has a name, so this step serves "Num 5" alone.
  if (name.empty())
    for (const Key& key : kKeypad)
      if (key.scan == scan && !extended && !key.name.empty()) name = key.name;
  // One byte is reserved for the terminator: "Home" with size 4 is cut to "Hom" and answers 3.
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  // An unset string_view has a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (n) std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
