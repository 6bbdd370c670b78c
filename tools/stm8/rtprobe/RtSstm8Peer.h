// The peer compiler's op() run on the peer's own simulator (sstm8) over a list of inputs:
// the peer's second column in the integer and float benchmarks, beside its runs on our core.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// `source` declares a, b (when `hasSecond`) and r and defines op(); each input's bit patterns
// are stored into a and b as the unsigned C type `patternType` of their width before a call.
// Answers op()'s mean cycles from its first instruction to its return; throws
// std::runtime_error when sdcc or sstm8 fails.
uint64_t RtSstm8MeanCycles(const std::string& source, const std::vector<std::pair<uint32_t, uint32_t>>& inputs,
                           bool hasSecond, const std::string& patternType, const std::filesystem::path& folder);
