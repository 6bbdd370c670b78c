// The stack of sinks.
#include "compiler_core/stm8/emit/TaTransceiver.h"

#include <vector>

namespace {

std::vector<EbkTransceiver*>& Stack() {
  static std::vector<EbkTransceiver*> stack;
  return stack;
}

}  // namespace

namespace TaTransceiver {

EbkTransceiver* Current() { return Stack().empty() ? nullptr : Stack().back(); }

Scope::Scope(EbkTransceiver* sink) { Stack().push_back(sink); }

Scope::~Scope() {
  if (!Stack().empty()) Stack().pop_back();
}

}  // namespace TaTransceiver
