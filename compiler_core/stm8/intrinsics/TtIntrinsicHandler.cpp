// Matching of descriptions, and the handler's registry and lookups.
#include "compiler_core/stm8/intrinsics/TtIntrinsicHandler.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// A declared function is recognised as an intrinsic by describing it afresh and comparing that
// description with the registered ones. Register files descriptions by name; Find builds one from
// the symbol and passes it to Match, which tries the entries of that name with this comparison.
// The registered flag tells the outcomes apart: IntrinsicNumberOf accepts a result only when it is
// set. Queries that start from a number go through FindByNumber instead.
bool IntrinsicDescriptorMatch(const IntrinsicDescriptor& a, const IntrinsicDescriptor& b) {
  if (a.Registered() && b.Registered() && a.Number() != b.Number()) return false;
  if (a.Name() != b.Name() || a.ResultType() != b.ResultType() || a.ClassWord() != b.ClassWord()) return false;
  if (a.ParameterCount() != b.ParameterCount()) return false;
  for (size_t i = 0; i < a.ParameterCount(); ++i) {
    if (a.ParameterType(i) != b.ParameterType(i)) return false;
    int32_t markerA = a.ParameterMarker(i);
    int32_t markerB = b.ParameterMarker(i);
    if (markerA != markerB && markerA != IntrinsicDescriptor::kAnyMarker && markerB != IntrinsicDescriptor::kAnyMarker)
      return false;
  }
  return true;
}

void TtIntrinsicHandler::Register(const IntrinsicHandle& description) {
  description->registered_ = true;
  // The multimap keeps several descriptions of one name, so an intrinsic can be registered with
  // more than one signature.
  byName_.emplace(description->Name(), description);
}

IntrinsicHandle TtIntrinsicHandler::Find(PaSymbol* declaration) const {
  PaType* type = declaration->Type();
  // A description of the declaration gets no number: it is never compared by one.
  IntrinsicHandle built = Describe(-1, declaration->Name(), type->ReturnType()->Parst(), ClassOf(declaration));
  // Without a prototype the parameters are unknown (HasFlagA2: the type is prototyped).
  if (!type->HasFlagA2()) return built;
  // A declaration carries no markers, so the wildcard lets it match either kind: unsigned char
  // here matches the parameter of __set_interrupt_state, which is marked 1.
  for (uint32_t i = 0; i < type->ParameterCount(); ++i)
    built->AddParameter(type->ParameterType(i)->Parst(), IntrinsicDescriptor::kAnyMarker);
  if (IntrinsicHandle registered = Match(*built)) return registered;
  return RejectUnmatched(declaration) ? IntrinsicHandle() : built;
}

IntrinsicHandle TtIntrinsicHandler::Match(const IntrinsicDescriptor& built) const {
  auto [first, last] = byName_.equal_range(built.Name());
  // Entries of equal name stay in registration order, so the earliest match wins.
  for (auto entry = first; entry != last; ++entry)
    if (entry->second->Registered() && IntrinsicDescriptorMatch(*entry->second, built)) return entry->second;
  return IntrinsicHandle();
}

IntrinsicHandle TtIntrinsicHandler::FindByNumber(int32_t number) const {
  for (const auto& [name, description] : byName_)
    if (description->Registered() && description->Number() == number) return description;
  return IntrinsicHandle();
}

bool TtIntrinsicHandler::IntrinsicNumberOf(PaSymbol* declaration, int32_t* number) const {
  IntrinsicHandle description = Find(declaration);
  // On failure *number is left as the caller had it.
  if (!description || !description->Registered()) return false;
  *number = description->Number();
  return true;
}

bool TtIntrinsicHandler::IntrinsicParameterMarked(int32_t number, size_t parameter) const {
  IntrinsicHandle description = FindByNumber(number);
  // The count test comes first because ParameterMarker throws on an index out of range; an unknown
  // number or parameter gives false.
  return description && parameter < description->ParameterCount() && description->ParameterMarker(parameter) == 1;
}
