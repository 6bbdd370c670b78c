// "Columns": a column per value covering the span from (time - the entry's data) to its
// time, its height by value on a linear or logarithmic scale. Overlapping columns merge into
// one stroke over their tops.
#pragma once

#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

class DbuStripeGraphCube : public DbuStripeGraph {
public:
  using DbuStripeGraph::DbuStripeGraph;
  bool CanDrawSolid() override { return true; }
  bool HasGrid() override { return true; }
  bool HasLogScale() override { return true; }

protected:
  void Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) override;
  void Paint(CDC* dc) override;

private:
  struct Column {
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y = 0;
    // The extent of the tops of merged columns.
    int32_t highestTop = 0;
    int32_t lowestTop = 0;
    bool merged = false;
    bool valid = true;
    bool clipped = false;
    bool belowRange = false;
    bool filled = false;
    bool open = false;
    std::string text;
    bool textAbove = false;
  };
  void DrawOpenColumn(CDC* dc, const Column& column);
  COLORREF InSelection(COLORREF colour, int32_t x) const;

  std::vector<Column> columns_;
};
