// Reserving registers of a function: the class lists are copied once, then compacted in place
// so that only the registers free of reserved resources stay at their front.
#include "compiler_core/codegen/regal/CgRegisterFile.h"

#include "compiler_core/codegen/base/BeMessages.h"

#include <string>

bool CgMasksOverlap(const uint32_t* a, const uint32_t* b, uint32_t words) {
  for (uint32_t i = 0; i < words; ++i)
    if (a[i] & b[i]) return true;
  return false;
}

CgRegisterFile::CgRegisterFile(const CgTableDescriptor& description, bool allowEmpty)
    : description_(description),
      classCount_(description.classCount),
      words_(description.maskWords),
      allowEmpty_(allowEmpty),
      registers_(description.registers),
      reserved_(description.maskWords, 0),
      handedOut_(description.maskWords, 0),
      counts_(description.classCounts),
      lists_(description.classLists) {}

void CgRegisterFile::MakeOwnCopies() {
  if (ownsCopies_) return;
  ownCounts_.assign(counts_, counts_ + classCount_);
  size_t total = 0;
  for (int32_t c = 0; c < classCount_; ++c) total += size_t(counts_[c] > 0 ? counts_[c] : 0);
  ownRegisters_.clear();
  ownRegisters_.reserve(total);
  std::vector<size_t> starts;
  for (int32_t c = 0; c < classCount_; ++c) {
    starts.push_back(ownRegisters_.size());
    for (int32_t i = 0; i < counts_[c]; ++i) ownRegisters_.push_back(lists_[c][i]);
  }
  ownLists_.clear();
  for (int32_t c = 0; c < classCount_; ++c) ownLists_.push_back(ownRegisters_.data() + starts[size_t(c)]);
  counts_ = ownCounts_.data();
  lists_ = ownLists_.data();
  ownsCopies_ = true;
}

void CgRegisterFile::Reserve(int32_t reg) {
  MakeOwnCopies();
  const uint32_t* mask = registers_[reg].mask;
  for (uint32_t i = 0; i < words_; ++i) reserved_[i] |= mask[i];
  UpdateClasses();
}

void CgRegisterFile::UpdateClasses() {
  MakeOwnCopies();
  for (int32_t c = 0; c < classCount_; ++c) {
    // The list array is ours: the kept registers move to its front.
    auto* list = const_cast<const CgRegisterEntry**>(ownLists_[size_t(c)]);
    int32_t kept = 0;
    const int32_t count = ownCounts_[size_t(c)];
    for (int32_t i = 0; i < count; ++i) {
      if (CgMasksOverlap(list[i]->mask, reserved_.data(), words_)) continue;
      list[kept++] = list[i];
    }
    ownCounts_[size_t(c)] = int16_t(kept);
    if (kept == 0 && count > 0 && !allowEmpty_)
      BeInternalError("CgRegisterFile::UpdateClasses", "No registers left in class " + std::to_string(c));
  }
}

void CgRegisterFile::HandOut(int32_t reg) {
  const uint32_t* mask = registers_[reg].mask;
  for (uint32_t i = 0; i < words_; ++i) handedOut_[i] |= mask[i];
}

void CgRegisterFile::ClearHandedOut() { handedOut_.assign(words_, 0); }

bool CgRegisterFile::Used(int32_t reg) const {
  return CgMasksOverlap(registers_[reg].mask, handedOut_.data(), words_);
}
