// The variable records and the routine's variable table.
#include "compiler_core/optimizer/ir/GoVar.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

bool GoVar::IsAutomatic() const {
  if (indirect_) return false;
  if (!symbol_) return true;
  const PaDataSymbol* data = symbol_->AsDataSymbol();
  return data && data->IsAutomatic();
}

GoVar* GoVarTab::CreateVariable(PaSymbol* symbol, PaType* type, uint32_t subKey) {
  if (GoVar* known = GetVariable(symbol, subKey)) return known;
  variables_.push_back(std::make_unique<GoVar>(static_cast<uint32_t>(variables_.size() + 1), symbol, type, subKey));
  bySymbol_[{symbol, subKey}] = variables_.back().get();
  return variables_.back().get();
}

GoVar* GoVarTab::GetVariable(PaSymbol* symbol, uint32_t subKey) const {
  auto found = bySymbol_.find({symbol, subKey});
  return found == bySymbol_.end() ? nullptr : found->second;
}

GoVar* GoVarTab::NewTemporary(PaType* type) {
  variables_.push_back(std::make_unique<GoVar>(static_cast<uint32_t>(variables_.size() + 1), nullptr, type));
  return variables_.back().get();
}

GoVar* GoVarTab::ByNumber(uint32_t number) const {
  return number >= 1 && number <= variables_.size() ? variables_[number - 1].get() : nullptr;
}
