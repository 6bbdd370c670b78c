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

// An off-screen picture: what a memory device context draws while the bitmap is selected
// into it is recorded in the bitmap, to be replayed where it is copied with BitBlt.
class CBitmap : public CGdiObject {
public:
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::string>& Ops() const { return ops_; }

private:
  friend class CDC;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::string> ops_;
};

constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

class CDC {
public:
  virtual ~CDC() = default;
  CFont* SelectObject(CFont* font);
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  // Selecting a bitmap into a memory device context starts a new picture in it.
  CBitmap* SelectObject(CBitmap* bitmap);
  // Makes this a memory device context that draws into the bitmap selected into it.
  BOOL CreateCompatibleDC(CDC* dc);
  // Journals "BitBlt left,top,right,bottom from x,y" and then the source bitmap's picture,
  // each line indented by two blanks.
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
  // Saves the selected objects, colours and background mode and answers the level (clip
  // exclusions are only journalled: there is no clip to save). Journals "SaveDC level", and
  // "RestoreDC level" when going back, so that a list shows which drawing an exclusion covered.
  int SaveDC();
  // Back to a saved level (-1: the last); every later level is dropped.
  BOOL RestoreDC(int level);
  // Journals "ExcludeClip left,top,right,bottom"; the recorded drawing is not cut.
  int ExcludeClipRect(const RECT& rect);
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return state_.textColour; }
  COLORREF SetBkColor(COLORREF colour);
  // TRANSPARENT or OPAQUE: whether text fills its box with the background colour.
  int SetBkMode(int mode);
  int GetBkMode() const { return state_.backMode; }
  // Journals "TextOut x,y "text" #colour" and, behind an opaque background, "on #colour".
  BOOL TextOut(int x, int y, const std::string& text);
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  SIZE GetTextExtent(const std::string& text) const;
  void FillSolidRect(const RECT& rect, COLORREF colour);
  int DrawText(const std::string& text, RECT* rect, UINT format);
  // Journals "FrameRect left,top,right,bottom #colour": a one-pixel border in the brush.
  void FrameRect(const RECT& rect, CBrush* brush);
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
  struct State {
    CFont* font = nullptr;
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    COLORREF textColour = 0;
    COLORREF backColour = RGB(255, 255, 255);
    int backMode = OPAQUE;
  };
  void Record(std::string op);
  State state_;
  std::vector<State> saved_;
  bool memory_ = false;
  CBitmap* bitmap_ = nullptr;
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
