// The rewriting of operations into calls of the target's routines.
#include "compiler_core/optimizer/output/GoOutputCallRewriting.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cstdio>

namespace {

constexpr const char* kPlace = "GoOutputCvmToCallTransformer::RewriteNode";

[[noreturn]] void RewriteError(const char* text) { GoInternalError(kPlace, text); }

// The walk is post-order and ends at `tree` itself, so it never climbs into the parent or siblings
// of a subtree that is still linked.
bool ContainsCall(const GoExprCvm* tree) {
  for (const GoExprCvm* node = tree->FirstLeaf(); node; node = node == tree ? nullptr : node->PostOrderNext())
    if (node->AsCall(go_any_kind)) return true;
  return false;
}

// Whether the node sits in the argument list of a call.
bool InsideCallArguments(const GoExprCvm* node) {
  // Looks at every ancestor up to the statement, not just the direct parent, so a node deep inside
  // an argument's arithmetic counts too.
  for (const GoCvm* parent = node->Parent(); parent && !parent->AsRoot(go_any_kind);
       parent = static_cast<const GoExprCvm*>(parent)->Parent())
    if (parent->Kind() == go_arg) return true;
  return false;
}

// A value whose truth a jump or a conditional expression tests.
bool UnderCondition(const GoExprCvm* node) {
  const GoCvm* parent = node->Parent();
  if (!parent) return false;
  if (const GoJumpCvm* jump = parent->AsRoot(go_any_kind) ? const_cast<GoCvm*>(parent)->AsJump(go_any_kind) : nullptr)
    return jump->Op1() == node;
  return parent->Kind() == go_qmark && parent->Op1() == node;
}

GoExprCvm* Parent(GoExprCvm* node) {
  GoCvm* parent = node->Parent();
  return parent && !parent->AsRoot(go_any_kind) ? static_cast<GoExprCvm*>(parent) : nullptr;
}

}  // namespace

// Answers false at the first node with an effect. A kind in neither list is fatal when the walk
// reaches it, so a new expression kind has to be added to one of them.
bool GoIsSideEffectFree(const GoExprCvm* tree) {
  for (const GoExprCvm* node = tree->FirstLeaf(); node; node = node == tree ? nullptr : node->PostOrderNext()) {
    const int32_t kind = node->Kind();
    switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 21: case 22: case 23: case 24: case 25: case 28: case 29:
    case 33: case 34: case 35: case 45: case 48: case 52: case 53: case 54: case 57: case 84:
      return false;
    case go_bit_load:
    case go_load:
      if (node->AsIndExpr(go_any_kind)->IsVolatileAccess()) return false;
      break;
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 26: case 27: case 30: case 31: case 32:
    case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: case 44: case 47: case 59: case 76:
    case 83: case 88:
      break;
    default: FatalGeneralError("Illegal operation in tree");
    }
  }
  return true;
}

std::string GoConstantObjectName(const SsValue& value, PaType* type) {
  std::string name = "__Constant_";
  // The size is rounded up to whole words, and words are not zero-padded: 6 bytes give (6 + 3) / 4
  // = 2 words, and the words 0x10 and 0x2 give "__Constant_10_2". The underscore keeps 1,23 apart
  // from 12,3.
  const uint64_t words = (type->Size() + 3) / 4;
  for (uint64_t i = 0; i < words; ++i) {
    char word[12];
    std::snprintf(word, sizeof word, "%x", unsigned(value.ToValue(unsigned(i))));
    name += (i ? "_" : "") + std::string(word);
  }
  return name;
}

GoOutputCvmToCallTransformer::GoOutputCvmToCallTransformer(GoFunctionImpl& function, GoTargetControlAdvanced& target,
                                                           GoConstantMap& constants, GoCallSetMap& callSets)
    : function_(function), maker_(function.SimpleMaker()), target_(target), constants_(constants),
      callSets_(callSets) {}

// Statements made by a rewrite go in front of the current root, so this forward walk does not
// visit them. The next root is read only after the rewrite, which replaces nodes within the root
// but not the root itself.
void GoOutputCvmToCallTransformer::Run() {
  GoCvmList& roots = function_.RootList();
  for (GoRootCvm* root = roots.First(); root; root = root->NextOrNull(roots.First())) RewriteRoot(*root);
}

