// Calls: consumed debug points, exception edges, result arguments and defined variables.
#include "compiler_core/codegen/CgCvm.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// Without call information its flag starts as used, so CheckCallInfoUsed has nothing to demand. A
// nonzero return point word gets its record at once; with zero, SetReturnPoint creates one when
// needed.
CgCallCvmBase::CgCallCvmBase(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaSymbol* callee, uint8_t flag1,
                             uint8_t flag2, uintptr_t word, uint32_t returnPointWord,
                             const BeCallInfo* callInformation, CgLocationSet* locationSet)
    : CgRootCvm(kind, type, op1, op2),
      word_(word),
      returnPointWord_(returnPointWord),
      callInfoUsed_(callInformation == nullptr),
      callInformation_(callInformation),
      locationSet_(locationSet),
      callee_(callee),
      flags_{flag1, flag2} {
  if (returnPointWord_ != 0) returnPoint_ = CgNewReturnPointRecord();
}

// The copy refers to the same point records and counts both as consumed already, so the check
// doesn't ask for them a second time.
CgCallCvmBase::CgCallCvmBase(const CgCallCvmBase& other)
    : CgRootCvm(other),
      callPointUsed_(true),
      returnPointUsed_(true),
      word_(other.word_),
      returnPointWord_(other.returnPointWord_),
      callInfoUsed_(false),
      callInformation_(other.callInformation_),
      locationSet_(other.locationSet_),
      callPoint_(other.callPoint_),
      returnPoint_(other.returnPoint_),
      callees_(other.callees_),
      callee_(other.callee_),
      flags_{other.flags_[0], other.flags_[1]} {}

// Only a call of kind 5 stands as a root itself; the others sit inside a root's tree, which
// RootAbove climbs to.
CgRootCvm* CgCallCvmBase::AsRoot() { return Kind() == 5 ? this : nullptr; }

EbkSyncInfo* CgCallCvmBase::CallPoint() const {
  // Reading is what counts as consuming: each of these three getters sets its flag, even from a
  // const call and even when it returns null. Calling one merely to look would hide a skipped
  // debug point from CheckCallInfoUsed.
  callPointUsed_ = true;
  return callPoint_;
}

EbkSyncInfo* CgCallCvmBase::ReturnPoint() const {
  returnPointUsed_ = true;
  return returnPoint_;
}

const BeCallInfo* CgCallCvmBase::GetPaCallInfo() const {
  callInfoUsed_ = true;
  return callInformation_;
}

CgCvm* CgCallCvmBase::RootAbove() const {
  // Starts at the call itself, so a root call finds itself and a nested one finds the tree it
  // belongs to. Null when no root lies above.
  for (CgCvm* node = const_cast<CgCallCvmBase*>(this); node; node = node->RawParent())
    if (node->AsRoot()) return node;
  return nullptr;
}

bool CgCallCvmBase::HasExceptionEdge() const {
  CgCvm* root = RootAbove();
  return root && root->Kind() == 93;
}

EbkLabel* CgCallCvmBase::ExceptionLabel() const {
  CgCvm* root = RootAbove();
  // A call that is its own root has no enclosing root to take a label from, so the answer is null.
  return root && root != this ? root->Label() : nullptr;
}

// 0 for a call without a type or with one that isn't a data type.
uint64_t CgCallCvmBase::Size() const { return Type() && Type()->AsData() ? Type()->Size() : 0; }

uint32_t CgCallCvmBase::Alignment() const { return Type() ? Type()->Alignment() : 1; }

// Stops at the first piece of debug information that nobody has read, so it belongs after the code
// that consumes all three.
void CgCallCvmBase::CheckCallInfoUsed() const {
  if (!callPointUsed_) FatalGeneralError("Call Point not used!");
  if (!returnPointUsed_) FatalGeneralError("Return Point not used!");
  if (!callInfoUsed_) FatalGeneralError("CFI based call info not used!");
}

void CgCallCvmBase::SetReturnPoint(const EbkSyncInfo& record) {
  if (!returnPoint_) returnPoint_ = CgNewReturnPointRecord();
  CgCopyReturnPoint(*returnPoint_, record);
}

CgCallCvm::CgCallCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* functionType, PaSymbol* callee,
                     uint8_t flag1, uint8_t flag2, BeArgLayoutConcrete* layout, uintptr_t data, uintptr_t word,
                     uint32_t returnPointWord, const BeCallInfo* callInformation, CgLocationSet* locationSet,
                     bool thunk)
    : CgCallCvmBase(kind, type, op1, op2, callee, flag1, flag2, word, returnPointWord, callInformation, locationSet),
      functionType_(functionType),
      layout_(layout),
      data_(data),
      thunk_(thunk) {}

