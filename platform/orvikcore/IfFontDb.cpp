// The font database's event handlers.
#include "platform/orvikcore/IfFontDb.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<IfFontDbEvent::Handler*>& Handlers() {
  static std::vector<IfFontDbEvent::Handler*> handlers;
  return handlers;
}

}  // namespace

IfFontDbEvent::Handler::Handler() { Handlers().push_back(this); }

IfFontDbEvent::Handler::~Handler() { std::erase(Handlers(), this); }

int IfSendFontDbEvent(const IfFontDbEvent& event) {
  std::vector<IfFontDbEvent::Handler*> handlers = Handlers();
  for (IfFontDbEvent::Handler* handler : handlers) handler->HandleEvent(event);
  return static_cast<int>(handlers.size());
}
