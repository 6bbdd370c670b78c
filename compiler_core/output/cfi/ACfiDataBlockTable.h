// The open data blocks of the call-frame data builder, by name. How many are open decides
// whether a directive must name its block: with fewer than two the current block serves.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "compiler_core/output/cfi/CfiDirectiveReport.h"

class ACfiDataBlock;

class ACfiDataBlockTable {
 public:
  // The open block of that name, or null.
  ACfiDataBlock* Find(const std::string& name) const;
  // The builder has checked that no block of the name is open; if one is, the run stops.
  void Open(const std::string& name, ACfiDataBlock* block);
  // Reports "Closing a non-existing block" and answers false when none of the name is open.
  bool Close(CfiDirectiveReport& report, const std::string& name);

  std::int32_t OpenCount() const { return std::int32_t(blocks_.size()); }

  ACfiDataBlock* current = nullptr;   // opened last, until a block closes
  ACfiDataBlock* selected = nullptr;  // chosen for the directive being handled

 private:
  std::map<std::string, ACfiDataBlock*> blocks_;
};
