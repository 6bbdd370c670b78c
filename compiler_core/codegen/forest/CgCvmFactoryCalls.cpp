// Calls as the factory makes them: the callee's convention, the hidden result pointer, the
// arguments re-linked in the order their layout gives (a variadic call's extras after them, on
// the stack), the fixed argument frame, and the load of a result that comes back through memory.
#include "compiler_core/codegen/forest/CgCvmFactory.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

CgLocationSet* NonEmpty(BeLocationSet* set) {
  auto* locations = static_cast<CgLocationSet*>(set);
  return locations && !locations->Numbers().Empty() ? locations : nullptr;
}

// The argument links of a chain, head first, and the begin-call node that ends it.
std::vector<CgParaCvm*> ArgumentLinks(CgCvm* chain, CgCvm*& end) {
  std::vector<CgParaCvm*> links;
  end = nullptr;
  for (CgCvm* link = chain; link; link = link->RawOp1()) {
    if (CgParaCvm* argument = link->AsPara()) {
      links.push_back(argument);
      continue;
    }
    end = link;
    break;
  }
  return links;
}

// The arguments of a variadic call beyond the declared parameters, taken off the links: they
// travel outside the argument layout.
std::vector<CgParaCvm*> VariadicExtras(std::vector<CgParaCvm*>& links, PaType* functionType) {
  if (!functionType || !functionType->IsVariadic()) return {};
  const size_t declared = functionType->LoweredParameterCount();
  if (links.size() <= declared) return {};
  std::vector<CgParaCvm*> extras(links.begin() + std::ptrdiff_t(declared), links.end());
  links.resize(declared);
  return extras;
}

bool HoldsCall(CgCvm& top) {
  for (CgCvm* node = top.FirstLeaf();; node = node->NextInEvaluationOrder()) {
    if (node->Kind() == 3 || node->Kind() == 4) return true;
    if (node == &top) return false;
  }
}

}  // namespace

BeCallingConvention* CgCvmFactory::CallConvention(PaSymbol* callee, PaType* functionType) {
  if (callee && ownConvention_(callee) && !target_->HasTargetCallingConvention(functionType)) {
    if (!ownConventionDefault_) ownConventionDefault_ = std::make_unique<BeCallingConvention>(1, 0, uint32_t(-1));
    return ownConventionDefault_.get();
  }
  if (convention_) return convention_;
  return target_->CallingConventionFor(0, functionType);
}

BeCvm* CgCvmFactory::Call(const BeCallDescription& call) { return MakeCall(call, false); }

BeCvm* CgCvmFactory::VirtualCall(const BeCallDescription& call) { return MakeCall(call, true); }