// The layout is owned by the call, so the copy gets its own. ReturnArgument matches arguments by
// address within the layout, so the argument links of a copied call must refer to the copy's
// layout for a match.
CgCallCvm::CgCallCvm(const CgCallCvm& other)
    : CgCallCvmBase(other),
      functionType_(other.functionType_),
      layout_(other.layout_ ? std::make_unique<BeArgLayoutConcrete>(*other.layout_) : nullptr),
      data_(other.data_),
      thunk_(other.thunk_) {}

CgCallCvm::~CgCallCvm() = default;

// Kinds 3 and 5 keep the argument chain in the second operand. Other kinds, such as the virtual
// call of kind 4, which has no second operand, keep it in the first.
CgCvm* CgCallCvm::Arguments() const { return Kind() == 3 || Kind() == 5 ? RawOp2() : RawOp1(); }

CgCvm* CgCallCvm::ReturnArgument() const {
  if (!layout_ || !layout_->HasHiddenResult() || layout_->Count() == 0) return nullptr;
  // A call's layout word says whether the hidden argument comes first (as the generic
  // convention places it) or last.
  const BeFunctionArgument& result = layout_->Argument(layout_->Word() ? 0 : layout_->Count() - 1);
  // Each link holds its value in the second operand and the next link in the first; a null or a
  // node of kind 2 ends the chain. With three arguments the one sought is number 0 if the layout
  // word is nonzero, else number 2.
  for (CgCvm* link = Arguments(); link && link->Kind() != 2; link = link->RawOp1())
    if (link->FunctionArgument() == &result) return link->RawOp2();
  return nullptr;
}

CgVarCvm* CgCallCvm::DefinedVariable() {
  // A hidden result argument settles the answer: if its value isn't a suitable variable the result
  // is null, and the side effects are not tried.
  if (CgCvm* value = ReturnArgument()) {
    while (value && value->Kind() == 34) value = value->RawOp1();
    CgVarCvm* variable = value && (value->Kind() == 43 || value->Kind() == 40) ? value->AsVar() : nullptr;
    PaType* returnType = functionType_ ? functionType_->ReturnType() : nullptr;
    // The variable must be no larger than the returned type. For a 16-byte result a 16-byte
    // variable qualifies and a 24-byte one doesn't, as the result would not cover all of it.
    if (variable && variable->VariableLocation() && returnType &&
        variable->VariableLocation()->Type()->Size() <= returnType->Size())
      return variable;
    return nullptr;
  }
  // A call that may change several of the function's variables (their addresses passed or
  // taken) defines none of them as its result; each stays in the side-effect set.
  const SmallBitSet& changed = Access().SideEffectSet();
  if (changed.Count() != 1) return nullptr;
  // The set has exactly one member here, so the first number from 0 upwards is that member.
  const uint32_t number = changed.NextAtOrAfter(0);
  for (CgCvm* link = Arguments(); link && link->Kind() != 2; link = link->RawOp1()) {
    CgCvm* value = link->RawOp2();
    if (!value || (value->Kind() != 40 && value->Kind() != 43) || !value->AsVar()) continue;
    CgVariableLocation* location = value->AsVar()->VariableLocation();
    // The changed variable must itself appear as an argument value; if no argument names it, the
    // call defines nothing.
    if (location && location->Number() == int32_t(number)) return value->AsVar();
  }
  return nullptr;
}

// Kind 4 with a null second operand, so Arguments reads the chain from op1. A virtual call is
// never marked as a thunk.
CgVCallCvm::CgVCallCvm(PaType* type, CgCvm* op1, int32_t vptrOffset, PaType* vptrType, int32_t vfunIndex,
                       PaType* functionType, PaSymbol* callee, uint8_t flag1, uint8_t flag2,
                       BeArgLayoutConcrete* layout, uintptr_t data, uintptr_t word, uint32_t returnPointWord,
                       const BeCallInfo* callInformation, CgLocationSet* locationSet)
    : CgCallCvm(4, type, op1, nullptr, functionType, callee, flag1, flag2, layout, data, word, returnPointWord,
                callInformation, locationSet, false),
      vptrOffset_(vptrOffset),
      vptrType_(vptrType),
      vfunIndex_(vfunIndex) {}

// 0 stands for a call without a vptr type.
uint16_t CgVCallCvm::VptrType() const { return vptrType_ ? vptrType_->Parst() : 0; }

EbkSyncInfo* CgNewReturnPointRecord() { return EbkSyncInfo::New({}); }

void CgCopyReturnPoint(EbkSyncInfo& into, const EbkSyncInfo& from) { into = from; }
