// The factory's interfaces, the beginning and end of a function, roots and blocks, and the
// locations and location sets it hands out.
#include "compiler_core/codegen/forest/CgCvmFactory.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgDriverSetup.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/frame/CgFrameLayout.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/codegen/forest/CgTypeOperations.h"
#include "compiler_core/codegen/regal/CgRegalModule.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// After a root of one of these kinds AddRoot drops the current block, so the next root opens a new
// one and no fall-through is set from the old.
bool EndsBlock(int32_t kind) { return kind == 6 || kind == 9 || kind == 11 || kind == 94; }

}  // namespace

CgCvmFactory::CgCvmFactory(CgInterface* target, uint8_t passAttributeWord) : passAttributeWord_(passAttributeWord) {
  AddInterface(target);
}

// The body runs before the members are destroyed, so the registered interfaces still exist while
// shutdown_regal_C01 runs. A pending record that no root took still belongs to the factory and is
// deleted here.
CgCvmFactory::~CgCvmFactory() {
  shutdown_regal_C01();
  delete pending_;
}

void CgCvmFactory::AddInterface(BeCallingConvention* convention, CgInterface* target) {
  registered_.push_back({std::unique_ptr<BeCallingConvention>(convention), std::unique_ptr<CgInterface>(target)});
}

void CgCvmFactory::AddInterface(CgInterface* target) { AddInterface(nullptr, target); }

// Sets target_ and convention_ for one function. BeginFunction has to call it first, because the
// driver setup, the hidden result and the argument layout are all asked of these two.
void CgCvmFactory::CreateForest(PaSymbol* function) {
  target_ = nullptr;
  convention_ = nullptr;
  for (Registered& pair : registered_) {
    // The loop has no early exit: when two interfaces accept the function, the one registered
    // later overwrites the earlier choice.
    if (!pair.target->AcceptsFunction(function)) continue;
    target_ = pair.target.get();
    convention_ = pair.convention.get();
  }
  if (!target_) FatalGeneralError("CgCvmFactory::CreateForest - No interface found");
  // An interface registered without a convention is asked for one that suits the function's type.
  if (!convention_) convention_ = target_->CallingConventionFor(0, function ? function->Type() : nullptr);
}

void CgCvmFactory::SetOwnConventionQuery(std::function<bool(PaSymbol*)> query) { ownConvention_ = std::move(query); }

