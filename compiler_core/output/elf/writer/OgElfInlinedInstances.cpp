// Module numbers, callers and call positions of inlined instances. Enclosure is followed in
// loops, and a call is refused when it would close a circle, so no walk can run forever.
#include "compiler_core/output/elf/writer/OgElfInlinedInstances.h"

#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

void OgElfInlinedInstances::BeginFunction(const DiFunctionBlock& function) { function_ = &function; }

// The segment keeps apart the functions whose code begins without a function-begin statement.
uint32_t OgElfInlinedInstances::Number(uint32_t segment, uint32_t local) {
  if (local == 0) return 0;
  const auto [at, fresh] =
      numbers_.try_emplace({segment, function_ ? function_->Number() : 0, local}, uint32_t(instances_.size() + 1));
  if (fresh) instances_.push_back({function_, std::nullopt, {}});
  return at->second;
}

void OgElfInlinedInstances::Call(uint32_t instance, const OgElfBlockKey& caller, const DiSourcePosition& position) {
  if (instance == 0 || instance > instances_.size()) return;
  for (std::optional<OgElfBlockKey> at = caller; at; at = Enclosing(*at))
    if (at->instance == instance) return;
  Instance& record = instances_[instance - 1];
  record.caller = caller;
  record.position = position;
}

std::optional<OgElfBlockKey> OgElfInlinedInstances::Enclosing(const OgElfBlockKey& key) const {
  if (std::optional<OgElfBlockKey> parent = OgElfBlockRanges::ParentInInstance(key)) return parent;
  if (key.instance == 0 || key.instance > instances_.size()) return std::nullopt;
  const Instance& record = instances_[key.instance - 1];
  if (record.caller) return record.caller;
  if (record.function) return OgElfBlockKey{record.function, 0};
  return std::nullopt;
}

std::optional<OgElfBlockKey> OgElfInlinedInstances::Holder(
    const OgElfBlockKey& key, const std::function<bool(const OgElfBlockKey&)>& hasEntry) const {
  for (std::optional<OgElfBlockKey> at = Enclosing(key); at; at = Enclosing(*at))
    if (at->block->AsFunctionBlock() || hasEntry(*at)) return at;
  return std::nullopt;
}

DiSourcePosition OgElfInlinedInstances::CallPosition(uint32_t instance) const {
  if (instance == 0 || instance > instances_.size()) return {};
  return instances_[instance - 1].position;
}
