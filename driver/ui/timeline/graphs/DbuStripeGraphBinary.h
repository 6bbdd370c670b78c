// "Boolean": a two-level signal, the value zero or not, drawn as runs: a line at mid height
// while zero, a filled box while not, with the length of the box in time written in it. A
// run's end that is not an exact time is left open.
#pragma once

#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

class DbuStripeGraphBinary : public DbuStripeGraph {
public:
  DbuStripeGraphBinary(int32_t row, const RowSetup& setup, const DataLogSymbol& symbol, DbuStripeGraphHost* stripe);

protected:
  void Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) override;
  void Paint(CDC* dc) override;
  uint32_t ComputeHeight() override;
  void PrepareLabels() override;

private:
  struct Run {
    int32_t x1;
    int32_t x2;
    bool startMark;
    bool endMark;
    bool zero;
    bool sidesOnly;
    bool textShown;
    std::string text;
    uint64_t startTime;
  };
  void SetLength(CDC* dc, Run& run, uint64_t endTime);
  void FillSelected(CDC* dc, const RECT& rect, bool startsAtRun, double selectedFactor, COLORREF colour);

  std::vector<Run> runs_;
  int32_t offset_ = 0;
  int32_t half_ = 0;
  int32_t highY_ = 0;
  int32_t midY_ = 0;
  int32_t lowY_ = 0;
};