// The steps build on each other: the interface is picked first, the argument list is completed
// before the layout and the variable table take their size from it, and the forest must exist
// before the first root can be made and added.
BeCvmForest* CgCvmFactory::BeginFunction(const BeFunctionDescription& description) {
  deferred_.clear();
  PaSymbol* function = description.function;
  CreateForest(function);
  PaType* functionType = function->Type()->AsFunction();
  if (!functionType) BeInternalError("CgCvmFactory::BeginFunction", "Function without function type");
  CgDriverSetup* setup =
      target_->CreateDriverSetup(function, functionType, description.levelClass, description.goal);
  setup_regal_C01(target_, function, description.levelClass, description.goal);

  // The hidden result pointer, when the convention returns the value through one.
  PaType* returnType = functionType->ReturnType();
  PaType* hidden = convention_->HiddenResultType(functionType, returnType);
  // The convention may answer with a type that is no pointer. The hidden parameter then becomes a
  // pointer to the return type, carrying the memory attribute of the function's data. Null means
  // there is no hidden parameter.
  if (hidden && !hidden->AsPointer())
    hidden = returnType->WithMemoryAttribute(CgFunctionDataMemory(function))->PointerTo();
  const bool hiddenLast = hidden && convention_->HiddenResultArgumentLast(functionType);
  const bool hiddenFlag = hidden && convention_->HiddenResultFlag(functionType, function);
  // With a hidden result the enter node gets the type code of the pointer, not that of the
  // returned value.
  const uint16_t entryTypeCode = hidden ? hidden->Parst() : returnType->Parst();

  const bool promoted = ParametersPromoted(function);
  std::vector<CgFunctionArgument*> arguments;
  for (uint32_t i = 0; i < functionType->ParameterCount(); ++i)
    arguments.push_back(new CgFunctionArgument(IncomingParameterType(functionType->ParameterType(i), promoted)));
  hiddenIndex_ = -1;
  if (hidden) {
    // The index is taken before the insertion. With three declared parameters a hidden pointer
    // placed last gets index 3; placed first it gets 0 and the declared ones move to 1 through 3.
    hiddenIndex_ = hiddenLast ? int32_t(arguments.size()) : 0;
    arguments.insert(arguments.begin() + hiddenIndex_, new CgFunctionArgument(hidden));
  }
  BeArgLayoutConcrete* layout = convention_->CreateArgumentLayout(
      functionType, std::vector<BeFunctionArgument*>(arguments.begin(), arguments.end()), hidden != nullptr,
      hiddenFlag ? 1 : 0);

  const int32_t level = description.levelClass;
  // Without shared slots the value is 1 at every level. With them, levels below 2 give 2, and
  // higher levels give 4 or 3 depending on whether the target merges slot groups.
  int32_t autoLayout = 1;
  if (target_->ShareAutoSlots()) autoLayout = level < 2 ? 2 : (target_->MergeAutoSlotGroups() ? 4 : 3);
  auto* table = new CgVariableTab(uint32_t(arguments.size()), target_->DistinguishVariableOffsets(), level <= 0,
                                  autoLayout);

  CgFunctionInfo::Fields fields;
  fields.symbol = function;
  fields.cfiNames = target_->CfiNames();
  fields.layout = layout;
  fields.table = table;
  fields.arguments = arguments;
  fields.optimisationLevel = level;
  fields.optimisationWord = description.goal;
  fields.word4 = description.continuationTemporary;
  fields.word5 = reinterpret_cast<uintptr_t>(description.continuationType);
  fields.parametersByTarget = description.kind != 1 && target_->ParametersByTarget(functionType, promoted);
  fields.flag11 = description.canThrow;
  fields.flag12 = description.canReturn;
  fields.options = description.options;
  fields.functionKind = description.kind;
  fields.kindLabel = description.kindLabel;
  fields.flag13 = description.specialEntry;
  fields.flag14 = description.reserved14;
  fields.hiddenResult = hiddenFlag;
  fields.forceNewLayout = target_->ForceNewAutoLayout();
  fields.loopLayout = description.loopLayout;
  fields.secondLoopLayout = description.secondLoopLayout;
  fields.flag9 = description.flag34;
  fields.frameLayoutMaker = CgMakeFrameLayout;
  auto* info = new CgFunctionInfo(std::move(fields));

  forest_ = new CgCvmForest(info, setup, *target_, *this);
  maker_ = &forest_->Maker();
  blocks_ = &forest_->Blocks();
  // With no current block the enter root opens the first one. A record left from an earlier
  // function is dropped, or it would attach to this function's enter root.
  block_ = nullptr;
  delete pending_;
  pending_ = nullptr;

  // These words collect in pending_ and leave with the enter root added next.
  for (const DiStep* step : description.entryAnnotations) Annotate(step, nullptr);
  AddRoot(maker_->MakeEnter(info, entryTypeCode), true);
  if (hidden) {
    CgFunctionArgument& argument = *info->Arguments()[uint32_t(hiddenIndex_)];
    CgVariableLocation* parameter = table->ParameterLocation(hidden, nullptr, uint32_t(hiddenIndex_), argument, 0);
    CgVariableLocation* local = table->NewLocation(hidden, nullptr, 0, 0);
    info->SetReturnAddressLocation(local);
    int32_t reg = -1;
    // The local takes the parameter as its master only when the pointer does not arrive in a
    // register; the copy into the local is made in both cases.
    if (!argument.InRegister(reg)) table->SetMaster(local, parameter);
    EmitCopy(hidden, parameter, hidden, local, false, true);
  }
  return forest_;
}

// An old-style definition receives its parameters as the default promotions made them: its
// callers had no prototype to convert them to.
bool CgCvmFactory::ParametersPromoted(PaSymbol* function) const {
  PaType* type = function->Type();
  return type->ParameterCount() != 0 && !type->HasFlagA2();
}

PaType* CgCvmFactory::IncomingParameterType(PaType* declared, bool promoted) {
  // Only scalars are promoted; a parameter of another type arrives as declared even in an
  // old-style definition.
  if (!promoted || !declared->AsScalar()) return declared;
  return declared->PromotedScalarType();
}

