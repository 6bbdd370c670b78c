// Opening and closing data blocks.
#include "compiler_core/output/cfi/ACfiDataBlockTable.h"

#include "compiler_core/util/FatalGeneralError.h"

// Holds plain pointers and never deletes a block: Close only drops the entry, so the block
// outlives it and can still emit afterwards. Open stops the run on a duplicate name, while Close
// reports a missing one.
ACfiDataBlock* ACfiDataBlockTable::Find(const std::string& name) const {
  const auto it = blocks_.find(name);
  return it == blocks_.end() ? nullptr : it->second;
}

void ACfiDataBlockTable::Open(const std::string& name, ACfiDataBlock* block) {
  if (!blocks_.emplace(name, block).second) FatalGeneralError("Opening an already open block");
}

bool ACfiDataBlockTable::Close(CfiDirectiveReport& report, const std::string& name) {
  if (blocks_.erase(name) == 0) {
    report.Error("Closing a non-existing block");
    return false;
  }
  return true;
}
