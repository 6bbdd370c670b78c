// The headless image list.
#include "platform/mfc/CImageList.h"

#include "platform/win32/CallJournal.h"

#include <cstdio>

BOOL CImageList::Create(const char* bitmap, int width, int grow, COLORREF mask) {
  if (!bitmap || !*bitmap || width < 1 || IsCreated())
    return FALSE;
  bitmap_ = bitmap;
  width_ = width;
  grow_ = grow;
  mask_ = mask;
  char colour[16];
  std::snprintf(colour, sizeof colour, "%02X%02X%02X", GetRValue(mask), GetGValue(mask), GetBValue(mask));
  platform::JournalRecord("CImageList " + bitmap_ + " " + std::to_string(width) + " " + std::to_string(grow) + " " +
                          colour);
  return TRUE;
}
