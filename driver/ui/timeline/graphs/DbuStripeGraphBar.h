// "Bars": a vertical bar at the time of each value; with values shown, a top and a bottom
// part with the value's text between them, where the texts do not crowd each other.
#pragma once

#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

class DbuStripeGraphBar : public DbuStripeGraph {
public:
  using DbuStripeGraph::DbuStripeGraph;

protected:
  void Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) override;
  void Paint(CDC* dc) override;

private:
  struct Bar {
    int32_t x;
    int32_t top;
    int32_t bottom;
    int32_t length;
    std::string text;
    int32_t halfWidth;
    bool textShown;
  };
  std::vector<Bar> bars_;
};
