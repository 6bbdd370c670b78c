// The recording device context and the drawing objects.
#include "platform/mfc/CDC.h"

#include "platform/win32/CallJournal.h"

#include <cstdio>
#include <cstdlib>

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  if (!font || created_) return FALSE;
  font_ = *font;
  created_ = true;
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* font) const {
  if (!created_ || !font) return 0;
  *font = font_;
  return 1;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = state_.font;
  state_.font = font;
  LOGFONT described;
  if (font && font->GetLogFont(&described))
    Record("Font " + described.lfFaceName + " " + std::to_string(described.lfWeight) + (described.lfItalic ? " italic" : ""));
  return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
  CPen* previous = state_.pen;
  state_.pen = pen;
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* previous = state_.brush;
  state_.brush = brush;
  return previous;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
  COLORREF previous = state_.textColour;
  state_.textColour = colour;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
  COLORREF previous = state_.backColour;
  state_.backColour = colour;
  return previous;
}

int CDC::SetBkMode(int mode) {
  int previous = state_.backMode;
  state_.backMode = mode;
  return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* previous = bitmap_;
  bitmap_ = bitmap;
  if (bitmap && memory_) bitmap->ops_.clear();
  return previous;
}

BOOL CDC::CreateCompatibleDC(CDC*) {
  memory_ = true;
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  width_ = width;
  height_ = height;
  ops_.clear();
  return TRUE;
}

void CDC::Record(std::string op) {
  if (memory_) {
    // A memory device context without a bitmap has nothing to draw on.
    if (bitmap_) bitmap_->ops_.push_back(std::move(op));
    return;
  }
  ops_.push_back(std::move(op));
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD) {
  Record("BitBlt " + platform::mfc::RectText(RECT{x, y, x + width, y + height}) + " from " + std::to_string(sourceX) +
         "," + std::to_string(sourceY));
  if (!source || !source->bitmap_) return TRUE;
  for (const std::string& op : source->bitmap_->ops_) Record("  " + op);
  return TRUE;
}

int CDC::SaveDC() {
  saved_.push_back(state_);
  Record("SaveDC " + std::to_string(saved_.size()));
  return static_cast<int>(saved_.size());
}

BOOL CDC::RestoreDC(int level) {
  if (level < 0) level = static_cast<int>(saved_.size()) + 1 + level;
  if (level < 1 || level > static_cast<int>(saved_.size())) return FALSE;
  state_ = saved_[static_cast<size_t>(level - 1)];
  saved_.resize(static_cast<size_t>(level - 1));
  Record("RestoreDC " + std::to_string(level));
  return TRUE;
}

int CDC::ExcludeClipRect(const RECT& rect) {
  Record("ExcludeClip " + platform::mfc::RectText(rect));
  return 1;
}

BOOL CDC::TextOut(int x, int y, const std::string& text) {
  std::string op = "TextOut " + std::to_string(x) + "," + std::to_string(y) + " \"" + text + "\" " +
                   platform::mfc::ColourText(state_.textColour);
  if (state_.backMode == OPAQUE) op += " on " + platform::mfc::ColourText(state_.backColour);
  Record(std::move(op));
  return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  LOGFONT font;
  if (!state_.font || !state_.font->GetLogFont(&font)) font = LOGFONT{};
  const LONG height = std::abs(font.lfHeight);
  *metrics = {height, height / 2 + (font.lfWeight >= 700 ? 1 : 0)};
  return TRUE;
}

SIZE CDC::GetTextExtent(const std::string& text) const {
  TEXTMETRIC metrics;
  GetTextMetrics(&metrics);
  return {static_cast<LONG>(text.size()) * metrics.tmAveCharWidth, metrics.tmHeight};
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
  Record("FillSolidRect " + platform::mfc::RectText(rect) + " " + platform::mfc::ColourText(colour));
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format) {
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%x", format);
  Record("DrawText \"" + text + "\" " + platform::mfc::RectText(*rect) + " " + flags + " " +
         platform::mfc::ColourText(state_.textColour));
  return GetTextExtent(text).cy;
}

void CDC::FrameRect(const RECT& rect, CBrush* brush) {
  Record("FrameRect " + platform::mfc::RectText(rect) + " " + platform::mfc::ColourText(brush ? brush->Colour() : 0));
}

BOOL CDC::Rectangle(const RECT& rect) {
  Record("Rectangle " + platform::mfc::RectText(rect) + " pen " + (state_.pen ? platform::mfc::ColourText(state_.pen->Colour()) : "none") +
         " brush " + (state_.brush ? platform::mfc::ColourText(state_.brush->Colour()) : "none"));
  return TRUE;
}

void CDC::MoveTo(int x, int y) { at_ = {x, y}; }

BOOL CDC::LineTo(int x, int y) {
  Record("Line " + std::to_string(at_.x) + "," + std::to_string(at_.y) + "-" + std::to_string(x) + "," +
         std::to_string(y) + " width " + std::to_string(state_.pen ? state_.pen->Width() : 1) + " " +
         platform::mfc::ColourText(state_.pen ? state_.pen->Colour() : RGB(0, 0, 0)));
  at_ = {x, y};
  return TRUE;
}

void CDC::DrawFocusRect(const RECT& rect) { Record("FocusRect " + platform::mfc::RectText(rect)); }

BOOL CDC::DrawTransparentBitmap(UINT bitmapId, int x, int y, int width, int height, COLORREF transparent) {
  Record("Bitmap " + std::to_string(bitmapId) + " at " + std::to_string(x) + "," + std::to_string(y) + " size " +
         std::to_string(width) + "x" + std::to_string(height) + " transparent " + platform::mfc::ColourText(transparent));
  return TRUE;
}

BOOL CDC::DrawFrameControl(const RECT& rect, UINT type, UINT state) {
  platform::JournalRecord("DrawFrameControl " + platform::mfc::RectText(rect) + " " + std::to_string(type) + " " +
                          std::to_string(state));
  return TRUE;
}

namespace platform::mfc {

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

std::string ColourText(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

}  // namespace platform::mfc