// Words gather here until AddRoot hands the record to the next root. Each word is recorded, but a
// set is kept only if it has numbers: two words, one of them with an empty set, leave two records
// and one set.
void CgCvmFactory::Annotate(const DiStep* word, BeLocationSet* locations) {
  if (!pending_) pending_ = new CgRootDebug;
  pending_->records.push_back(word);
  auto* set = static_cast<CgLocationSet*>(locations);
  if (set && !set->Numbers().Empty()) pending_->sets.push_back(set);
}

void CgCvmFactory::AddRoot(BeCvm* tree, bool prologue) {
  CgRootCvm* root = static_cast<CgCvm*>(tree)->AsRoot();
  if (!root) BeInternalError("CgCvmFactory::AddRoot", "Not a root");
  if (!pending_) pending_ = new CgRootDebug;
  if (prologue) pending_->prologue = true;
  // The record now goes with the root. Clearing pending_ makes later annotations start a new one
  // and keeps this one from being deleted through the factory.
  root->SetDebug(pending_);
  pending_ = nullptr;
  const bool afterJumps = block_ && !block_->TakesAfterItsJumps(root->Kind());
  if (!block_ || root->Kind() == 0 || afterJumps) {
    CgBasicBlock* block = blocks_->AppendBlock(true);
    const CgRootCvm* last = block_ ? block_->LastRoot() : nullptr;
    // The old block falls through into the new one unless its last root is of kind 11 or 95.
    if (block_ && !(last && (last->Kind() == 11 || last->Kind() == 95))) block_->SetFallThrough(block);
    block_ = block;
    // The way on after conditional jumps is a block of its own, and every block reached from
    // the first is entered at a label.
    if (afterJumps && root->Kind() != 0) {
      // The label goes in ahead of the root and needs a record of its own, since the pending one
      // has already gone to the root.
      CgLabelCvm* label = maker_->MakeLabel(0);
      blocks_->AdoptLabel(label);
      label->SetDebug(new CgRootDebug);
      block_->Append(label);
    }
  }
  block_->Append(root);
  if (EndsBlock(root->Kind())) block_ = nullptr;
}

bool CgCvmFactory::FinishFunction() {
  // Annotations made after the last root have no root to go to and are dropped.
  delete pending_;
  pending_ = nullptr;
  blocks_->FindExit();
  return blocks_->StartBlock() != nullptr;
}

BeLocation* CgCvmFactory::NewVariableLocation(PaType* type, bool fresh, PaSymbol* symbol, uintptr_t word1,
                                              uintptr_t word2, bool mark, const void* info) {
  // The optimizer's words: whether the variable may live in a register (the allocator's own
  // candidate filter decides that here), and its placement, the alignment in the low byte and
  // the memory attribute above it. A variable's location starts at the variable.
  static_cast<void>(word1);
  // Only the low byte of word2 is passed on: 0x0310 gives an alignment of 0x10, that is 16.
  return maker_->MakeLocation(type, fresh, symbol, 0, mark, uint32_t(word2 & 0xFF),
                              static_cast<CgInlineAsmArgInfo*>(const_cast<void*>(info)));
}

BeLocation* CgCvmFactory::Constant(PaType* type, const SsValue& value, bool inRegister, PaSymbol*) {
  if (inRegister) BeInternalError("CgCvmFactory::Constant", "Can't handle register  constants");
  // The constant's location comes from the current forest's variable table, so a function must
  // have been begun.
  return forest_->Table().ConstantLocation(type, value, 0);
}

BeLocationSet* CgCvmFactory::NewLocationSet() { return maker_->MakeLocationSet(); }

BeLocationSet* CgCvmFactory::LocationSetOf(BeLocation* location) {
  CgVariableLocation* variable = location ? static_cast<CgLocation*>(location)->AsVariableLocation() : nullptr;
  // A null location and one that is no variable end in the same internal error.
  if (!variable) BeInternalError("CgCvmFactory::LocationSetOf", "Illegal location");
  return maker_->MakeLocationSet(*variable);
}

void CgCvmFactory::ModuleStart() {}

void CgCvmFactory::ModuleEnd() {}

BeCvmFactoryExtraInfo* CgCvmFactory::ExtraInfo(BeCvmForest* forest) {
  // Testing forest_ first refuses a null argument before any function is begun, which would
  // otherwise compare equal to the null forest_.
  if (!forest_ || forest != forest_) FatalGeneralErrorF("Wrong forest");
  return &forest_->Table().ExtraInfo();
}
