/*
 * Maps descriptor kind names to page factories, which enter the table in their constructor and
 * leave it in their destructor.
 */
#include "driver/ui/breakpoints/DbpPageRegistry.h"

#include "driver/framework/util/GeNameRegistry.h"

#include <stdexcept>

namespace Dbp {

namespace {

GeNameRegistry<Descriptor2PageBase>& PageFactories() {
  // Fully constructed before the first factory's constructor ends, so static factories are
  // destroyed earlier and can still leave.
  static GeNameRegistry<Descriptor2PageBase> factories;
  return factories;
}

}  // namespace

void StopWithoutPage(const char* descriptorClass) {
  throw std::logic_error(std::string(descriptorClass) + ": no page for the descriptor kind");
}

Descriptor2PageBase::Descriptor2PageBase(const std::string& key) : key_(key) { PageFactories().Assign(key_, this); }

Descriptor2PageBase::~Descriptor2PageBase() { PageFactories().Leave(key_, this); }

Descriptor2PageBase* FindPageFactory(const std::string& key) { return PageFactories().Find(key); }

}  // namespace Dbp
