// The names come from the target's CFI register table; a register finds its resource by name.
#include "compiler_core/stm8/function/TaCallFrameNames.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"
#include "compiler_core/stm8/model/TaReg.h"

const TaCallFrameNames& TaCallFrameNames::Instance() {
  static const TaCallFrameNames* names = new TaCallFrameNames;
  return *names;
}

BtCellPool& TaCallFrameNames::Cells() {
  static BtCellPool* pool = new BtCellPool;
  return *pool;
}

TaCallFrameNames::TaCallFrameNames() : names_(TaCfiRootNames()) {
  for (uint32_t reg = 0; reg < TaReg::kCount; ++reg) {
    const std::string name = TaReg(reg).Name();
    for (uint32_t index = 0; index < names_.ResourceCount(); ++index)
      if (names_.Resource(index).StoredName() == name) byRegister_[reg] = names_.Resource(index);
  }
}

OgCfiResourceRef TaCallFrameNames::Named(const std::string& name) const {
  for (uint32_t index = 0; index < names_.ResourceCount(); ++index)
    if (names_.Resource(index).StoredName() == name) return names_.Resource(index);
  FatalGeneralErrorF("TaCallFrameNames::Named: no resource %s", name.c_str());
}

std::vector<OgCfiResourceRef> TaCallFrameNames::CfiResourcesOfRegister(uint32_t reg) const {
  if (byRegister_.at(reg)) return {byRegister_[reg]};
  const TaReg r(reg);
  if (!r.HasParts() || r.Low().IsNone()) return {};
  // Parts nest at most three deep.
  std::vector<OgCfiResourceRef> resources = CfiResourcesOfRegister(r.High().Number());
  for (OgCfiResourceRef part : CfiResourcesOfRegister(r.Low().Number())) resources.push_back(part);
  return resources;
}
