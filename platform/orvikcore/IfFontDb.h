// The IDE framework's font database: named fonts ("DefaultProportional", "DefaultFixed") and
// the events sent to handlers when the user changes them.
#pragma once

#include <string>

class IfFontDbEvent {
public:
  explicit IfFontDbEvent(int type, std::string fontName = {}) : type_(type), fontName_(std::move(fontName)) {}
  // 0: a font of the database changed.
  int Type() const { return type_; }
  const std::string& FontName() const { return fontName_; }

  // Receives the events from construction to destruction.
  class Handler {
  public:
    Handler();
    virtual ~Handler();
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    virtual void HandleEvent(const IfFontDbEvent& event) = 0;
  };

private:
  int type_;
  std::string fontName_;
};

// Sends the event to every handler; answers how many received it.
int IfSendFontDbEvent(const IfFontDbEvent& event);
