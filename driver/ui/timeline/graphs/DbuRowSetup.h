// The display setup of one stripe row, kept per row title between sessions, and the colours
// a stripe gives the renderer of a row.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

struct RowSetup {
  // 0 "Levels", 1 "Bars", 2 "Columns", 3 "Boolean", 4 "Linear".
  int32_t style = 0;
  // 1 small, 2 medium, 4 large.
  int32_t size = 1;
  // 0 Auto (the keeper's observed limits), 1 Factory, 2 Custom (low, high), 3 none.
  int32_t limitMode = 0;
  bool option = false;
  bool showValues = false;
  bool solid = false;
  bool logarithmic = false;
  int64_t low = -1;
  int64_t high = -1;
  // Bit n: style n may be chosen; bit 15: no style submenu at all.
  int32_t allowedStyles = 0;
  bool hexAvailable = false;
};

struct StripeGraphColours {
  COLORREF highlightColour = 0;
  COLORREF valueBackColour = 0;
  COLORREF gridColour = 0;
  COLORREF labelBackColour = 0;
  COLORREF labelFrameColour = 0;
  COLORREF labelTextColour = 0;
  COLORREF lineColour = 0;
  COLORREF outlineColour = 0;
  COLORREF valueTextColour = 0;
  COLORREF fillTextColour = 0;
  COLORREF fillColour = 0;
};

// The selection in pixels as a stripe hands it to its renderers.
struct SelectionSpan {
  bool hasRange = false;
  bool leftInside = false;
  bool rightInside = false;
  bool anchorIsLeft = false;
  int32_t leftX = 0;
  int32_t rightX = 0;
  bool stripeSelected = false;
};

// The colour with each channel times the factor, cut to a whole number and to 255.
inline COLORREF ScaledColour(COLORREF colour, double factor) {
  auto channel = [&](BYTE value) { return static_cast<BYTE>(std::min(255.0, std::trunc(value * factor))); };
  return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

// A selected range over a value background: darker on the selected stripe.
inline COLORREF SelectionShade(COLORREF back, bool stripeSelected) {
  return ScaledColour(back, stripeSelected ? 0.82 : 0.95);
}
