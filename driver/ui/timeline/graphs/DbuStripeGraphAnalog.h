// "Linear": a polyline through the row's values, not clipped to the row.
#pragma once

#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

class DbuStripeGraphAnalog : public DbuStripeGraph {
public:
  using DbuStripeGraph::DbuStripeGraph;
  bool HasGrid() override { return true; }

protected:
  void Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) override;
  void Paint(CDC* dc) override;

private:
  std::vector<RECT> segments_;
};