BeCvm* CgCvmFactory::MakeCall(const BeCallDescription& description, bool isVirtual) {
  CgLocationSet* sideEffects = NonEmpty(description.sideEffects);
  CgCvm* callee = static_cast<CgCvm*>(description.callee);
  PaSymbol* symbol = nullptr;
  if (callee && callee->Kind() == 40 && callee->Location())
    symbol = static_cast<CgLocation*>(callee->Location())->Symbol();
  PaType* functionType = description.functionType;
  BeCallingConvention* convention = CallConvention(symbol, functionType);
  const bool ownConvention = convention == ownConventionDefault_.get();

  // The hidden result pointer: the function's own return address for a call whose value the
  // function returns, else the address of a new temporary. The callee decides by its declared
  // return type; the call's own type may be the integer of the same size that a small
  // structure's value is carried in.
  PaType* resultType = description.resultType;
  PaType* declaredType = functionType && functionType->AsFunction() ? functionType->AsFunction()->ReturnType() : nullptr;
  PaType* hidden = resultType ? convention->HiddenResultType(functionType, declaredType ? declaredType : resultType)
                              : nullptr;
  CgVariableLocation* temporary = nullptr;
  CgCvm* chain = static_cast<CgCvm*>(description.arguments);
  CgCvm* end = nullptr;
  std::vector<CgParaCvm*> links = ArgumentLinks(chain, end);
  for (CgParaCvm* link : links)
    if (link->RawOp1()) link->RawOp1()->Detach();
  std::vector<CgParaCvm*> extras = VariadicExtras(links, functionType);
  bool hiddenFlag = false;
  if (hidden) {
    hiddenFlag = convention->HiddenResultFlag(functionType, symbol);
    CgVariableLocation* own = forest_->Info().ReturnAddressLocation();
    CgCvm* pointer = nullptr;
    if (description.kind == 5 && own) {
      pointer = maker_->MakeLoadOf(*own);
    } else {
      temporary = maker_->MakeLocation(resultType, true, nullptr, 0, false, 0, nullptr);
      pointer = maker_->MakeAutomaticAddress(*temporary);
    }
    CgParaCvm* argument = maker_->MakePara(hidden, nullptr, pointer, hidden, 0, new CgFunctionArgument(hidden));
    if (convention->HiddenResultArgumentLast(functionType))
      links.push_back(argument);
    else
      links.insert(links.begin(), argument);
  }
  std::vector<BeFunctionArgument*> arguments;
  for (CgParaCvm* link : links) arguments.push_back(link->FunctionArgument());
  BeArgLayoutConcrete* layout =
      convention->CreateArgumentLayout(functionType, arguments, hidden != nullptr, hiddenFlag ? 1 : 0);
  // The chain in passing order, ending with the begin-call node: the extras of a variadic call
  // lie on the stack beyond every laid-out argument, the first extra nearest to them.
  for (CgParaCvm* extra : extras) convention->SetStackSlotOf(*extra->FunctionArgument());
  std::vector<CgParaCvm*> passing;
  for (uint32_t position = 0; position < links.size(); ++position) passing.push_back(links[layout->ArgumentAt(position)]);
  passing.insert(passing.end(), extras.begin(), extras.end());
  CgCvm* next = end;
  if (end) end->Detach();
  for (auto link = passing.rbegin(); link != passing.rend(); ++link) {
    if (next) next->Paste(*link, 1);
    next = *link;
  }
  const CgAccessRef access = CgAccessRef::Call(nullptr, sideEffects);
  const uintptr_t word = passAttributeWord_ ? description.attributeWord : 0;
  PaType* type = hidden ? hidden : resultType;
  CgCallCvm* node = nullptr;
  if (isVirtual) {
    node = maker_->MakeVCall(type, next, int32_t(description.vptrOffset), description.vptrType,
                             description.vtableIndex, functionType, symbol, 0, 1, layout, 0, word,
                             description.callPointNumber, nullptr, access, NonEmpty(description.reads));
  } else {
    node = maker_->MakeCall(description.kind, type, callee, next, functionType, symbol, 0, 1, layout, 0,
                            word, description.callPointNumber, nullptr, access, NonEmpty(description.reads), false);
  }
  if (temporary) node->SetResultTemporary(temporary);
  if (!description.debugCalls.empty()) node->SetCallees(description.debugCalls.front());
  if (description.kind != 5 && !ownConvention) AttachFixedFrame(*node, next);
  if (!hidden || description.kind == 5) return node;
  return maker_->MakeLoad(resultType, node, hidden,
                          temporary ? CgAccessRef::SingleRead(*temporary) : CgAccessRef());
}

void CgCvmFactory::AttachFixedFrame(CgCvm& call, CgCvm* arguments) {
  if (!target_->UsesFixedArgumentFrame()) return;
  const uint32_t size = target_->ArgumentFrameSize(0, 0, call);
  if (size == 0) return;
  CgCvm* end = nullptr;
  for (CgParaCvm* link : ArgumentLinks(arguments, end))
    if (link->Op2() && HoldsCall(*link->Op2())) FatalGeneralError("Cannot combine nested calls with fixed frame");
  auto* begin = end ? dynamic_cast<CgBeginCallCvm*>(end) : nullptr;
  if (!begin) return;
  CgVariableLocation* frame = forest_->Table().TemporaryLocation(size, 1);
  frame->SetFlag();
  begin->SetLocation(frame);
  frame->AddUser(begin);
  frame->AddUser(&call);
}
