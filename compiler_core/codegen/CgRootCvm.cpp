// Roots: emptying, copies, block-list swaps, label users and the jumps and switches that
// register themselves with their labels.
#include "compiler_core/codegen/CgCvm.h"

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/codegen/base/BeMessages.h"

#include <utility>

CgRootCvm::CgRootCvm(const CgRootCvm& other) : CgCvm(other), canonical_(other.canonical_) {}

CgCvm* CgRootCvm::CloneNode() const { BeInternalError("CgRootCvm::Clone", "Cannot clone CVM"); }

CgRootCvm::~CgRootCvm() { delete debug_; }

void CgRootCvm::SetDebug(CgRootDebug* debug) {
  if (debug == debug_) return;
  delete debug_;
  debug_ = debug;
}

CgRootDebug* CgRootCvm::ReleaseDebug() {
  CgRootDebug* debug = debug_;
  debug_ = nullptr;
  return debug;
}

int32_t CgRootCvm::LoopDepth() const { return block_ ? block_->LoopDepth() : 0; }

void CgRootCvm::SwapWith(CgRootCvm& other) {
  if (&other == this) return;
  // The ends of a block's list belong to the block.
  if (block_ || other.block_) {
    if (block_ != other.block_) BeInternalError("CgRootCvm::SwapWith", "Roots of two blocks");
    block_->Swap(this, &other);
    return;
  }
  auto relink = [](CgRootCvm* node) {
    if (node->previous_) node->previous_->next_ = node;
    if (node->next_) node->next_->previous_ = node;
  };
  if (next_ == &other || other.next_ == this) {
    CgRootCvm* first = next_ == &other ? this : &other;
    CgRootCvm* second = first == this ? &other : this;
    CgRootCvm* before = first->previous_;
    CgRootCvm* after = second->next_;
    second->previous_ = before;
    second->next_ = first;
    first->previous_ = second;
    first->next_ = after;
    relink(second);
    relink(first);
    return;
  }
  std::swap(previous_, other.previous_);
  std::swap(next_, other.next_);
  relink(this);
  relink(&other);
}

CgLabelCvm::~CgLabelCvm() {
  while (users_) {
    CgLabelUser* next = users_->next;
    delete users_;
    users_ = next;
  }
}

void CgLabelCvm::AddUser(CgRootCvm* user) {
  for (CgLabelUser* record = users_; record; record = record->next) {
    if (record->user != user) continue;
    ++record->count;
    return;
  }
  users_ = new CgLabelUser{users_, user, 1};
}

void CgLabelCvm::RemoveUser(CgRootCvm* user) {
  for (CgLabelUser** link = &users_; *link; link = &(*link)->next) {
    CgLabelUser* record = *link;
    if (record->user != user) continue;
    if (--record->count == 0) {
      *link = record->next;
      delete record;
    }
    return;
  }
}

CgJumpCvm::CgJumpCvm(int32_t kind, CgLabelCvm* target, CgCvm* op1)
    : CgRootCvm(kind, nullptr, op1, nullptr), target_(target) {
  target_->AddUser(this);
}

CgJumpCvm::~CgJumpCvm() { target_->RemoveUser(this); }

bool CgJumpCvm::RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel) {
  if (target_ != oldLabel) return false;
  oldLabel->RemoveUser(this);
  newLabel->AddUser(this);
  target_ = newLabel;
  return true;
}

CgVSwitchCvm::CgVSwitchCvm(PaType* type, CgCvm* op1, CgSwitchTable* table)
    : CgRootCvm(9, type, op1, nullptr), table_(table) {
  if (CgLabelCvm* fallback = table_->DefaultLabel()) fallback->AddUser(this);
  for (uint64_t i = 0; i < table_->Size(); ++i) table_->CaseLabel(i)->AddUser(this);
}

CgVSwitchCvm::~CgVSwitchCvm() {
  if (CgLabelCvm* fallback = table_->DefaultLabel()) fallback->RemoveUser(this);
  for (uint64_t i = 0; i < table_->Size(); ++i) table_->CaseLabel(i)->RemoveUser(this);
}

BeSwitchTable* CgVSwitchCvm::SwitchTable() const { return table_.get(); }

bool CgVSwitchCvm::RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel) {
  const uint64_t replaced = table_->ReplaceTarget(oldLabel, newLabel);
  for (uint64_t i = 0; i < replaced; ++i) {
    oldLabel->RemoveUser(this);
    newLabel->AddUser(this);
  }
  return replaced != 0;
}

CgExceptionSwitchCvm::CgExceptionSwitchCvm(CgExceptionSwitchTable* table)
    : CgRootCvm(94, nullptr, nullptr, nullptr), table_(table) {
  for (CgLabelCvm* label : table_->Labels()) label->AddUser(this);
}

CgExceptionSwitchCvm::~CgExceptionSwitchCvm() {
  for (CgLabelCvm* label : table_->Labels()) label->RemoveUser(this);
}

BeExceptionSwitchTable* CgExceptionSwitchCvm::ExceptionSwitchTable() const { return table_.get(); }

bool CgExceptionSwitchCvm::RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel) {
  const uint64_t replaced = table_->ReplaceTarget(oldLabel, newLabel);
  for (uint64_t i = 0; i < replaced; ++i) {
    oldLabel->RemoveUser(this);
    newLabel->AddUser(this);
  }
  return replaced != 0;
}

CgEnterCvm::CgEnterCvm(CgFunctionInfo* functionInfo, uint16_t returnTypeCode)
    : CgRootCvm(10, nullptr, nullptr, nullptr), functionInfo_(functionInfo), returnType_(returnTypeCode) {
  if (CgLabelCvm* label = KindLabel()) label->AddUser(this);
}

CgEnterCvm::~CgEnterCvm() {
  if (CgLabelCvm* label = KindLabel()) label->RemoveUser(this);
}

CgLabelCvm* CgEnterCvm::KindLabel() const {
  if (!functionInfo_ || functionInfo_->FunctionKind() != 3 || !functionInfo_->KindLabel()) return nullptr;
  return static_cast<CgCvm*>(functionInfo_->KindLabel())->AsLabel();
}

const char* CgAsmCvm::AsmString() const { return statement_->Text().c_str(); }

const char* LabelKindName(uint32_t kind) {
  switch (kind) {
    case 0: return "normal";
    case 1: return "exception";
    default: return "unknown label type";
  }
}