void GoOutputCvmToCallTransformer::RewriteRoot(GoRootCvm& root) {
  statement_ = &root;
  // Operands before the node; the list is taken first because rewriting replaces nodes.
  std::vector<GoExprCvm*> nodes;
  for (int position : {1, 2}) {
    GoExprCvm* top = position == 1 ? root.Op1() : root.Op2();
    for (GoExprCvm* node = top ? static_cast<GoCvm*>(top)->FirstLeaf() : nullptr; node; node = node == top ? nullptr : node->PostOrderNext())
      nodes.push_back(node);
  }
  for (GoExprCvm* node : nodes) RewriteNode(node);
  // Temporaries are released only here because the statement's tree still reads them; releasing
  // one earlier could give two operands of the same statement the same variable.
  for (auto& [code, variable] : handedOut_) freeTemporaries_[code].push_back(variable);
  handedOut_.clear();
}

GoVar* GoOutputCvmToCallTransformer::AcquireTemporary(PaType* type) {
  const uint16_t code = type->Parst();
  std::vector<GoVar*>& free = freeTemporaries_[code];
  GoVar* variable = nullptr;
  if (free.empty()) {
    variable = function_.VarTab().NewTemporary(type);
  } else {
    variable = free.back();
    free.pop_back();
  }
  handedOut_.emplace_back(code, variable);
  return variable;
}

// The pointer type comes from the caller and not from the variable, since a reused temporary was
// created for whichever type with that code came first.
GoExprCvm* GoOutputCvmToCallTransformer::AddressOf(GoVar* variable, PaType* type) {
  return maker_.MakeVarAddr(variable, type->PointerTo());
}

// Each store lands directly before the statement and so behind the stores made earlier for it:
// they run in the order they were made. RewriteNode relies on this when it saves a destination
// address first and then copies an operand through it.
void GoOutputCvmToCallTransformer::StoreBefore(GoExprCvm* address, GoExprCvm* value, PaType* type) {
  GoRootCvm* store = maker_.MakeRootExpr(maker_.MakeStore(type, address, value, nullptr));
  store->InsertBefore(statement_);
}

// An operand without a call comes back untouched. Otherwise its value is stored ahead of the
// statement and a load of the temporary takes its place. Target flag 7 switches this off, and
// calls then stay nested.
GoExprCvm* GoOutputCvmToCallTransformer::OutsideCalls(GoExprCvm* operand) {
  if (GoFlagTest(function_.TargetSettings().Flags(), 7) || !ContainsCall(operand)) return operand;
  GoVar* temporary = AcquireTemporary(operand->Type());
  StoreBefore(AddressOf(temporary, operand->Type()), operand, operand->Type());
  return maker_.MakeLoad(operand->Type(), AddressOf(temporary, operand->Type()), nullptr);
}

// A null type, which results when the routine has fewer parameters than there are arguments, keeps
// the operand's own type. A constant is converted on the spot and so stays a constant.
GoExprCvm* GoOutputCvmToCallTransformer::ByValue(GoExprCvm* operand, PaType* type) {
  if (type && !GoSameType(type, operand->Type())) {
    if (GoConstCvm* constant = operand->AsConst()) {
      GoExprCvm* converted = maker_.CreateConst(SsValue::Convert(constant->ValueStorage(), *type->SsType()), type);
      delete operand;
      operand = converted;
    } else if (operand->Kind() == go_convert && operand->Op1() && GoSameType(operand->Op1()->Type(), type)) {
      GoExprCvm* inner = operand->Op1()->Detach();
      delete operand;
      operand = inner;
    } else {
      operand = maker_.MakeUnary(operand, type, 0);
    }
  }
  return OutsideCalls(operand);
}

