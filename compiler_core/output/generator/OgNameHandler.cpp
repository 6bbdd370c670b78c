// Index requests, the deferred calls they record and their replay.
#include "compiler_core/output/generator/OgNameHandler.h"

#include "compiler_core/diag/MsConsole.h"

std::uint32_t OgNameHandler::NameIndex(const std::string& text, std::uint32_t parent) {
  NameKey key{parent, text};
  if (auto known = names_.find(key); known != names_.end()) return known->second;
  const std::uint32_t index = NewEntry([text, parent](OgNameHandlerVisitor& visitor) { visitor.Name(text, parent); });
  names_.emplace(std::move(key), index);
  return index;
}

std::uint32_t OgNameHandler::ExistingNameIndex(const std::string& text, std::uint32_t parent) const {
  auto known = names_.find(NameKey{parent, text});
  // A key the first pass never entered: the writers' passes disagree.
  if (known == names_.end()) MsConsole::Instance().InternalError("OgNameHandlerFind", "Unexpected key");
  return known->second;
}

void OgNameHandler::Accept(OgNameHandlerVisitor& visitor) const {
  for (const Call& call : calls_) call(visitor);
}

std::uint32_t OgNameHandler::NewEntry(Call call) {
  calls_.push_back(std::move(call));
  return static_cast<std::uint32_t>(calls_.size() - 1);
}
