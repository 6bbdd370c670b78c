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
  CFont* previous = font_;
  font_ = font;
  LOGFONT described;
  if (font && font->GetLogFont(&described))
    Record("Font " + described.lfFaceName + " " + std::to_string(described.lfWeight) + (described.lfItalic ? " italic" : ""));
  return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
  CPen* previous = pen_;
  pen_ = pen;
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* previous = brush_;
  brush_ = brush;
  return previous;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
  COLORREF previous = textColour_;
  textColour_ = colour;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF colour) { return colour; }

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  LOGFONT font;
  if (!font_ || !font_->GetLogFont(&font)) font = LOGFONT{};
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
         platform::mfc::ColourText(textColour_));
  return GetTextExtent(text).cy;
}

BOOL CDC::Rectangle(const RECT& rect) {
  Record("Rectangle " + platform::mfc::RectText(rect) + " pen " + (pen_ ? platform::mfc::ColourText(pen_->Colour()) : "none") +
         " brush " + (brush_ ? platform::mfc::ColourText(brush_->Colour()) : "none"));
  return TRUE;
}

void CDC::MoveTo(int x, int y) { at_ = {x, y}; }

BOOL CDC::LineTo(int x, int y) {
  Record("Line " + std::to_string(at_.x) + "," + std::to_string(at_.y) + "-" + std::to_string(x) + "," +
         std::to_string(y) + " width " + std::to_string(pen_ ? pen_->Width() : 1));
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