// Tries the cheapest form first: a load gives up its own address, so nothing is copied; a constant
// gets a named object; everything else is stored into a temporary.
GoExprCvm* GoOutputCvmToCallTransformer::ByAddress(GoExprCvm* operand, PaType* pointerType) {
  if (!pointerType || !pointerType->AsPointer()) FatalGeneralError("Must be a pointer type!");
  PaType* target = pointerType->PointedToType();
  if (operand->Kind() == go_load && operand->Op1()) {
    GoExprCvm* address = operand->Op1();
    // A conversion between pointers of equal size does not change the address, so the type
    // comparison looks through it and the inner address is the one passed.
    if (address->Kind() == go_convert && address->Op1() && address->Op1()->Type()->Size() == address->Type()->Size())
      address = address->Op1();
    if (address->Type()->AsPointer() && GoSameType(address->Type()->PointedToType(), target)) {
      address = address->Detach();
      delete operand;
      return OutsideCalls(address);
    }
  }
  if (GoConstCvm* constant = operand->AsConst()) {
    const std::string name = GoConstantObjectName(constant->ValueStorage(), operand->Type());
    // The map outlives the statement, so equal constants in later statements share one object. No
    // store is made for it; its value travels in `constants_`. It is not put among the free
    // temporaries either, so no later operand can overwrite it.
    GoVar*& object = constantObjects_[name];
    if (!object) {
      object = function_.VarTab().NewTemporary(operand->Type());
      constants_.emplace(object, GoNamedConstant{name, constant->ValueStorage(), operand->Type()});
    }
    PaType* type = operand->Type();
    delete operand;
    return AddressOf(object, type);
  }
  return ViaTemporary(operand);
}

GoExprCvm* GoOutputCvmToCallTransformer::ViaTemporary(GoExprCvm* operand) {
  GoVar* temporary = AcquireTemporary(operand->Type());
  PaType* type = operand->Type();
  StoreBefore(AddressOf(temporary, type), operand, type);
  return AddressOf(temporary, type);
}

GoExprCvm* GoOutputCvmToCallTransformer::Prepare(GoExprCvm* operand, int32_t style, PaType* type,
                                                 const GoExprCvm* destination, const char* which) {
  switch (style) {
  case 0: return ByValue(operand, type);
  case 1: return ByAddress(operand, type ? type : operand->Type()->PointerTo());
  case 2: return ViaTemporary(operand);
  case 7: {
    if (!destination || std::string(which) != "op1") RewriteError("bad passing style for op1");
    // Two clones are needed because the store and the argument each take a node of their own,
    // while the original destination stays in the enclosing store.
    GoExprCvm* place = destination->Clone(maker_);
    StoreBefore(place, operand, operand->Type());
    return destination->Clone(maker_);
  }
  default: RewriteError(std::string(which) == "op1" ? "passing style for op1 NYI" : "passing style for op2 NYI");
  }
}

// Only the direct address of a variable is recorded; a plain value or a pointer loaded from memory
// leaves both sets unchanged.
void GoOutputCvmToCallTransformer::RecordArgument(const GoExprCvm* argument, GoCallSets& sets, bool written) {
  const GoVarAddrCvm* address = argument ? argument->AsVarAddr() : nullptr;
  const GoVar* variable = address ? address->Variable() : nullptr;
  // A negative number would become a huge bit index in the cast below.
  if (!variable || variable->Number() < 0) return;
  (written ? sets.writes : sets.reads).Insert(uint32_t(variable->Number()));
}

