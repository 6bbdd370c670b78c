// The registry of dialog templates and the controls made from them.
#include "platform/mfc/DialogTemplate.h"

#include "platform/mfc/CWnd.h"

#include <algorithm>

namespace platform::mfc {

namespace {

// Keeps the registered templates in one process-wide vector, in registration order, and builds
// child controls from them. A registration object adds its template when constructed and takes one
// of that name out when destroyed; lookups run from the back, so the newest of a name is found
// first. The vector is a function-local static, built on first use, so registrations made during
// static initialisation do not depend on its order.
std::vector<DialogTemplate>& Templates() {
  static std::vector<DialogTemplate> templates;
  return templates;
}

}  // namespace

DialogTemplateRegistration::DialogTemplateRegistration(DialogTemplate dialogTemplate) : name_(dialogTemplate.name) {
  Templates().push_back(std::move(dialogTemplate));
}

DialogTemplateRegistration::~DialogTemplateRegistration() {
  auto& templates = Templates();
  auto last = std::find_if(templates.rbegin(), templates.rend(), [&](const DialogTemplate& t) { return t.name == name_; });
  // base() of a reverse iterator points one past its element, so the step by std::next comes first
  // to erase the element found.
  if (last != templates.rend()) templates.erase(std::next(last).base());
}

// The pointer leads into the vector: registering or removing a template can invalidate it, so use
// it at once and do not keep it.
const DialogTemplate* FindDialogTemplate(const std::string& name) {
  auto& templates = Templates();
  auto last = std::find_if(templates.rbegin(), templates.rend(), [&](const DialogTemplate& t) { return t.name == name; });
  return last == templates.rend() ? nullptr : &*last;
}

// Stops at the first control that cannot be created; those made before it stay in the parent.
bool CreateDialogControls(CWnd& parent, const std::string& templateName) {
  const DialogTemplate* found = FindDialogTemplate(templateName);
  if (!found) return false;
  for (const DialogTemplateControl& control : found->controls) {
    CWnd object;
    if (!object.Create(control.className.c_str(), control.text.c_str(), control.style | WS_CHILD, control.rect, &parent,
                        static_cast<UINT>(control.id)))
      return false;
    // The control lives on without an object of its own, until its parent goes.
    object.UnsubclassWindow();
  }
  return true;
}

}  // namespace platform::mfc
