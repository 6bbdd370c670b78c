// The registries of stripe kinds and the windows that follow them.
#include "driver/ui/timeline/stripes/DbuStripeFactory.h"

#include <algorithm>

namespace {

std::vector<StripeFactoryBase*>& CycleKinds() {
  static std::vector<StripeFactoryBase*> kinds;
  return kinds;
}

std::vector<StripeFactoryBase*>& WallKinds() {
  static std::vector<StripeFactoryBase*> kinds;
  return kinds;
}

std::vector<DbuStripeKindListener*>& Listeners() {
  static std::vector<DbuStripeKindListener*> listeners;
  return listeners;
}

void TellListeners() {
  for (DbuStripeKindListener* listener : Listeners())
    listener->OnStripeKindsChanged();
}

}  // namespace

void AddStripeKindListener(DbuStripeKindListener* listener) { Listeners().push_back(listener); }

void RemoveStripeKindListener(DbuStripeKindListener* listener) { std::erase(Listeners(), listener); }

const std::vector<StripeFactoryBase*>& TimelineStripeFactories() { return CycleKinds(); }

const std::vector<StripeFactoryBase*>& WallTimelineStripeFactories() { return WallKinds(); }

void AddTimelineStripeFactory(StripeFactoryBase* factory) {
  CycleKinds().push_back(factory);
  TellListeners();
}

void AddWallTimelineStripeFactory(StripeFactoryBase* factory) {
  WallKinds().push_back(factory);
  TellListeners();
}

void ClearTimelineStripeFactories() {
  CycleKinds().clear();
  TellListeners();
}
