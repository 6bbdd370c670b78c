// MFC's image list, headless: made from a bitmap resource of the module, cut into images of
// one width, with the colour that is transparent. The stand-in paints nothing, so it keeps
// what it was made from for tests; each creation is recorded in the call journal.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <string>

class CImageList {
public:
  // False for a missing resource name, a width below 1 or a second creation.
  BOOL Create(const char* bitmap, int width, int grow, COLORREF mask);
  bool IsCreated() const { return !bitmap_.empty(); }
  const std::string& Bitmap() const { return bitmap_; }
  int ImageWidth() const { return width_; }
  int Grow() const { return grow_; }
  COLORREF Mask() const { return mask_; }

private:
  std::string bitmap_;
  int width_ = 0;
  int grow_ = 0;
  COLORREF mask_ = 0;
};
