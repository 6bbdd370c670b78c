// The text commands of the stand-in library: "icdbreak" (the debug module of a SWIM
// connection), "trace", "cover_profile", "profile" and "cover" (the emulator's recorder
// and profiling unit) and "mcuoption" (the option bytes, on every connection).
#pragma once

#include "platform/vendordebug/VdTarget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vendordebug {

struct VdCommandResult {
  bool ok = true;
  std::string error;
  std::vector<std::string> lines;
  // Where a row of "trace display" takes the text of its address.
  struct AddressRow {
    std::size_t line;
    std::size_t offset;
    uint32_t address;
  };
  std::vector<AddressRow> addressRows;
};

// Runs one command line on the target, taking the target's lock for its length.
VdCommandResult RunCommand(VdTarget& target, const std::string& text);

}  // namespace vendordebug
