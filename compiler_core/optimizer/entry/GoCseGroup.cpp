// The group record of global CSE and the mark words of its dependent loads.
#include "compiler_core/optimizer/entry/GoCseGroup.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

// Orders dependent nodes by serial number, so that walking a load set does not depend on
// addresses, and keeps each mark word in the load's own mode, where every holder of the load sees
// it.
bool GoDependentNodeLess(const GoDependentCvm* a, const GoDependentCvm* b) { return a->Serial() < b->Serial(); }

GoCseGroup::GoCseGroup(uint32_t valueNumber, GoVarAddrCvm* temporary)
    : valueNumber_(valueNumber), temporary_(temporary) {}

GoCseGroup::~GoCseGroup() { delete temporary_; }

int32_t GoCseGroup::TotalWeight() const {
  int32_t weight = 0;
  for (const GoDependentLoadCvm* load : loads_) weight += load->Weight();
  return weight;
}

void GoCseGroup::SetMask(GoDependentLoadCvm* load, uint32_t mask) { load->SetMode(int32_t(mask)); }

void GoCseGroup::AddMask(GoDependentLoadCvm* load, uint32_t bits) {
  // Adding no bits would leave the mark unchanged, while a zero mask means reject, so the mix-up
  // stops here.
  if (bits == 0) FatalGeneralError("Use 'SetMask' not 'AddMask' for reject");
  load->SetMode(int32_t(uint32_t(load->Mode()) | bits));
}

uint32_t GoCseGroup::GetMask(const GoDependentLoadCvm* load) { return uint32_t(load->Mode()); }

int32_t SizeClassFromFlags(uint32_t flags) {
  // The highest bit wins: 0x48 gives 5, not 2.
  if (flags & 0x40) return 5;
  if (flags & 0x20) return 4;
  if (flags & 0x10) return 3;
  if (flags & 0x08) return 2;
  return 1;
}
