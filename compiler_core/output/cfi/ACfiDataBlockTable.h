// The open data blocks of the call-frame data builder, by name. How many are open decides
// whether a directive must name its block: with fewer than two the current block serves.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "compiler_core/output/cfi/CfiDirectiveReport.h"

class ACfiCommonBlockLookup;
class ACfiDataBlock;

class ACfiDataBlockTable {
 public:
  explicit ACfiDataBlockTable(const ACfiCommonBlockLookup* commonBlocks) : commonBlocks_(commonBlocks) {}

  // The open block of that name, or null.
  ACfiDataBlock* Find(const std::string& name) const;
  // The builder has checked that no block of the name is open; if one is, the run stops.
  bool Open(CfiDirectiveReport& report, const std::string& name, ACfiDataBlock* block);
  // Reports "Closing a non-existing block" and answers false when none of the name is open.
  bool Close(CfiDirectiveReport& report, const std::string& name);

  std::int32_t OpenCount() const { return openCount_; }
  const ACfiCommonBlockLookup* CommonBlocks() const { return commonBlocks_; }

  ACfiDataBlock* current = nullptr;   // opened last
  ACfiDataBlock* selected = nullptr;  // chosen for the directive being handled

 private:
  std::int32_t openCount_ = 0;
  std::map<std::string, ACfiDataBlock*> blocks_;
  const ACfiCommonBlockLookup* commonBlocks_;
};
