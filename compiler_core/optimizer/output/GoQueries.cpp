// The optimizer's small queries.
#include "compiler_core/optimizer/output/GoQueries.h"

#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstring>

namespace {

// Two null types count as the same and a null never equals a real type, so a target recorded
// without a pointer type cannot match a query that has one.
bool SameType(PaType* a, PaType* b) { return a == b || (a && b && a->IsSame(b)); }

// The offset of a part within the variable it belongs to.
int32_t PartOffset(const GoVar& variable) { return variable.AsSub() ? variable.AsSub()->Offset() : 0; }

const GoIndExprCvm* VariableLoad(const GoExprCvm* node) {
  const GoIndExprCvm* load = node && node->Kind() == go_load ? node->AsIndExpr(go_load) : nullptr;
  return load && load->Variable() ? load : nullptr;
}

}  // namespace

void GoAccessTargetList::Add(const GoVar* base, int32_t offset, PaType* type, int32_t pointerOffset,
                             PaType* pointerType) {
  targets_.push_back(Target{base, offset, type, pointerOffset, pointerType});
}

// Records at most one target. An access that names its variable goes in with a null pointer type;
// otherwise the address must be a variable's load, optionally plus an integer constant. A 4-byte
// load from p + 8, with p itself loaded at offset 0, records base p, offset 0, p's type, then 8
// and the loaded type. Any other address shape adds nothing.
void GoAccessTargetList::AddAccess(const GoExprCvm& node) {
  const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
  if (!access) return;
  if (access->Variable()) return Add(access->Variable(), access->Offset(), node.Type(), 0, nullptr);
  const GoExprCvm* address = node.Op1();
  int32_t behind = 0;
  if (address && address->Kind() == go_addr_add) {
    const GoConstCvm* constant = address->Op2() ? address->Op2()->AsConst() : nullptr;
    if (!constant || !constant->IsInteger()) return;
    behind = int32_t(constant->Value64());
    address = address->Op1();
  }
  if (const GoIndExprCvm* load = VariableLoad(address))
    Add(load->Variable(), load->Offset(), load->Type(), behind, node.Type());
}

bool GoAccessTargetList::Contains(const GoVar* base, int32_t offset, PaType* type, int32_t pointerOffset,
                                  PaType* pointerType) const {
  for (const Target& target : targets_) {
    if (target.base != base || target.offset != offset || !SameType(target.type, type)) continue;
    // From here the pointer offset is ignored as well, so the query asks only about the base, its
    // offset and its type.
    if (!pointerType) return true;
    if (target.pointerOffset == pointerOffset && SameType(target.pointerType, pointerType)) return true;
  }
  return false;
}

SmallBitSet GoAccessTargetList::MatchingVariables(const GoVarTab& table) const {
  SmallBitSet numbers;
  for (int32_t n = 0; n < table.LiveCount(); ++n) {
    const GoVar& variable = *table.At(n);
    const GoVar* pointer = variable.PointerVariable();
    bool described = false;
    if (!pointer) {
      // A variable not reached through a pointer needs a symbol and is looked up as a whole, at
      // offset 0.
      described = variable.Symbol() && Contains(&variable, 0, variable.Type()->Unqualified(), 0, nullptr);
    } else if (variable.AsIndirect()) {
      described = Contains(pointer, PartOffset(*pointer), pointer->Type()->Unqualified(), 0,
                           variable.Type()->Unqualified());
    } else {
      // The variable's own part offset serves as the distance behind the pointer, where the
      // indirect case above uses 0.
      described = Contains(pointer, PartOffset(*pointer), pointer->Type()->Unqualified(), PartOffset(variable),
                           variable.Type()->Unqualified());
    }
    if (described) numbers.Insert(uint32_t(n));
  }
  return numbers;
}

