// The object-code and verify passes.
#include "compiler_core/assembler/AcAssembler.h"

#include "compiler_core/assembler/AcAsmListItem.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/util/FatalGeneralError.h"

// Runs list items through one open module at a time. BeginModule obtains the module's output, the
// items are processed against it, and EndModules runs the queued actions while that output is
// still open, then finishes it. The modules and segments themselves belong to the handlers of
// AcCore, which this pass asks by number.
AcProcessAssembler::AcProcessAssembler() = default;
// Defined here because destroying the unique_ptr to AcModuleOutput needs the complete type, which
// the header only declares.
AcProcessAssembler::~AcProcessAssembler() = default;

void AcProcessAssembler::BeginModule(AcModuleWriter& output, AcOutputFilter& filter, const DiSourcePosition&,
                                     AcAsmListItem* openingItem, int32_t n) {
  // With a module open the call changes nothing: its opening item and number stay as they were.
  if (moduleOutput_) return;
  AcModuleHandler& handler = AcCore::Instance().ModuleHandler();
  moduleOutput_ = handler.BeginModuleOutput(n, output, filter);
  module_ = &handler.Info(n);
  module_->SetOpeningItem(openingItem);
  moduleNumber_ = n;
}

void AcProcessAssembler::EndModules(AcModuleWriter&, AcOutputFilter&, const DiSourcePosition&,
                                    AcAsmListItem* closingItem) {
  try {
    // The size is read again on each turn and the actions are reached by index, because an action
    // may queue another through AddEndAction; that one runs in this same loop.
    for (size_t i = 0; i < endActions_.size(); ++i) endActions_[i]->Run(*this);
  } catch (...) {
    FatalGeneralError("Unknown exception in ending modules");
  }
  if (module_) {
    module_->SetClosingItem(closingItem);
    // Moving the output out first makes HasModule false while Finish runs.
    std::unique_ptr<AcModuleOutput> closing = std::move(moduleOutput_);
    if (closing) closing->Finish();
    module_ = nullptr;
    moduleNumber_ = -1;
  }
  AcCore& core = AcCore::Instance();
  if (core.ElfMode() && !core.ElfResourceNamesReady()) FatalGeneralError("ElfResourceNames not setup");
}

int32_t AcProcessAssembler::ModuleCount() const { return AcCore::Instance().ModuleHandler().Count(); }

void AcProcessAssembler::SetModule(int32_t n) { AcCore::Instance().ModuleHandler().SetModule(n); }

bool AcProcessAssembler::HasModule() const { return moduleOutput_ && moduleOutput_->Module(); }

void AcProcessAssembler::AdjustSuppression(int32_t delta) {
  // The 64-bit sum cannot overflow, and the result is held between 0 and INT32_MAX. A count of 1
  // adjusted by -3 becomes 0, so a following +1 gives 1, not -1.
  int64_t sum = int64_t(suppression_) + delta;
  suppression_ = sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}

int32_t AcProcessAssembler::SegmentAt(const DiSourcePosition& position) const {
  return AcCore::Instance().SegmentHandler().SegmentAt(position);
}

AcSegmentOutput* AcProcessAssembler::OutputOf(int32_t segment) const {
  return AcCore::Instance().SegmentHandler().OutputOf(segment);
}

void AcProcessAssembler::AddEndAction(std::unique_ptr<Action> action) { endActions_.push_back(std::move(action)); }

void AcProcessAssembler::Run(const std::vector<AcAsmListItem*>& items, AcModuleWriter& output,
                             AcOutputFilter& filter) {
  if (items.empty()) return;
  BeginModule(output, filter, items.front()->Range().Start(), items.front(), 0);
  for (AcAsmListItem* item : items)
    if (item->ShouldProcess(*this)) item->Process(*this, output, filter);
  // An item may have ended the module itself, which leaves module_ null.
  if (module_) EndModules(output, filter, DiSourcePosition::None(), items.back());
}

int32_t AcVerifyAssembler::ModuleCount() const { return AcCore::Instance().ModuleHandler().Count(); }

void AcVerifyAssembler::SetModule(int32_t n) { AcCore::Instance().ModuleHandler().SetModule(n); }