// When the target declines, the node stays as it is. Otherwise the operands are detached and
// prepared, the second one first, and the call is built and put in place of the node or of its
// enclosing store. For example, x = a op b with style 1 for the operands and the result can become
// call(&x, &a, &b), which replaces the whole store.
void GoOutputCvmToCallTransformer::RewriteNode(GoExprCvm* node) {
  GoCallRewrite answer;
  if (!target_.RewritesAsCall(GoCvmAdapter(node), &answer)) return;
  GoExprCvm* first = node->Op1() ? node->Op1()->Detach() : nullptr;
  GoExprCvm* second = node->Op2() ? node->Op2()->Detach() : nullptr;
  // The styles are applied after the swap, so with `swap` set op1Style governs what was the node's
  // second operand.
  if (answer.swap) std::swap(first, second);
  int32_t op1Style = answer.op1Style;
  int32_t op2Style = answer.op2Style;

  // The parameter types: the routine's, or the operands' own.
  std::vector<PaType*> parameters;
  PaType* routineType = answer.routine ? answer.routine->Type() : nullptr;
  if (routineType)
    for (uint32_t i = 0; i < routineType->ParameterCount(); ++i) parameters.push_back(routineType->ParameterType(i));
  const size_t count = parameters.size();
  // Parameters are counted from the end because a result address may come first. With the
  // parameters (result, a, b), op2 takes index 3 - 1 = 2 and op1 index 3 - 2 = 1; with (a, b) the
  // same counting gives 1 and 0. Without a second argument op1 takes the last one.
  auto parameter = [&](GoExprCvm* operand, size_t fromEnd, int32_t style) -> PaType* {
    if (routineType) return count >= fromEnd ? parameters[count - fromEnd] : nullptr;
    if (!operand) return nullptr;
    if (node->Kind() == go_load || node->Kind() == go_store) return first ? first->Type() : nullptr;
    return style == 1 || style == 2 ? operand->Type()->PointerTo() : operand->Type();
  };

  // The second operand, or the constant of the style that stands in for it.
  GoExprCvm* argument2 = nullptr;
  if (second) {
    if (op2Style > 2) RewriteError("passing style for op2 NYI");
    argument2 = Prepare(second, op2Style, parameter(second, 1, op2Style), nullptr, "op2");
  } else if (op2Style == 8) {
    // Style 8 passes a number held by the node itself instead of an operand: a go_bit_load with
    // bit offset 3 passes 3, and a go_sign_extend passes its access size.
    GoBitCvm* bit = node->AsBit(go_any_kind);
    if (!bit || (node->Kind() != go_bit_load && node->Kind() != go_sign_extend))
      FatalGeneralError("Illegal use of argument passing style.");
    PaType* shift = PaShiftCountType() ? PaShiftCountType() : node->Type();
    argument2 = maker_.MakeConst(node->Kind() == go_bit_load ? bit->BitOffset() : bit->AccessSize(), shift);
  }

  GoExprCvm* store = Parent(node);
  // A store offers its destination only when this node is its whole stored value; a node within
  // the address or deeper in the value has none.
  if (store && (store->Kind() != go_store || store->Op2() != node)) store = nullptr;
  GoExprCvm* destination = store ? store->Op1() : nullptr;

  GoExprCvm* argument1 = nullptr;
  if (first) {
    if (op1Style == 7 && !destination) RewriteError("bad passing style for op1");
    if (op1Style > 2 && op1Style != 7) RewriteError("passing style for op1 NYI");
    argument1 = Prepare(first, op1Style, parameter(first, argument2 ? 2 : 1, op1Style), destination, "op1");
  }

  // Without a routine the node survives with its kind unchanged and only receives the prepared
  // operands, in swapped order if that was asked for.
  if (!answer.routine) {
    if (!argument1) FatalGeneralError("op1 can't be zero");
    if (!argument2) FatalGeneralError("op2 can't be zero");
    if (op2Style != 0 && second) argument2 = maker_.MakeLoad(second->Type(), argument2, nullptr);
    node->PasteChild(argument1, 1, false);
    node->PasteChild(argument2, 2, false);
    return;
  }

  const int32_t resultStyle = answer.resultStyle;
  if (resultStyle > 8) RewriteError("passing style for result NYI");
  if (resultStyle == 7) RewriteError("bad passing style for result (2)");
  if (resultStyle == 2 && !destination) RewriteError("bad passing style for result (1)");
  PaType* resultType = node->Type();
  // The place the routine writes its result into, for the styles that pass one.
  GoExprCvm* resultPlace = nullptr;
  // Styles 1, 3 and 5 can write straight into the enclosing store's destination. Without such a
  // store, they use a temporary.
  const bool intoDestination = destination && (resultStyle == 1 || resultStyle == 3 || resultStyle == 5);
  if (resultStyle != 0 && resultStyle != 8) {
    // A destination without side effects may be evaluated several times, so clones of it serve for
    // the copy and for the argument.
    if (intoDestination && GoIsSideEffectFree(destination)) {
      resultPlace = destination->Clone(maker_);
    } else if (intoDestination) {
      // Here the address is computed once into a pointer temporary, and later uses load that
      // pointer. The original destination disappears with the store below, so its effects still
      // happen once.
      GoVar* pointer = AcquireTemporary(destination->Type());
      StoreBefore(AddressOf(pointer, destination->Type()), destination->Clone(maker_), destination->Type());
      resultPlace = maker_.MakeLoad(destination->Type(), AddressOf(pointer, destination->Type()), nullptr);
    } else {
      resultPlace = AddressOf(AcquireTemporary(resultType), resultType);
    }
    // The in-place forms: the operand is copied into the result place, whose address it passes.
    GoExprCvm** inPlace = resultStyle == 3 || resultStyle == 4 ? &argument1 : resultStyle == 5 || resultStyle == 6 ? &argument2 : nullptr;
    // Styles 3 and 4 work in place on op1, 5 and 6 on op2. With style 4 and op2 by address, a op b
    // becomes t = a, then call(&t, &t, &b), and the node turns into a load of t.
    if (inPlace && *inPlace) {
      GoExprCvm* value = op1Style == 0 && inPlace == &argument1 ? *inPlace : maker_.MakeLoad(resultType, *inPlace, nullptr);
      StoreBefore(resultPlace->Clone(maker_), value, resultType);
      *inPlace = resultPlace->Clone(maker_);
    }
  }

  // Each step wraps the list built so far, so the arguments are added last to first: the result
  // address ends up outermost, then op1, then op2. This matches the lookup of parameter types from
  // the end.
  GoExprCvm* arguments = maker_.MakeLeaf();
  GoCallSets sets;
  if (argument2) {
    RecordArgument(argument2, sets, false);
    arguments = maker_.MakeBinary48(arguments, argument2);
  }
  if (argument1) {
    RecordArgument(argument1, sets, false);
    arguments = maker_.MakeBinary48(arguments, argument1);
  }
  if (resultPlace) {
    const GoVarAddrCvm* address = resultPlace->AsVarAddr();
    // The result counts as a write only if it covers the whole variable. A 4-byte result placed in
    // a 16-byte variable is recorded as a read, since the remaining bytes keep their old value. In
    // the in-place forms a fully covered variable appears in both sets.
    RecordArgument(resultPlace, sets, address && address->Variable()->Type()->Size() == resultType->Size());
    // The call gets a clone because the last branch below uses `resultPlace` itself as the address
    // of its load.
    arguments = maker_.MakeBinary48(arguments, resultPlace->Clone(maker_));
  }
  GoExprCvm* call = maker_.MakeFCall(routineType, answer.resultType ? answer.resultType : resultType,
                                     maker_.MakeFuncAddr(answer.routine, routineType ? routineType->PointerTo() : nullptr),
                                     arguments, nullptr,
                                     DiCall::NewToFunction(answer.routine, nullptr), nullptr, nullptr, 1, nullptr,
                                     nullptr);
  // The key is this very node, so the entry holds wherever the call is placed in the tree, but a
  // clone of the call would not be found.
  callSets_.emplace(call->AsCall(go_any_kind), std::move(sets));

  if (resultStyle == 0 || resultStyle == 8) {
    GoExprCvm* value = call;
    if (resultStyle == 0 && !GoSameType(call->Type(), resultType)) value = maker_.MakeUnary(value, resultType, 0);
    // A call result that is tested directly becomes an explicit comparison with 0. This and the
    // check for enclosing arguments look at the parents of `node`, so both must come before it is
    // replaced. Style 8 skips the conversion, the comparison and the move out of arguments.
    if (resultStyle == 0 && UnderCondition(node))
      value = maker_.MakeCompare(go_ne, 0, value, maker_.MakeConst(0, value->Type()));
    if (resultStyle == 0 && InsideCallArguments(node)) value = OutsideCalls(value);
    delete node->ReplaceWith(value);
  } else if (intoDestination && resultStyle != 4 && resultStyle != 6) {
    // The routine writes the destination itself, so the call replaces the whole store and not just
    // the stored value. Where a condition tested the store, the value returned by the call is
    // compared with 0 instead.
    GoExprCvm* replacement = UnderCondition(store) ? maker_.MakeCompare(go_ne, 0, call, maker_.MakeConst(0, call->Type()))
                                                   : call;
    delete store->ReplaceWith(replacement);
  } else {
    // The call becomes a statement of its own, after any in-place copy and before the current
    // statement, and the node turns into a load of the result. No call is left in the tree here,
    // so OutsideCalls is not needed.
    maker_.MakeRootExpr(call)->InsertBefore(statement_);
    delete node->ReplaceWith(maker_.MakeLoad(resultType, resultPlace, nullptr));
  }
}