// The climb keeps the last node passed in reached, because a store or assembler argument must be
// asked which operand it came from. With p + 4 as a store's address the answer is true; as the
// stored value it is false.
bool GoIsDirectAccessAddress(const GoExprCvm& node) {
  const GoCvm* reached = &node;
  const GoCvm* parent = node.Parent();
  while (parent && (parent->Kind() == go_convert || parent->Kind() == go_addr_add)) {
    reached = parent;
    parent = static_cast<const GoExprCvm*>(parent)->Parent();
  }
  if (!parent) return false;
  switch (parent->Kind()) {
  case go_root_expr:
  case go_load:
  case go_volatile_use: return true;
  case go_store: return parent->Op1() == reached;
  case go_asm_arg: return parent->AsAsmArg()->IsOutput() && parent->Op2() == reached;
  default: return false;
  }
}

// Take a 4-byte int a followed by a struct s of two 4-byte ints b and c, and ask for offset 8,
// size 4. The first round finds no member starting at 8, but s covers 4 to 12, so the second round
// looks in s for 8 - 4 = 4 and finds c.
std::optional<GoFieldAt> GoFindFieldAt(PaType* aggregate, uint64_t offset, uint64_t size) {
  // Descends member by member; each level is one loop round, so no depth limit is needed.
  for (PaType* type = aggregate; type && type->AsAggregate();) {
    PaType* inner = nullptr;
    uint64_t innerStart = 0;
    std::optional<GoFieldAt> found;
    int32_t startingHere = 0;
    bool bitFieldHere = false;
    for (PaFieldIterator* field = type->FieldsBegin(); field; field = PaFieldIterator::Next(field)) {
      const uint64_t start = field->ByteOffset();
      PaType* fieldType = field->FieldType();
      if (start == offset) {
        ++startingHere;
        bitFieldHere = bitFieldHere || field->IsBitField();
        if (!found && fieldType->Size() == size) found = GoFieldAt{field->Field(), fieldType};
      }
      if (!inner && start <= offset && offset < start + fieldType->Size() && fieldType->AsAggregate()) {
        inner = fieldType;
        innerStart = start;
      }
    }
    if (found) return startingHere == 1 && !bitFieldHere ? found : std::nullopt;
    // One ordinary member of another size starting here may still be descended into, as its first
    // member can have the wanted size.
    if (bitFieldHere || startingHere > 1) return std::nullopt;
    offset -= innerStart;
    // Without an enclosing aggregate member this is null, which ends the loop with no result.
    type = inner;
  }
  return std::nullopt;
}

double GoValueToDouble(const SsValue& value) {
  static const SsFloatType binary64(64, 11, true, SsFloatType::kToNearest);
  const SsValue converted = SsValue::Convert(value, binary64);
  // The IEEE pattern, word 0 the low word.
  const uint64_t bits = uint64_t{converted.ToValue(1)} << 32 | converted.ToValue(0);
  double result;
  // Copies the bit pattern; a cast would convert the integer's numeric value. For 1.0 the words
  // are 0x3FF00000 and 0.
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

SmallBitSet GoVarListToSet(const std::vector<GoVar*>& list) {
  SmallBitSet numbers;
  // Negative numbers are dropped before the cast, which would turn -1 into 4294967295.
  for (const GoVar* variable : list)
    if (variable && variable->AsReal() && variable->Number() >= 0) numbers.Insert(uint32_t(variable->Number()));
  return numbers;
}

DiSourceRange DiScopeSourceRange(const DiBlock& scope) {
  if (const DiBlockStatement* opening = scope.OpeningStatement())
    if (!opening->SourceRange().IsEmpty()) return opening->SourceRange();
  DiSourceRange range;
  // The first non-empty range seeds the result, so the default-constructed range never takes part
  // in the comparisons.
  bool any = false;
  for (const auto& statement : scope.Statements()) {
    const DiSourceRange own = statement->SourceRange();
    if (own.IsEmpty()) continue;
    if (!any) {
      range = own;
      any = true;
      continue;
    }
    // Start and end widen independently: 5 to 7 joined with 3 to 6 gives 3 to 7.
    const DiSourcePosition start = Less(own.Start(), range.Start()) ? own.Start() : range.Start();
    const DiSourcePosition end = Less(range.End(), own.End()) ? own.End() : range.End();
    range = DiSourceRange(start, end);
  }
  return range;
}
