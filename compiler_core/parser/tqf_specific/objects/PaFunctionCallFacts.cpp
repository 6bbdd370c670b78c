// What a routine's symbol tells the object writers about calls of it, from the marks the
// declaration and class code left on the routine record: made by the front end, gives its first
// argument back, which constructor variant, virtual or pure, and what kind of class member.
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaFunctionEffects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

constexpr uint8_t kBaseObjectVariant = 2;

}  // namespace

bool PaFunctionSymbolTQF::IsCompilerGenerated() const { return routine_->flags[1] & rf1_implicitly_declared; }

bool PaFunctionSymbolTQF::ReturnsFirstArgument() const { return ReturnsFirstParameter(this); }

bool PaFunctionSymbolTQF::IsBaseObjectVariant() const {
  return routine_->special_kind == rsk_constructor && routine_->variant_kind == kBaseObjectVariant;
}

bool PaFunctionSymbolTQF::IsVirtual() const { return routine_->member_flags & rmf_virtual; }

bool PaFunctionSymbolTQF::IsPureVirtual() const { return routine_->member_flags & rmf_pure; }

uint8_t PaFunctionSymbolTQF::MemberKind() const {
  if (!ScopeClassType()) return 0;
  return IsMemberFunction() ? 1 : 2;
}
