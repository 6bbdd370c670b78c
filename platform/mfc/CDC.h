// MFC's drawing objects and device contexts, headless. A device context records what is drawn
// on it as lines of text ("FillSolidRect 0,0,10,16 #ffffff") for tests to read, and measures
// text by a simple rule of its selected font: every character is half the font's height wide,
// one pixel more in bold.
#pragma once

#include "platform/mfc/CWnd.h"

#include <string>
#include <vector>

struct LOGFONT {
  LONG lfHeight = -16;
  LONG lfWeight = 400;
  BYTE lfItalic = 0;
  std::string lfFaceName;
};
struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAveCharWidth;
};
struct SIZE {
  LONG cx;
  LONG cy;
};

class CGdiObject {
public:
  virtual ~CGdiObject() = default;
};

class CFont : public CGdiObject {
public:
  BOOL CreateFontIndirect(const LOGFONT* font);
  int GetLogFont(LOGFONT* font) const;
  bool IsCreated() const { return created_; }

private:
  LOGFONT font_;
  bool created_ = false;
};

class CPen : public CGdiObject {
public:
  CPen(int style, int width, COLORREF colour) : style_(style), width_(width), colour_(colour) {}
  int Style() const { return style_; }
  int Width() const { return width_; }
  COLORREF Colour() const { return colour_; }

private:
  int style_;
  int width_;
  COLORREF colour_;
};

class CBrush : public CGdiObject {
public:
  explicit CBrush(COLORREF colour) : colour_(colour) {}
  COLORREF Colour() const { return colour_; }

private:
  COLORREF colour_;
};

constexpr int PS_SOLID = 0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

class CDC {
public:
  virtual ~CDC() = default;
  CFont* SelectObject(CFont* font);
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return textColour_; }
  COLORREF SetBkColor(COLORREF colour);
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  SIZE GetTextExtent(const std::string& text) const;
  void FillSolidRect(const RECT& rect, COLORREF colour);
  int DrawText(const std::string& text, RECT* rect, UINT format);
  // Outlined with the pen, filled with the brush.
  BOOL Rectangle(const RECT& rect);
  void MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  void DrawFocusRect(const RECT& rect);
  // A bitmap resource drawn at a point, cut to a size, with one colour left transparent.
  BOOL DrawTransparentBitmap(UINT bitmapId, int x, int y, int width, int height, COLORREF transparent);
  // Journals "DrawFrameControl left,top,right,bottom type state".
  BOOL DrawFrameControl(const RECT& rect, UINT type, UINT state);
  const std::vector<std::string>& Ops() const { return ops_; }

private:
  void Record(std::string op) { ops_.push_back(std::move(op)); }
  CFont* font_ = nullptr;
  CPen* pen_ = nullptr;
  CBrush* brush_ = nullptr;
  COLORREF textColour_ = 0;
  POINT at_{};
  std::vector<std::string> ops_;
};

class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd* window) : window_(window) {}
  CWnd* Window() const { return window_; }

private:
  CWnd* window_;
};

class CClientDC : public CDC {
public:
  explicit CClientDC(CWnd*) {}
};

namespace platform::mfc {
// "l,t,r,b" and "#rrggbb", as the recorded drawing writes rectangles and colours.
std::string RectText(const RECT& rect);
std::string ColourText(COLORREF colour);
}  // namespace platform::mfc
