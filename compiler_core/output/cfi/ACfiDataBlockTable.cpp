// Opening and closing data blocks.
#include "compiler_core/output/cfi/ACfiDataBlockTable.h"

#include "compiler_core/util/FatalGeneralError.h"

ACfiDataBlock* ACfiDataBlockTable::Find(const std::string& name) const {
  const auto it = blocks_.find(name);
  return it == blocks_.end() ? nullptr : it->second;
}

bool ACfiDataBlockTable::Open(CfiDirectiveReport&, const std::string& name, ACfiDataBlock* block) {
  if (!blocks_.emplace(name, block).second) FatalGeneralError("Opening an already open block");
  ++openCount_;
  return true;
}

bool ACfiDataBlockTable::Close(CfiDirectiveReport& report, const std::string& name) {
  if (blocks_.erase(name) == 0) {
    report.Error("Closing a non-existing block");
    return false;
  }
  --openCount_;
  return true;
}
