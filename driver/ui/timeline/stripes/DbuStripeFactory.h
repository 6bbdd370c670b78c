// How a timeline window makes its stripes by kind, and the kinds each timeline offers: the
// cycle timeline's and the wall-clock timeline's lists of factories, in the order their
// "Select Graphs" menus show them. Windows hear of every change to rebuild their stripes.
#pragma once

#include "driver/ui/timeline/stripes/DbuGraphStripe.h"

#include <memory>
#include <string>
#include <vector>

class StripeFactoryBase {
public:
  virtual ~StripeFactoryBase() = default;
  // The caller owns the stripe.
  virtual DbuGraphStripe* Create(DbuStripeOwner* window, TimeInfoI* timeInfo) = 0;
  virtual std::string GetId() = 0;
  virtual std::wstring GetTitle() = 0;
};

// T has a constructor from the window and its time mapping and static Id() and Title().
template <class T>
class StripeFactory final : public StripeFactoryBase {
public:
  DbuGraphStripe* Create(DbuStripeOwner* window, TimeInfoI* timeInfo) override { return new T(window, timeInfo); }
  std::string GetId() override { return T::Id(); }
  std::wstring GetTitle() override { return T::Title(); }
};

// A window that shows stripes of a registry: told when the kinds change.
class DbuStripeKindListener {
public:
  virtual void OnStripeKindsChanged() = 0;

protected:
  ~DbuStripeKindListener() = default;
};

void AddStripeKindListener(DbuStripeKindListener* listener);
void RemoveStripeKindListener(DbuStripeKindListener* listener);

// The factories are not owned: each kind's lives for the process.
const std::vector<StripeFactoryBase*>& TimelineStripeFactories();
const std::vector<StripeFactoryBase*>& WallTimelineStripeFactories();
void AddTimelineStripeFactory(StripeFactoryBase* factory);
void AddWallTimelineStripeFactory(StripeFactoryBase* factory);
void ClearTimelineStripeFactories();
