// Constants as handles: the symbols they name, integer values, data member pointers and the
// order of constants.
#include "compiler_core/parser/tqf_specific/objects/PaConstant.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

// Object identity, no object first.
bool IdentityLess(const void* a, const void* b) { return std::less<const void*>()(a, b); }

// When either answer is present and they differ: whether a's comes first.
template <typename Query>
std::optional<bool> ByIdentity(const PaConstant& a, const PaConstant& b, Query query) {
  const void* left = (a.*query)();
  const void* right = (b.*query)();
  // Two nulls or the same object decide nothing, which lets the caller go on to its next
  // criterion.
  if ((!left && !right) || left == right) return std::nullopt;
  // The order follows object addresses, so it holds within one run but may differ in another.
  return IdentityLess(left, right);
}

const char* NameText(const char* name) { return name ? name : ""; }

}  // namespace

PaType* PaConstant::Type() const { return pa_type_for(constant_->type); }

// Answers only when the constant's type agrees with `reference`, so an address constant yields a
// symbol from at most one of AddressedSymbol and ReferencedSymbol.
PaSymbol* PaConstant::AddressSymbol(bool reference) const {
  if (constant_->kind != ck_address || Type()->IsReference() != reference) return nullptr;
  // An address constant whose type is neither a reference nor a pointer names no symbol here.
  if (!reference && !Type()->AsPointer()) return nullptr;
  switch (constant_->address.address_kind) {
  case ak_routine: return FunctionSymbolFor(static_cast<routine_entry*>(constant_->address.entity));
  case ak_variable: return VariableSymbolFor(static_cast<variable_entry*>(constant_->address.entity));
  // Less runs these queries on its operands, so comparing a pointer or reference constant to
  // another kind of entity also ends here.
  default: FatalGeneralError("Illegal address constant kind");
  }
}

PaSymbol* PaConstant::AddressedSymbol() const { return AddressSymbol(false); }

PaSymbol* PaConstant::ReferencedSymbol() const { return AddressSymbol(true); }

PaSymbol* PaConstant::MemberFunction() const {
  // The kind is tested first because the member flags have meaning only for a pointer-to-member
  // constant.
  if (constant_->kind != ck_ptr_to_member || !(constant_->ptr_to_member.flags & pmf_routine_member)) return nullptr;
  return FunctionSymbolFor(static_cast<routine_entry*>(constant_->ptr_to_member.member));
}

bool PaConstant::IsInteger() const { return constant_->kind == ck_integer; }

SsValue PaConstant::IntegerValue() const { return IntegerValueAs(*Type()); }

// Reads the stored 64 bits by the signedness of `type`, not of the constant's own type, which lets
// an enumerator take its enum's type. With all bits set, a signed type gives the text "-1" and an
// unsigned one "18446744073709551615". Meaningful only for an integer constant.
SsValue PaConstant::IntegerValueAs(PaType& type) const {
  const uint64_t bits = constant_->integer.value;
  const std::string text = type.IsSigned() ? std::to_string(static_cast<int64_t>(bits)) : std::to_string(bits);
  return SsValue::FromText(*type.SsType(), text.c_str());
}

bool PaConstant::IsDataMemberPointer() const {
  return constant_->kind == ck_ptr_to_member && !(constant_->ptr_to_member.flags & pmf_routine_member);
}

// Requires IsDataMemberPointer to hold. The name may be null, which is why Less passes it through
// NameText.
const char* PaConstant::DataMemberName() const {
  return static_cast<field_entry*>(constant_->ptr_to_member.member)->header.name;
}

PaStructureType* PaConstant::DataMemberClass() const {
  const il_scope* scope = static_cast<field_entry*>(constant_->ptr_to_member.member)->header.parent_scope;
  // A class is answered only for a field whose parent scope is a class scope tied to a type.
  if (!scope || scope->kind != sk_class || !scope->assoc) return nullptr;
  return pa_type_for(static_cast<type_entry*>(scope->assoc))->AsStructure();
}

// Symbol identity decides first, then the kind: integers come after non-integers, and data member
// pointers after the remaining kinds. The kind tests must precede the value and member reads,
// which are valid for their own kind only.
bool PaConstant::Less(const PaConstant& a, const PaConstant& b) {
  for (auto query : {&PaConstant::AddressedSymbol, &PaConstant::ReferencedSymbol, &PaConstant::MemberFunction}) {
    if (std::optional<bool> decided = ByIdentity(a, b, query)) return *decided;
  }
  if (a.IsInteger() != b.IsInteger()) return b.IsInteger();
  if (a.IsInteger()) return a.IntegerValue() < b.IntegerValue();
  if (a.IsDataMemberPointer() != b.IsDataMemberPointer()) return b.IsDataMemberPointer();
  // Two constants of the remaining kinds tie, neither coming before the other.
  if (!a.IsDataMemberPointer()) return false;
  const int names = std::strcmp(NameText(a.DataMemberName()), NameText(b.DataMemberName()));
  if (names != 0) return names < 0;
  // Separates members of the same name in different classes, such as A::x and B::x.
  return IdentityLess(a.DataMemberClass(), b.DataMemberClass());
}
