// Switch-selector narrowing. With T the advised unsigned type, U its signed form and S the
// selector's type, the cases are classified first: a case no larger than T's maximum (read
// unsigned in S) that T's top bit marks is "high", one above it that U still holds is
// "negative". Either kind alone tells the cases apart in T; both at once, or a case U cannot
// hold, do not. The bits above T's width must then equal zero (no negatives) or the sign fill
// of the low part (negatives), else the selector goes to the default.
#include "compiler_core/optimizer/switches/GoNarrowSwitches.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>
#include <vector>

namespace {

struct CaseClasses {
  bool ok = true;
  bool negatives = false;
};

CaseClasses Classify(const GoSwitchTable& table, PaType* selectorType, PaType* narrow, PaType* narrowSigned) {
  const SsAbstractType& unsignedWide = *selectorType->UnsignedType()->SsType();
  const SsAbstractType& signedNarrow = *narrowSigned->SsType();
  SsValue max = SsValue::Zero(*narrow->SsType());
  max.SetMax();
  const SsValue limit = SsValue::Convert(max, unsignedWide);
  CaseClasses classes;
  bool high = false;
  for (const auto& label : table.Cases()) {
    const SsValue& v = label->Value();
    const SsValue inNarrow = SsValue::Convert(v, signedNarrow);
    if (SsValue::Convert(v, unsignedWide) <= limit) {
      high = high || inNarrow.IsNegative();
      classes.ok = !(classes.negatives && high);
    } else if (SsValue::Convert(inNarrow, *v.Type()) == v) {
      classes.negatives = true;
      classes.ok = !high;
    } else {
      classes.ok = false;
    }
    if (!classes.ok) break;
  }
  return classes;
}

// A selector read twice more must not repeat what reading it does: a volatile register or
// `*p++` is read once, into a temporary the copies load.
GoExprCvm* SelectorReadOnce(GoSimpleMaker& maker, GoSwitchCvm& choice) {
  GoExprCvm* selector = choice.Op1();
  if (!GoHasEffects(*selector, true)) return selector;
  PaType* type = selector->Type()->Unqualified();
  GoVarAddrCvm* temporary = maker.MakeTemporaryAddress(type, 0, 0);
  GoExprCvm* load = maker.MakeLoad(type, temporary, nullptr);
  GoExprCvm* value = selector->ReplaceWith(load);
  maker.MakeRootExpr(maker.MakeStore(type, temporary->Clone(maker), value, nullptr))->InsertBefore(&choice);
  return load;
}

// x >> width in `type`, x converted to it first when it is not already of it.
GoExprCvm* HighPart(GoSimpleMaker& maker, GoExprCvm* x, PaType* type, uint16_t width) {
  if (!GoSameType(x->Type()->Unqualified(), type)) x = maker.MakeUnary(x, type, 1);
  return maker.MakeBinaryTyped(go_shr, type, x, maker.MakeConst(width, PaShiftCountType()));
}

void Narrow(GoFunction& function, GoSwitchCvm& choice, PaType* narrow, PaType* narrowSigned, bool negatives) {
  GoSimpleMaker& maker = function.SimpleMaker();
  GoSwitchTable& table = *choice.Table();
  GoExprCvm* x = SelectorReadOnce(maker, choice);
  PaType* wide = x->Type()->Unqualified();
  const uint16_t width = narrow->BitWidth();
  // With negatives the high part is compared with the sign fill of the low part, so both are
  // shifted arithmetically: a logical shift of an unsigned selector wider than twice the
  // narrow width would leave zeros where the fill has ones.
  PaType* shifted = negatives ? wide->SignedType() : wide;
  GoExprCvm* high = HighPart(maker, x->Clone(maker), shifted, width);
  GoExprCvm* expected = nullptr;
  if (negatives) expected = HighPart(maker, maker.MakeUnary(x->Clone(maker), narrowSigned, 1), shifted, width);
  if (wide->BitWidth() == 2 * width) {
    high = maker.MakeUnary(high, narrow, 1);
    if (expected) expected = maker.MakeUnary(expected, narrow, 1);
    else expected = maker.MakeConst(0, narrow);
  } else if (!expected) {
    expected = maker.MakeConst(0, shifted);
  }
  GoExprCvm* outside = maker.MakeCompare(go_ne, 0, high, expected);
  GoLabelCvm* inside = maker.MakeLabel(0);
  maker.MakeJumpOfKind(go_jump_if_true, table.Target(), outside)->InsertBefore(&choice);
  maker.MakeJump(inside)->InsertBefore(&choice);
  GoBasicBlock* block = choice.Block();
  choice.Unlink();
  GoCvmList roots;
  roots.Splice(inside);
  roots.Splice(&choice);
  function.ControlFlow()->NewBlock(roots, block);
  if (negatives) table.ChangeType(narrowSigned, function);
  table.ChangeType(narrow, function);
  GoExprCvm* selector = choice.Op1()->Detach();
  maker.MakeUnary(selector, narrow, 1)->PasteInto(&choice, 1);
  function.MarkChangedAll();
}

}  // namespace

bool GoNarrowSwitches(GoFunction& function) {
  GoTargetControlAdvanced* control = function.TargetControl();
  if (!control) return false;
  std::unique_ptr<GoSwitchAdvice> advice(control->NewSwitchAdvice());
  if (!advice) return false;
  const int32_t kind = advice->SelectorKind();
  PaType* type = kind > 0 && kind < pa_basic_type_kind_slots ? PaType::FromBasicTypeKind(uint8_t(kind)) : nullptr;
  if (!PaIsInteger(type)) return false;
  return GoNarrowSwitchSelectors(function, type->UnsignedType());
}

bool GoNarrowSwitchSelectors(GoFunction& function, PaType* narrow) {
  std::vector<GoSwitchCvm*> switches;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    if (GoRootCvm* last = block->LastRoot(); last && last->AsSwitch() && block->Roots().First() != last)
      switches.push_back(last->AsSwitch());
  PaType* narrowSigned = narrow->SignedType();
  bool changed = false;
  for (GoSwitchCvm* choice : switches) {
    PaType* type = choice->Op1()->Type();
    GoSwitchTable* table = choice->Table();
    if (!PaIsInteger(type) || !table || narrow->BitWidth() >= type->BitWidth() ||
        table->CaseType()->BitWidth() != type->BitWidth())
      continue;
    const CaseClasses classes = Classify(*table, type, narrow, narrowSigned);
    if (!classes.ok) continue;
    Narrow(function, *choice, narrow, narrowSigned, classes.negatives);
    changed = true;
  }
  return changed;
}
