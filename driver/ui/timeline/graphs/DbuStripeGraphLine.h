// "Levels": a step line, each value holding until the next, with its text between the level
// and the base line (the bottom, the zero line or the top) and an optional solid fill there.
// Values at one pixel merge into one vertical stroke over all their levels.
#pragma once

#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

class DbuStripeGraphLine : public DbuStripeGraph {
public:
  using DbuStripeGraph::DbuStripeGraph;
  bool CanDrawSolid() override { return true; }
  bool HasGrid() override { return true; }

protected:
  void Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) override;
  void Paint(CDC* dc) override;

private:
  // 0 no text, 1 above the level, 2 below it, 3 in the box bottom-aligned, 4 top-aligned.
  struct Segment {
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y1 = 0;
    int32_t y2 = 0;
    int32_t boxTop = 0;
    int32_t boxBottom = 0;
    int32_t mode = 0;
    std::string text;
    bool clipped = false;
    bool invalid = false;
    bool alternate = false;
    bool solid = false;
  };
  Segment Level(CDC* dc, const EntryMark& item, bool alternate);
  void Close(CDC* dc, Segment& segment, int32_t x);
  // Keeps the one-pixel stroke of the values merged at the open segment's pixel; the open
  // segment goes on from the next pixel at the last merged level.
  void KeepStroke(Segment& open, int32_t top, int32_t bottom);

  std::vector<Segment> segments_;
};
