// The forest's ownership, its storage allocators and the redirection of a variable's
// references.
#include "compiler_core/codegen/forest/CgCvmForest.h"

#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgDriverSetup.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgForestRewrites.h"
#include "compiler_core/codegen/forest/CgTransformSet.h"
#include "compiler_core/codegen/forest/CgTypeOperations.h"
#include "compiler_core/codegen/frame/CgFrameStorageAllocator.h"
#include "compiler_core/codegen/frame/CgRegvarStorageAllocator.h"
#include "compiler_core/codegen/phases/CgBlockLiveness.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

void RenameIn(CgLocationSet* set, const CgVariableLocation& from, CgVariableLocation& to) {
  if (set && set->Contains(from)) {
    set->Erase(from);
    set->Insert(to);
  }
}

}  // namespace

CgCvmForest::CgCvmForest(CgFunctionInfo* functionInfo, CgDriverSetup* setup, CgInterface& target, CgCvmFactory& factory)
    : target_(target),
      maker_(std::make_unique<CgCvmMaker>(functionInfo, functionInfo->VariableTable(),
                                          CgFunctionDataMemory(functionInfo->FunctionSymbol()))),
      setup_(setup),
      factory_(factory),
      functionInfo_(functionInfo),
      blocks_(std::make_unique<CgFlowGraph>()),
      transforms_(std::make_unique<CgTransformSet>(*maker_, *blocks_, *setup->CastControl(),
                                                   *setup->AggregateTypesControl(), setup->InlineAsmControl(),
                                                   setup->ExtraControl())),
      runner_(std::make_unique<CgForestPhaseRunner>(target)) {}

CgCvmForest::~CgCvmForest() {
  // The trees go first: their variable nodes leave the users of the table's locations.
  blocks_.reset();
  runner_.reset();
  liveness_.reset();
  transforms_.reset();
  maker_.reset();
  functionInfo_.reset();
  setup_.reset();
}

PaSymbol* CgCvmForest::FunctionSymbol() { return functionInfo_->FunctionSymbol(); }

BeFunctionInfo* CgCvmForest::FunctionInfo() { return functionInfo_.get(); }

CgVariableTab& CgCvmForest::Table() const { return functionInfo_->VariableTable(); }

void CgCvmForest::AddAllocator(BeAutoStorageAllocator* allocator) { Table().AddAllocator(allocator); }

void CgCvmForest::EnsureDefaultAllocators() {
  if (!Table().HasRegisterAllocator()) {
    BeAutoStorageAllocator* made = setup_->CreateRegisterAllocator();
    AddAllocator(made ? made : new CgRegvarStorageAllocator(0, target_));
  }
  if (!Table().HasFrameAllocator()) {
    BeAutoStorageAllocator* made = setup_->CreateFrameAllocator();
    AddAllocator(made ? made : new CgFrameStorageAllocator(1, target_));
  }
}

CgInlineAsmArgInfo* CgCvmForest::NewAsmOperand(const InlineAsmOperandDescriptor& descriptor) {
  return asmOperands_.emplace_back(std::make_unique<CgInlineAsmArgInfo>(descriptor)).get();
}

CgInlineAsmInfo* CgCvmForest::NewAsmStatement(CgAsmCvm& statement) {
  return asmStatements_.emplace_back(std::make_unique<CgInlineAsmInfo>(statement, *setup_->InlineAsmControl())).get();
}

void CgCvmForest::RemakeLiveness() { liveness_ = std::make_unique<CgBlockLiveness>(blocks_->BlockCount()); }

void CgCvmForest::RedirectReferences(CgVariableLocation& from, CgVariableLocation& to) {
  for (CgBasicBlock* block : blocks_->ListOrder()) {
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      if (CgRootDebug* debug = root->Debug())
        for (CgLocationSet* set : debug->sets) RenameIn(set, from, to);
      for (CgCvm* node = root->FirstLeaf();; node = node->NextInEvaluationOrder()) {
        if (CgVarCvm* variable = node->AsVar(); variable && variable->VariableLocation() == &from)
          variable->Retarget(to);
        if (CgCallCvmBase* call = node->AsCallBase()) RenameIn(call->LocationSet(), from, to);
        node->Access().RenameLocation(from, to);
        if (node == root) break;
      }
    }
  }
  CgVariableTab& table = Table();
  if (table.ReturnLocation() == &from) table.SetReturnLocation(&to, table.ReturnParameterIndex());
  if (functionInfo_->ReturnAddressLocation() == &from) functionInfo_->SetReturnAddressLocation(&to);
}
