// The register-variable allocator: candidates, storage by register class at every use,
// allocator vertices before colouring, and the variables the colouring gave up.
#include "compiler_core/codegen/frame/CgRegvarStorageAllocator.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/output/locexpr/OgLocationExpr.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>

namespace {

CgVariableLocation& VariableAt(const CgLocationSet& set, uint32_t number) { return *set.Table().Location(number); }

}  // namespace

void CgRegvarStorageAllocator::Initialize(uint32_t variableCount, uint32_t) {
  nodes_.assign(variableCount, nullptr);
  classes_.assign(variableCount, 0);
}

void CgRegvarStorageAllocator::SetParameterRegister(const BeLocation& location, bool hasRegister, int32_t reg) {
  const uint32_t index = uint32_t(location.Number());
  if (index >= classes_.size()) classes_.resize(index + 1, 0), nodes_.resize(index + 1, nullptr);
  classes_[index] = hasRegister ? reg : -1;
}

void CgRegvarStorageAllocator::GetRegister(const BeLocation& location, int32_t& reg) const {
  if (C01::reg_node* node = Node(uint32_t(location.Number()))) reg = get_regvar_C01(node);
}

void CgRegvarStorageAllocator::GetRegisterClass(const BeLocation& location, int32_t& registerClass) const {
  const uint32_t index = uint32_t(location.Number());
  if (!Node(index) && !location.IsParameter())
    BeInternalError("CgRegvarStorageAllocator::GetRegisterClass", "Cannot fetch register class for unallocated node");
  registerClass = index < classes_.size() ? classes_[index] : -1;
}

void CgRegvarStorageAllocator::Reset() {
  for (C01::reg_node*& node : nodes_) node = nullptr;
}

void CgRegvarStorageAllocator::SetNode(CgVariableLocation& location, C01::reg_node* node) {
  const uint32_t index = uint32_t(location.Number());
  if (index >= nodes_.size()) nodes_.resize(index + 1, nullptr), classes_.resize(index + 1, 0);
  nodes_[index] = node;
  location.SetAllocatorNode(node);
}

bool CgRegvarStorageAllocator::RegisterClassesFor(const CgVariableLocation& location, int32_t& classA,
                                                  int32_t& classB) const {
  const uint16_t code = location.Type() ? location.Type()->Parst() : 0;
  PaSymbol* symbol = location.IsParameter() ? nullptr : location.Symbol();
  classA = target_.RegisterClassForVariable(code, symbol, false, location);
  classB = target_.RegisterClassForVariable(code, symbol, true, location);
  return classA != 0 && classB != 0;
}

bool CgRegvarStorageAllocator::IsUnsuitableForRegister(const CgVariableLocation& location) {
  int32_t classA = 0, classB = 0;
  return !RegisterClassesFor(location, classA, classB);
}

bool CgRegvarStorageAllocator::UseIsNotAddressOperand(const CgVariableLocation&, const BeCvm& node, const BeCvm&) {
  return !target_.IsAddressOperand(node);
}

void CgRegvarStorageAllocator::RegisterTupleFor(std::vector<int32_t>& tuple, uintptr_t, int32_t reg) {
  target_.RegisterTuple(tuple, reg);
}

bool CgRegvarStorageAllocator::FilterCandidates(CgLocationSet& set) {
  SmallBitSet rejected;
  for (uint32_t number : set.Numbers()) {
    CgVariableLocation& location = VariableAt(set, number);
    const bool registerParameter = location.IsParameter() && number < classes_.size() && classes_[number] != -1;
    bool accepted = registerParameter;
    if (!accepted && !location.LocationFlag() && !(location.Type() && location.Type()->IsVolatile()) &&
        !location.IsParameter() && location.Allocator() && location.Allocator()->IsRegisterAllocator())
      accepted = !IsUnsuitableForRegister(location);
    if (accepted) continue;
    SetNode(location, nullptr);
    rejected.Insert(number);
  }
  set.Assign(rejected);
  return !rejected.Empty();
}

// A parent that adds a constant to the address is looked through; a parent of kind 67 takes
// any class.
bool CgRegvarStorageAllocator::UsesSuit(const CgVariableLocation& location, int32_t classA, int32_t classB) {
  const uint16_t ownCode = location.Type() ? location.Type()->Parst() : 0;
  bool suitable = false;
  for (CgCvm* user : location.Users()) {
    if (!user->IsLiveUse()) continue;
    CgCvm* parent = user->Parent();
    while (parent && parent->Kind() == 57 && parent->Op2() && parent->Op2()->Kind() == 39) parent = parent->Parent();
    if (!parent) return false;
    // An assembler statement that reads the variable where it is needs its memory.
    if (parent->Parent() && parent->Parent()->Kind() == 90) return false;
    if (parent->Kind() == 67) {
      suitable = true;
      continue;
    }
    if (parent->Parst() != ownCode) {
      const CgVarCvm* variable = user->AsVar();
      const bool lastUse = variable && variable->IsLastUse();
      const int32_t cls = target_.RegisterClassForVariable(parent->Parst(), location.Symbol(), lastUse, location);
      if (cls != classA && cls != classB) return false;
    }
    if (UseIsNotAddressOperand(location, *user, *parent)) return false;
    suitable = true;
  }
  return suitable;
}

