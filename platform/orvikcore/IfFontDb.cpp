// The font database's event handlers.
#include "platform/orvikcore/IfFontDb.h"

#include "platform/mfc/CDC.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Keeps the registered event handlers and the named fonts in function-local statics, built on
// first use, so a handler that is itself a global object can register during static
// initialisation. SetFont changes only the fonts; handlers learn of it when IfSendFontDbEvent is
// called separately.
std::vector<IfFontDbEvent::Handler*>& Handlers() {
  static std::vector<IfFontDbEvent::Handler*> handlers;
  return handlers;
}

std::map<std::string, std::unique_ptr<CFont>>& Fonts() {
  static std::map<std::string, std::unique_ptr<CFont>> fonts = [] {
    std::map<std::string, std::unique_ptr<CFont>> made;
    auto add = [&](const char* name, const char* face, LONG height) {
      auto font = std::make_unique<CFont>();
      // In a LOGFONT a negative height asks for the character height rather than the cell height.
      LOGFONT description{-height, 400, 0, face};
      font->CreateFontIndirect(&description);
      made[name] = std::move(font);
    };
    add("DefaultProportional", "Sans", 14);
    add("DefaultFixed", "Mono", 12);
    return made;
  }();
  return fonts;
}

// Fonts replaced stay alive: windows may still have them selected.
std::vector<std::unique_ptr<CFont>>& Retired() {
  static std::vector<std::unique_ptr<CFont>> retired;
  return retired;
}

}  // namespace

CFont* IfFontDb::GetFont(const std::string& name) {
  auto found = Fonts().find(name);
  return found == Fonts().end() ? nullptr : found->second.get();
}

void IfFontDb::SetFont(const std::string& name, const std::string& face, int height) {
  auto found = Fonts().find(name);
  if (found != Fonts().end()) {
    // Ownership moves out before the erase, which would otherwise destroy a font that earlier
    // callers of GetFont still point to.
    Retired().push_back(std::move(found->second));
    Fonts().erase(found);
  }
  // The old font has left the map by now, so returning here is what removes the name.
  if (height == 0) return;
  auto font = std::make_unique<CFont>();
  LOGFONT description{-height, 400, 0, face};
  font->CreateFontIndirect(&description);
  Fonts()[name] = std::move(font);
}

IfFontDbEvent::Handler::Handler() { Handlers().push_back(this); }

IfFontDbEvent::Handler::~Handler() { std::erase(Handlers(), this); }

int IfSendFontDbEvent(const IfFontDbEvent& event) {
  // The loop walks a copy: a handler registered during HandleEvent neither disturbs it nor
  // receives or counts for this event.
  std::vector<IfFontDbEvent::Handler*> handlers = Handlers();
  for (IfFontDbEvent::Handler* handler : handlers) handler->HandleEvent(event);
  return static_cast<int>(handlers.size());
}
