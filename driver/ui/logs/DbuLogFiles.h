// The text files the log keepers save: asked for with the save dialog, written with the
// "\r\n" line ends of the drivers' home platform.
#pragma once

#include <cstdint>
#include <string>

// Every "\n" of the text goes out as "\r\n"; false when the file could not be written.
bool WriteLogFile(const std::string& path, const std::string& text);
// WriteLogFile, with the "can't open log file" warning when it fails.
bool WriteLogFileOrWarn(const std::string& path, const std::string& text);
// The save dialog with the caption string and the proposed name; false when cancelled.
bool AskLogFile(unsigned caption, const char* proposed, std::string& path);
// A record's time column: the time text (unaligned) or the cycle count.
std::string LogTimeText(uint64_t cycles, bool asTime);
