// Menu parts over the framework's implementation.
#include "driver/framework/IfMenuPart.h"

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfMenuPartImpl.h"

IfMenuPart::IfMenuPart(const char* name, HMENU menu)
    : impl_(std::make_unique<IfMenuPartImpl>(GetResourceInstance(), name, menu)) {}
IfMenuPart::IfMenuPart(const char* name, const char* secondName)
    : impl_(std::make_unique<IfMenuPartImpl>(GetResourceInstance(), name, secondName)) {}
IfMenuPart::IfMenuPart(const char* name, UINT id)
    : impl_(std::make_unique<IfMenuPartImpl>(GetResourceInstance(), name, id)) {}
IfMenuPart::~IfMenuPart() = default;

void IfMenuPart::Show() { impl_->Show(); }
void IfMenuPart::Hide() { impl_->Hide(); }
HMENU IfMenuPart::Menu() const { return impl_->Menu(); }
