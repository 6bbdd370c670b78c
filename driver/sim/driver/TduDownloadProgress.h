// The one progress bar of an application download: opened when the download begins,
// moved by every downloaded block, closed at the end or when the load fails.
#pragma once

#include <cstdint>
#include <string>

// Makes a new bar from 0 to 100 percent titled `title` with string `messageId` as its text.
void ProgressOpen(const std::string& title, unsigned messageId);
// Shows done * 100 / total percent; a total of 0 shows 0 percent.
void ProgressSet(int64_t done, int64_t total);
// Shows 100 percent and closes the bar; nothing when none is shown.
void ProgressClose();
// Whether a bar is shown, and its last percentage.
bool ProgressShown();
int64_t ProgressPercent();
