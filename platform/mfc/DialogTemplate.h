// Dialog templates, headless: a module registers the templates it holds as resources (name,
// client size, and its controls in tab order with class, id, style, text and rectangle), and
// form views and pages create their controls from them.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <string>
#include <vector>

class CWnd;

struct DialogTemplateControl {
  int id;
  std::string className;
  DWORD style;
  std::string text;
  RECT rect;
};

struct DialogTemplate {
  std::string name;
  // The client size in pixels.
  LONG width;
  LONG height;
  std::vector<DialogTemplateControl> controls;
};

namespace platform::mfc {

// Registered for the lifetime of the object; a later registration of a name hides an earlier one.
class DialogTemplateRegistration {
public:
  explicit DialogTemplateRegistration(DialogTemplate dialogTemplate);
  ~DialogTemplateRegistration();
  DialogTemplateRegistration(const DialogTemplateRegistration&) = delete;
  DialogTemplateRegistration& operator=(const DialogTemplateRegistration&) = delete;

private:
  std::string name_;
};

// Dialog units of a template's 8-point font in pixels (a dialog unit is a quarter of the
// 6-pixel average character width across, an eighth of its 13-pixel height down, as CDialog
// takes them).
constexpr LONG DialogUnitsAcross(LONG x) { return x * 3 / 2; }
constexpr LONG DialogUnitsDown(LONG y) { return y * 13 / 8; }
constexpr RECT DialogUnits(LONG x, LONG y, LONG width, LONG height) {
  return {DialogUnitsAcross(x), DialogUnitsDown(y), DialogUnitsAcross(x + width), DialogUnitsDown(y + height)};
}

const DialogTemplate* FindDialogTemplate(const std::string& name);
// Creates the template's controls as children of the window, in template order; false when
// there is no such template.
bool CreateDialogControls(CWnd& parent, const std::string& templateName);

}  // namespace platform::mfc