bool CgRegvarStorageAllocator::AssignStorage(CgLocationSet& set) {
  SmallBitSet rejected;
  for (uint32_t number : set.Numbers()) {
    CgVariableLocation& location = VariableAt(set, number);
    int32_t classA = 0, classB = 0;
    const bool pair = RegisterClassesFor(location, classA, classB);
    if (location.IsParameter()) {
      if (!pair) BeInternalError("CgRegvarStorageAllocator::AssignStorage", "No terminal symbol for register parameter");
      location.LabelUsers(classA, classB);
      continue;
    }
    if (pair && location.HasRealUse() && UsesSuit(location, classA, classB)) {
      if (number >= classes_.size()) classes_.resize(number + 1, 0), nodes_.resize(number + 1, nullptr);
      // The target answers register-variable terminals; the allocator wants the register class.
      classes_[number] = target_.SelectionTable()->RegvarTerminalClass(classA);
      location.LabelUsers(classA, classB);
      continue;
    }
    SetNode(location, nullptr);
    rejected.Insert(number);
  }
  set.Assign(rejected);
  return rejected.Empty();
}

void CgRegvarStorageAllocator::PrepareAllocation(CgLocationSet& set, const SmallBitSet& liveOnEntry, uintptr_t pairs) {
  Reset();
  for (uint32_t number : set.Numbers()) {
    CgVariableLocation& location = VariableAt(set, number);
    if (!location.IsParameter() || number >= classes_.size() || classes_[number] == -1) continue;
    SetNode(location, new_regvar_C01(classes_[number], liveOnEntry.Contains(number)));
  }
  for (uint32_t number : set.Numbers()) {
    CgVariableLocation& location = VariableAt(set, number);
    if (location.IsParameter() || !location.HasRealUse()) continue;
    const bool bound = location.HasAsmBinding();
    const int32_t cls = bound ? CgAsmBindingRegisterClass(*location.AsmBinding()) : classes_[number];
    C01::reg_node* node = new_regvar_variable_C01(cls, false, 0, number);
    if (bound) {
      make_mandatory_C01(node);
      make_spillable_C01(node);
    }
    SetNode(location, node);
  }
  const auto* list = reinterpret_cast<const std::vector<std::pair<BeLocationSet*, BeLocationSet*>>*>(pairs);
  if (!list) return;
  for (const auto& [first, second] : *list) {
    const auto* a = static_cast<const CgLocationSet*>(first);
    const auto* b = static_cast<const CgLocationSet*>(second);
    for (uint32_t p : a->Numbers())
      for (uint32_t q : b->Numbers())
        if (Node(p) && Node(q)) pref_C01(Node(p), Node(q), -4);
  }
}

bool CgRegvarStorageAllocator::CollectSpills(CgLocationSet& set, CgLocationSet& spills) {
  for (uint32_t number : set.Numbers()) {
    const CgVariableLocation& location = VariableAt(set, number);
    if (location.IsParameter() && number < classes_.size() && classes_[number] != -1) get_next_reg_C01();
  }
  bool spilled = false;
  for (uint32_t number : set.Numbers()) {
    CgVariableLocation& location = VariableAt(set, number);
    if (location.IsParameter() || !location.HasRealUse()) continue;
    if (get_next_reg_C01() != -1) continue;
    spills.Insert(location);
    SetNode(location, nullptr);
    spilled = true;
  }
  return spilled;
}

// A register of one call-frame resource is described by it; a value spread over several
// resources has no single location expression and is described as not available (correct,
// only less information for the debugger).
void CgRegvarStorageAllocator::DescribeLocation(EbkSyncInfo& syncInfo, const BeLocation& location, uintptr_t variable,
                                                uintptr_t part) {
  if (location.IsParameter()) return;
  const auto* key = reinterpret_cast<const DiVariable*>(variable);
  C01::reg_node* node = Node(uint32_t(location.Number()));
  std::vector<int32_t> tuple;
  if (node) RegisterTupleFor(tuple, variable, get_regvar_C01(node));
  const OgCfiNamesRef& names = target_.CfiNames();
  if (tuple.size() != 1 || !names || tuple[0] < 0 || uint32_t(tuple[0]) >= names.ResourceCount()) {
    syncInfo.SetUnavailable(key, int32_t(part));
    return;
  }
  syncInfo.SetLocation(key, int32_t(part), OgLocationExpr::MakeRegister(names.Resource(uint32_t(tuple[0]))));
}
