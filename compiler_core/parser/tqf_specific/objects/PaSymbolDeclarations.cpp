// The text of a symbol's declaration for listings and messages, and the range of source in
// which its name is visible: an entity declared in a block from its declaration to the end of
// the block, any other from its declaration to the end of the unit.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolNames.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

constexpr uint32_t kNoUnwindAttribute = 4;

// The keywords of the target's printable object attributes the symbol carries, each followed
// by a space.
template <class Face>
void PrintTargetAttributes(const Face& face, const PaSymbol& symbol, bool function, std::ostream& stream) {
  for (uint32_t n = 0; n <= face.MaxTargetAttribute(); ++n) {
    // Only attributes the target registered have a keyword and a place in the set.
    const char* keyword = function ? symbol.FunctionAttributeName(n) : symbol.DataAttributeName(n);
    if (!keyword) continue;
    bool printable = function ? pa_function_object_attribute_in_flag_set_b(n) : pa_data_object_attribute_in_flag_set_b(n);
    if (printable && face.HasTargetAttribute(n)) stream << keyword << ' ';
  }
}

void PrintRoutineAttributes(const PaFunctionSymbolTQF& routine, std::ostream& stream) {
  PrintTargetAttributes(routine, routine, true, stream);
  if (routine.IsIntrinsic()) stream << "__intrinsic ";
  if (routine.IsNoReturn()) stream << "__noreturn ";
  if (pa_has_registered_object_attribute(routine.ObjectAttributes(), PaAttributeKind::Function, kNoUnwindAttribute))
    stream << "__nounwind ";
}

// Constructors, destructors and conversion functions are declared without a return type: the
// qualifiers their type's layers carry, the qualified name and the parameters.
bool WithoutReturnType(const PaFunctionSymbolTQF* routine) {
  if (!routine) return false;
  uint8_t kind = routine->SpecialKind();
  return kind == 1 || kind == 2 || kind == 4;
}

std::string RoutineText(const PaFunctionSymbolTQF& routine) {
  std::string text;
  output_control_block control = pa_text_into(text);
  control.declared_names = true;
  type_entry* type = routine.Routine()->type;
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (qualifiers.qualifiers) form_qualifiers(qualifiers, true, &control);
  form_name(routine.Routine(), pa_entry_routine, &control);
  form_param_list(f_skip_typerefs(type), &control);
  return text;
}

}  // namespace

void PaSymbolTQF::PrintDeclaration(std::ostream& stream) const {
  if (IsStatic()) stream << "static ";
  else if (!IsDefined()) stream << "extern ";
  const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(this);
  if (const auto* data = dynamic_cast<const PaVarSymbolTQF*>(this)) PrintTargetAttributes(*data, *this, false, stream);
  if (routine) PrintRoutineAttributes(*routine, stream);
  std::string text = IsLocal() ? pa_display_block_prefix(*this) : std::string();
  if (WithoutReturnType(routine)) {
    stream << text << RoutineText(*routine);
    return;
  }
  output_control_block control = pa_text_into(text);
  control.declared_names = true;
  pa_form_entity_name(*this, &control);
  if (PaType* type = Type()) type->PrintDeclaration(stream, text);
  else stream << text;
}

DiSourceRange PaSymbolTQF::VisibleRange() const {
  DiSourcePosition start = Position().Start();
  const DiBlock* block = IsLocal() ? PaBlockScopes::DeclaringBlock(this) : nullptr;
  // The empty position stands for the end of the unit.
  if (!block) return DiSourceRange(start, DiSourcePosition());
  DiSourceRange scope = block->OpeningStatement()->Range(0);
  if (start.IsNone() || Less(start, scope.Start())) start = scope.Start();
  return DiSourceRange(start, scope.End());
}
