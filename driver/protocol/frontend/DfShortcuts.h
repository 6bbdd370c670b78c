// Keyboard shortcuts as text ("Ctrl+Shift+F5"), with the key names of the
// current keyboard layout.
#pragma once

#include <string>

// Modifier bits of an accelerator entry.
constexpr unsigned kShortcutShift = 0x04;
constexpr unsigned kShortcutControl = 0x08;
constexpr unsigned kShortcutAlt = 0x10;

std::string GetKeyName(unsigned virtualKey);
// The pressed modifiers' names, each followed by "+" (Control, Shift, Alt), then the key's.
std::string GetShortcutText(unsigned modifiers, unsigned virtualKey);
