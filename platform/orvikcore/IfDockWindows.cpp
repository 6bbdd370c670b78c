// The dockable window factories' registration with the desktop.
#include "platform/orvikcore/IfDockWindows.h"

#include "platform/orvikcore/IfListWindows.h"

IfPersistentDockWndFactory::IfPersistentDockWndFactory(std::string kind, std::string caption, int value)
    : kind_(std::move(kind)), caption_(std::move(caption)), value_(value) {
  IfDesktop::Instance().AddDockFactory(this);
}

IfPersistentDockWndFactory::~IfPersistentDockWndFactory() { IfDesktop::Instance().RemoveDockFactory(this); }

bool IfPersistentDockWndFactory::GetDefaultPosition(IfDockPosition& position) {
  if (!stored_)
    return false;
  position = *stored_;
  return true;
}
