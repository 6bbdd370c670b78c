// The register file of one allocator iteration: the target's register classes less the
// registers the function may not use, the reserved resources, and the resources handed out so
// far. It shares the description's class lists until the first reservation changes them.
#pragma once

#include "compiler_core/codegen/CgTable.h"

#include <cstdint>
#include <vector>

class CgRegisterFile {
 public:
  CgRegisterFile(const CgTableDescriptor& description, bool allowEmpty);
  CgRegisterFile(const CgRegisterFile&) = delete;
  CgRegisterFile& operator=(const CgRegisterFile&) = delete;

  // Takes the register's resources out of every class.
  void Reserve(int32_t reg);
  // Drops from every class each register that touches a reserved resource.
  void UpdateClasses();

  int32_t ClassCount() const { return classCount_; }
  uint32_t Words() const { return words_; }
  bool AllowsEmptyClasses() const { return allowEmpty_; }
  bool OwnsCopies() const { return ownsCopies_; }

  int32_t Count(int32_t cls) const { return counts_[cls]; }
  const CgRegisterEntry* const* Class(int32_t cls) const { return lists_[cls]; }
  const CgRegisterEntry& Entry(int32_t reg) const { return registers_[reg]; }
  int32_t NumberOf(const CgRegisterEntry* entry) const { return int32_t(entry - registers_); }
  const CgTableDescriptor& Description() const { return description_; }

  const std::vector<uint32_t>& Reserved() const { return reserved_; }
  const std::vector<uint32_t>& HandedOut() const { return handedOut_; }
  void HandOut(int32_t reg);
  void ClearHandedOut();
  // Whether the register shares a resource with one handed out.
  bool Used(int32_t reg) const;

 private:
  void MakeOwnCopies();

  const CgTableDescriptor& description_;
  int32_t classCount_;
  uint32_t words_;
  bool allowEmpty_;
  const CgRegisterEntry* registers_;
  std::vector<uint32_t> reserved_;
  std::vector<uint32_t> handedOut_;
  const int16_t* counts_;
  const CgRegisterEntry* const* const* lists_;
  bool ownsCopies_ = false;
  std::vector<int16_t> ownCounts_;
  std::vector<const CgRegisterEntry*> ownRegisters_;
  std::vector<const CgRegisterEntry* const*> ownLists_;
};

// Resource sets of `words` 32-bit words.
bool CgMasksOverlap(const uint32_t* a, const uint32_t* b, uint32_t words);
