// A stripe that names its rows "row N" and writes values in decimal, over a cycle axis of
// 800 columns at 10 cycles a column right of a 100-pixel label column, and the renderers'
// colours as distinct numbers so that a display list shows which colour was used where.
#pragma once

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/ui/timeline/axis/TimeAxisStandard.h"
#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

#include "platform/orvikcore/IfFontDb.h"

#include <gtest/gtest.h>

class FakeStripe : public DbuStripeGraphHost {
public:
  void GetRowName(std::string& name, int32_t row) override { name = "row " + std::to_string(row); }
  void FormatRowValue(std::string& text, int32_t, int64_t value) override { text = std::to_string(value); }
  void ToDialogValue(int32_t, int32_t, int64_t&) override {}
  void FromDialogValue(int32_t, int64_t&) override {}
  TimePoint GetDataEnd() override { return dataEnd; }
  CFont* GetValueFont() override { return IfFontDb::GetFont("DefaultProportional"); }
  TimePoint dataEnd{0, 0};
};

class StripeGraphFixture : public testing::Test {
protected:
  void SetUp() override {
    DbuCyclesAndTime::SetClockSource([] { return uint64_t{16'000'000}; });
    axis.left = 100;
    axis.right = 899;
    axis.OnMenuCommand(0, 0, 2);
    axis.SetZoomLevel(6);
    axis.SetOrigin(10000);
  }
  void TearDown() override { DbuCyclesAndTime::SetClockSource(nullptr); }

  static StripeGraphColours Colours() {
    StripeGraphColours colours;
    colours.highlightColour = RGB(0, 0, 1);
    colours.valueBackColour = RGB(200, 200, 200);
    colours.gridColour = RGB(0, 0, 3);
    colours.labelBackColour = RGB(0, 0, 4);
    colours.labelFrameColour = RGB(0, 0, 5);
    colours.labelTextColour = RGB(0, 0, 6);
    colours.lineColour = RGB(0, 0, 7);
    colours.outlineColour = RGB(0, 0, 8);
    colours.valueTextColour = RGB(0, 0, 9);
    colours.fillTextColour = RGB(0, 0, 10);
    colours.fillColour = RGB(0, 0, 11);
    return colours;
  }
  static DataLogSymbol Symbol(bool isSigned = false, int32_t bytes = 1) {
    DataLogSymbol symbol;
    symbol.signedVal = isSigned;
    symbol.noOfBytes = bytes;
    symbol.factoryMin = 0;
    symbol.factoryMax = 255;
    return symbol;
  }
  static RowSetup Setup(int32_t style, int32_t limitMode = 2, int64_t low = 0, int64_t high = 100) {
    RowSetup setup;
    setup.style = style;
    setup.limitMode = limitMode;
    setup.low = low;
    setup.high = high;
    return setup;
  }
  // Lays the row out at the top of the window and draws it; the display list.
  static std::vector<std::string> Draw(DbuStripeGraph& graph, TimeInfoI& time, const std::vector<EntryMark>& items) {
    graph.SetColours(Colours());
    graph.SetLineHeights(14, 14);
    CDC dc;
    const auto height = static_cast<LONG>(graph.GetHeight());
    graph.Render(&dc, RECT{100, 0, 900, height}, time, items);
    graph.DrawRow(&dc, RECT{0, 0, 100, height}, RECT{100, 0, 900, height}, SelectionSpan{});
    return dc.Ops();
  }
  // The list without the font selections of text measuring.
  static std::vector<std::string> WithoutFonts(std::vector<std::string> ops) {
    std::erase_if(ops, [](const std::string& op) { return op.starts_with("Font "); });
    return ops;
  }
  static EntryMark Item(uint64_t time, uint32_t value) { return EntryMark{time, value, 1, 1}; }

  TimeAxisStandard axis{nullptr, 6};
  FakeStripe stripe;
};
