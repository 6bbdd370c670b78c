// Descriptor comparison and the handler's lookup.
#include "compiler_core/stm8/data/TtIntrinsicHandler.h"

bool IntrinsicDescriptorMatch(const IntrinsicDescriptor& a, const IntrinsicDescriptor& b) {
  if (a.Number() && b.Number() && *a.Number() != *b.Number()) return false;
  if (a.Name() != b.Name() || a.ReturnType() != b.ReturnType() || a.SecondWord() != b.SecondWord()) return false;
  if (a.ParameterCount() != b.ParameterCount()) return false;
  for (size_t i = 0; i < a.ParameterCount(); ++i) {
    if (a.ParameterType(i) != b.ParameterType(i)) return false;
    int32_t kindA = a.ParameterKind(i);
    int32_t kindB = b.ParameterKind(i);
    if (kindA != kindB && kindA != IntrinsicDescriptor::kAnyKind && kindB != IntrinsicDescriptor::kAnyKind)
      return false;
  }
  return true;
}

const IntrinsicDescriptor* TtIntrinsicHandler::Find(const std::string& name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second.Get();
}
