// The generic answers of the module-wide target control.
#include "compiler_core/optimizer/entry/GoTargetControl.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapterBoolQuery.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoClusterKeys.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Supplies the default answers a target inherits when it does not override a question. Questions
// about operations are translated to node kinds and looked up in the settings held by GoMain, so
// they reflect what the target registered during setup. Step questions first match the shape of
// the surrounding nodes and consult the tables only if it fits. The factory methods return new
// objects as raw pointers, and CreateAdvancedFor wraps one of them in an owner. Questions without
// a sensible default stop the compiler.
GoTargetSettings& Settings() { return GoMain::Instance().TargetSettings(); }

// A null type is accepted and counts as not scalar, so callers can pass a node's type unchecked.
bool IsScalar(PaType* type) { return type && type->AsScalar(); }


// Pointers are ruled out before the basic kind is read, since they can be scalar too.
bool IsBool(PaType* type) { return IsScalar(type) && !type->AsPointer() && type->BasicTypeKind() == pa_bool; }

bool IsConstantWithValue(GoCvmAdapter node, int64_t value) {
  if (node.Operator() != go_op_const) return false;
  // Word 1 is the high half and word 0 the low half. The uint32_t cast on the low word prevents
  // sign extension: words 0 and 0x80000000 give 2147483648, not a negative number. Two words of
  // 0xFFFFFFFF give -1.
  return (int64_t(uint32_t(node.Constant(1))) << 32 | uint32_t(node.Constant(0))) == value;
}

bool IsSupportedFor(int32_t op, GoCvmAdapter node) {
  // The lookup needs the result type and the type of the first operand, so the node must have an
  // operand 1.
  return Settings().IsOperationSupported(GoCvmOperatorToKind(op), node.Type(), node.Op1(false).Type());
}

// A pointer step: the access it feeds (through an addition of the step-like constant) must be
// a scalar load or store of the step's size.
bool IsPointerStepSupported(GoCvmAdapter node, int32_t op, int32_t step, GoWord stepLike) {
  if (!node.HasParent(false)) return false;
  GoCvmAdapter access = node.Parent(false);
  // An address addition with a constant is skipped over to reach the access behind it, provided
  // the constant equals stepLike. An addition of anything else is not skipped and then fails the
  // load or store test below.
  if (access.Operator() == go_op_addr_add && access.HasOp2() && access.Op2(false).Operator() == go_op_const) {
    if (!IsConstantWithValue(access.Op2(false), stepLike)) return false;
    if (!access.HasParent(false)) return false;
    access = access.Parent(false);
  }
  if (access.Operator() != go_op_load && access.Operator() != go_op_store) return false;
  PaType* type = access.Type();
  if (!IsScalar(type)) return false;
  int64_t size = int64_t(type->Size());
  // Both directions are accepted: a step of 4 or -4 fits a 4-byte access, while a step of 8 does
  // not. Sizes are compared as signed 64-bit values so that a negative step can be negated and
  // compared correctly.
  if (size != step && size != -int64_t(step)) return false;
  // The table is asked about the step node itself, not about the access it feeds.
  return IsSupportedFor(op, node);
}

// A counter step: the counter must be tested against the end value the step reaches.
bool IsCounterStepSupported(GoCvmAdapter node, int32_t op, int32_t step) {
  if (!node.HasParent(false)) return false;
  GoCvmAdapter test = node.Parent(false);
  if (!test.HasOp2()) return false;
  GoCvmAdapter bound = test.Op2(false);
  // Accepts only loops that run down to zero, written as counter >= 1, counter == 0 or counter !=
  // 0. An equivalent test in another form, such as counter > 0, is answered with no.
  bool fits = (test.Operator() == go_op_ge && IsConstantWithValue(bound, 1)) ||
              ((test.Operator() == go_op_eq || test.Operator() == go_op_ne) && IsConstantWithValue(bound, 0));
  if (!fits || !IsSupportedFor(op, node)) return false;
  // A step of -1 is fine for signed and unsigned counters alike; other values must pass the
  // wrap-around check below.
  if (step == -1) return true;
  PaType* type = node.Type();
  if (type->IsSigned()) return false;
  // In an unsigned type the largest value acts as minus one. With a 1-byte counter, 5 + 255 is
  // 260, which wraps to 4; 65535 does the same for 2 bytes.
  switch (type->Size()) {
  case 1:
    return step == 255;
  case 2:
    return step == 65535;
  case 4:
    return step == -1;
  default:
    return false;
  }
}

}  // namespace

GoTargetControlAdvanced* GoTargetControl::CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                                         bool noSizeConstraints) {
  // The new control is given a reference to this object, so this object must outlive it.
  return new GoTargetControlAdvanced(*this, routine, goal, levelClass, noSizeConstraints);
}

// Calls the virtual CreateAdvanced, so a target's override takes effect here as well. The object
// to ask comes from Self on the new control and may differ from the owned one, which is why both
// are returned together.
GoAdvancedControl GoTargetControl::CreateAdvancedFor(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                                     bool noSizeConstraints) {
  GoAdvancedControl control;
  control.owner.reset(CreateAdvanced(routine, goal, levelClass, noSizeConstraints));
  control.asked = control.owner->Self();
  return control;
}

