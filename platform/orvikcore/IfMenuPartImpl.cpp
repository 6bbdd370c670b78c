// Menu parts of the framework stand-in.
#include "platform/orvikcore/IfMenuPartImpl.h"

#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Menu.h"

namespace {
std::string Name(const char* text) { return text ? text : ""; }
}  // namespace

IfMenuPartImpl::IfMenuPartImpl(HINSTANCE, const char* name, HMENU menu)
    : description_(Name(name) + " (menu handle)"), menu_(menu) {
  platform::JournalRecord("IfMenuPart create " + description_);
}

IfMenuPartImpl::IfMenuPartImpl(HINSTANCE, const char* name, const char* secondName)
    : description_(Name(name) + " " + Name(secondName)) {
  platform::JournalRecord("IfMenuPart create " + description_);
}

IfMenuPartImpl::IfMenuPartImpl(HINSTANCE, const char* name, UINT id) : description_(Name(name) + " " + std::to_string(id)) {
  platform::JournalRecord("IfMenuPart create " + description_);
}

IfMenuPartImpl::~IfMenuPartImpl() {
  if (menu_) DestroyMenu(menu_);
  platform::JournalRecord("IfMenuPart destroy " + description_);
}

void IfMenuPartImpl::Show() {
  visible_ = true;
  platform::JournalRecord("IfMenuPart show " + description_);
}

void IfMenuPartImpl::Hide() {
  visible_ = false;
  platform::JournalRecord("IfMenuPart hide " + description_);
}
