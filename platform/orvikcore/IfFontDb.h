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

class CFont;

// The fonts of the database by name ("DefaultProportional", "DefaultFixed"): owned by the
// database; null for a name it does not have.
class IfFontDb {
public:
  static CFont* GetFont(const std::string& name);
  // For tests: a font of that name and face replaces the old one, or the name is removed when
  // height is 0. The handlers hear of it through IfSendFontDbEvent.
  static void SetFont(const std::string& name, const std::string& face, int height);
};