// Forwards to the version that takes a type, so a target that overrides only that one answers both
// questions.
int32_t GoTargetControl::IndirectOffsetRangeOf(GoCvmAdapter node, PaSymbol* routine) {
  return IndirectOffsetRange(node.Type(), routine);
}

int32_t GoTargetControl::IndirectOffsetRange(PaType*, PaSymbol*) {
  GoInternalError("GoTargetControl::IndirectOffsetRange",
                  "Must override this if enabling eitherCSE Pointer ranges or static clustering.");
}

int32_t GoTargetControl::ClusterKey(PaSymbol* variable, GoWord word) {
  // The checks run from general to specific, and each one makes the next dereference valid: symbol
  // present and defined, then a variable, then a data type.
  if (!variable || !variable->IsDefined()) GoInternalError("GoTargetControl::ClusterKey", "Symbol not defined");
  PaVariableSymbol* data = variable->AsVariableSymbol();
  if (!data) GoInternalError("GoTargetControl::ClusterKey", "Non variable symbol");
  if (!data->Type() || !data->Type()->AsData()) GoInternalError("GoTargetControl::ClusterKey", "No data type");
  int32_t placement = GoPlacementClass(*data);
  std::optional<std::string> segment = GoMain::Instance().SegmentNameOf(*data, word);
  // Only segment and placement enter the key, so the variable's own identity does not separate it
  // from others with the same pair. The segment is optional and may be empty.
  return GoClusterKeys::Instance().KeyOf(segment, placement);
}

GoCseController* GoTargetControl::CreateCseController(GoCseTable* candidates, GoCseTable* addresses,
                                                      GoTargetControlAdvanced& advanced) {
  return new GoCseController(candidates, addresses, advanced);
}

bool GoTargetControl::HasOperationEntries() { return Settings().HasOperationEntries(); }

bool GoTargetControl::HasBitFieldEntries() { return Settings().HasBitFieldEntries(); }

bool GoTargetControl::IsOperationSupported(int32_t op, GoCvmAdapter node) { return IsSupportedFor(op, node); }

// Same lookup as IsOperationSupported, but with types supplied by the caller, so it works where no
// node exists yet. The word argument is ignored.
bool GoTargetControl::IsOperationSupportedForTypes(int32_t op, GoWord, PaType* resultType, PaType* operandType) {
  return Settings().IsOperationSupported(GoCvmOperatorToKind(op), resultType, operandType);
}

int32_t GoTargetControl::MemoryForConstants() {
  GoInternalError("GoTargetControl::MemoryForConstants", "Must override this function!");
}

bool GoTargetControl::SplitsBooleanTest(GoCvmAdapter node, const GoCvmAdapterBoolQuery& query) {
  // A largest shift count of 0 means no split; 1 or more means yes.
  return query.LargestShiftCount(node) > 0;
}

bool GoTargetControl::SplitsBooleanStore(GoCvmAdapter node, const GoCvmAdapterBoolQuery& query) {
  return query.LargestShiftCount(node) > 0;
}

bool GoTargetControl::IntrinsicQuery(const GoTargetQueryObject* object, GoWord word) {
  // A null object answers no, and any nonzero query result, including a negative one, counts as
  // yes.
  return object && object->Query(word) != 0;
}

bool GoTargetControl::TargetFlagSeven(GoWord, GoWord, GoWord) { return GoFlagTest(Settings().Flags(), 7); }

bool GoTargetControl::IsMulOrUnsignedDiv(GoCvmAdapter node) {
  PaType* type = node.Type();
  if (!PaIsInteger(type)) return false;
  int32_t op = node.Operator();
  // Multiplication qualifies for signed and unsigned integers, division only for unsigned ones.
  return op == go_op_mul || (op == go_op_div && !type->IsSigned());
}

bool GoTargetControl::IsStepAccessSupported(GoCvmAdapter node, GoWord, int32_t op, int32_t step, GoWord stepLike,
                                            PaSymbol*) {
  PaType* type = node.Type();
  // Pointers are tested first and are the only case that uses stepLike. A type that is neither
  // pointer nor integer gets no.
  if (type && type->AsPointer()) return IsPointerStepSupported(node, op, step, stepLike);
  if (PaIsInteger(type)) return IsCounterStepSupported(node, op, step);
  return false;
}

bool GoTargetControl::IsWideEnough(GoCvmAdapter node, GoCvmAdapter second, PaType* type) {
  PaType* nodeType = node.Type();
  // Two constants pass without any size comparison. A boolean first constant is the exception and
  // must meet the width rule below: a 4-byte node is wide enough for a 2-byte type, a 1-byte node
  // is not.
  if (node.Operator() == go_op_const && second.Operator() == go_op_const && !IsBool(nodeType)) return true;
  return IsScalar(nodeType) && type && nodeType->Size() >= type->Size();
}

GoInductionController* GoTargetControl::CreateInductionController() { return new GoInductionControllerImpl; }
