// The text commands of the stand-in library: "icdbreak" (the debug module of a SWIM
// connection), "trace", "cover_profile", "profile" and "cover" (the emulator's recorder
// and profiling unit) and "mcuoption" (the option bytes, on every connection).
#pragma once

#include "platform/vendordebug/VdTarget.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vendordebug {

struct VdCommandResult {
  bool ok = true;
  std::string error;
  std::vector<std::string> lines;
  // Rows of "trace display" that end in the text of an address: line index and address.
  std::vector<std::pair<std::size_t, uint32_t>> addressRows;
};

// Runs one command line on the target, taking the target's lock for its length.
VdCommandResult RunCommand(VdTarget& target, const std::string& text);

}  // namespace vendordebug
