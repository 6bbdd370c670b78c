// MFC's command targets and windows, headless. A window is a record kept by the stand-in
// (class, id, text, style, rectangle, parent and children, check state, timers); a CWnd
// object is attached to it and receives its messages through the object's message map,
// which may be built at run time. What Windows itself would do with a message (default
// processing) is done for the few control classes the drivers use and recorded, so tests
// can see which messages reached it.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <map>
#include <string>
#include <vector>

class CCmdTarget;
class CDataExchange;
class CWnd;

// How a message-map handler is called.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSig_lv,        // LRESULT (): default processing
  AfxSig_vv,        // void ()
  AfxSig_is,        // int (void* createStruct)
  AfxSig_vwii,      // void (UINT type, int cx, int cy)
  AfxSig_vw,        // void (UINT_PTR): timers
  AfxSig_vwp,       // void (UINT flags, POINT): mouse buttons
  AfxSigCmd_RANGE,  // void (UINT id): WM_COMMAND for a range of control ids
  AfxSig_vp,        // void (void* lParam)
  AfxSig_bwsp,      // BOOL (UINT keys, short delta, POINT): the mouse wheel
  AfxSig_vww,       // void (UINT code, UINT position): WM_HSCROLL and WM_VSCROLL
};

// A handler of a derived class, as the member its signature selects.
union AFX_PMSG {
  void (CCmdTarget::*vv)();
  LRESULT (CCmdTarget::*lv)();
  int (CCmdTarget::*is)(void*);
  void (CCmdTarget::*vwii)(UINT, int, int);
  void (CCmdTarget::*vw)(UINT_PTR);
  void (CCmdTarget::*vwp)(UINT, POINT);
  void (CCmdTarget::*range)(UINT);
  void (CCmdTarget::*vp)(void*);
  BOOL (CCmdTarget::*bwsp)(UINT, short, POINT);
  void (CCmdTarget::*vww)(UINT, UINT);
};

// A map ends with an entry whose signature is AfxSig_end.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};
struct AFX_MSGMAP {
  const AFX_MSGMAP* pBaseMap;
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handlers of a derived class stored in a map entry.
template <class T>
AFX_PMSG AfxHandler(LRESULT (T::*f)()) {
  return {.lv = static_cast<LRESULT (CCmdTarget::*)()>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)()) {
  return {.vv = static_cast<void (CCmdTarget::*)()>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)(void*)) {
  return {.vp = static_cast<void (CCmdTarget::*)(void*)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(int (T::*f)(void*)) {
  return {.is = static_cast<int (CCmdTarget::*)(void*)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)(UINT, int, int)) {
  return {.vwii = static_cast<void (CCmdTarget::*)(UINT, int, int)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)(UINT_PTR)) {
  return {.vw = static_cast<void (CCmdTarget::*)(UINT_PTR)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)(UINT, POINT)) {
  return {.vwp = static_cast<void (CCmdTarget::*)(UINT, POINT)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(BOOL (T::*f)(UINT, short, POINT)) {
  return {.bwsp = static_cast<BOOL (CCmdTarget::*)(UINT, short, POINT)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)(UINT, UINT)) {
  return {.vww = static_cast<void (CCmdTarget::*)(UINT, UINT)>(f)};
}
template <class T>
AFX_PMSG AfxHandler(void (T::*f)(UINT)) {
  return {.range = static_cast<void (CCmdTarget::*)(UINT)>(f)};
}

class CCmdTarget {
public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The entry for a message along the map chain; WM_COMMAND entries match the
  // notification code and a control id inside their range. Null when none does.
  static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
  // Calls the entry's handler on this object; the result for handlers that give one.
  LRESULT CallHandler(const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam);
};

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

// Scroll codes of WM_HSCROLL and WM_VSCROLL.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

constexpr UINT SB_BOTH = 3;

namespace platform::mfc {
// Takes the parts of change that its fMask names into state, then holds the page inside the
// range and the position inside the range less the page, as scroll bars do.
void ApplyScrollInfo(SCROLLINFO& state, const SCROLLINFO& change);
}  // namespace platform::mfc

class CWnd : public CCmdTarget {
public:
  CWnd() = default;
  // Destroys the window the object created; a subclassed window is handed back.
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object attached to a live window; a plain wrapper for a window no object took.
  static CWnd* FromHandle(HWND window);
  static bool IsWindow(HWND window);

  BOOL Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL DestroyWindow();
  // Attaches this object to an existing window: its messages reach this object's map.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queued until platform::mfc::PumpMessages; any thread may post, as to a real window.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled.
  LRESULT Default();
  virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
  // After the window is gone; objects that own themselves delete themselves here.
  virtual void PostNcDestroy() {}

  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  // The nearest ancestor that is a frame window; null when there is none.
  class CFrameWnd* GetParentFrame() const;
  CWnd* GetTopLevelParent() const;
  std::string GetClassName() const;
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add);
  // WS_DISABLED off or on.
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const { return (GetStyle() & WS_DISABLED) == 0; }
  void GetClientRect(RECT* rect) const;
  // In the parent's client coordinates (the stand-in has no screen).
  void GetWindowRect(RECT* rect) const;
  // The screen is the top-level window's parent: a point moves by each window's position on
  // the way up.
  void ClientToScreen(POINT* point) const;
  void ScreenToClient(POINT* point) const;
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  // The window's own scroll bars, SB_HORZ and SB_VERT; hidden until shown.
  BOOL SetScrollInfo(int bar, const SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL);
  void ShowScrollBar(UINT bar, BOOL show = TRUE);
  bool IsScrollBarShown(int bar) const { return bar == SB_HORZ || bar == SB_VERT ? scrollShown_[bar] : false; }
  void Invalidate(BOOL erase = TRUE);
  // The window's font (WM_SETFONT and WM_GETFONT); null until one is set.
  void SetFont(class CFont* font, BOOL redraw = TRUE);
  class CFont* GetFont() const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* procedure);
  BOOL KillTimer(UINT_PTR id);
  CWnd* SetFocus();
  static CWnd* GetFocus();
  // The mouse's messages go to this window until released; answers the window that had it.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  // The next control in the dialog group of `control` (the group starts at a WS_GROUP
  // control and runs to the next one), wrapping round to the group's first control.
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  std::vector<CWnd*> GetChildren() const;
  // Saving reads the controls into the members, else the other way (DoDataExchange); false
  // when an exchange failed, after it told the user why (CDataExchange.h).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
  virtual void DoDataExchange(CDataExchange*) {}

private:
  bool created_ = false;
  SCROLLINFO scroll_[2];
  bool scrollShown_[2] = {false, false};
  friend struct WindowRecords;
};

class CFrameWnd : public CWnd {
public:
  // The text of the frame's status bar.
  void SetMessageText(const std::string& text) { statusText_ = text; }
  const std::string& GetMessageText() const { return statusText_; }

private:
  std::string statusText_;
};

// The application's main window, made on first use.
CFrameWnd* AfxGetMainWnd();
// No window has the mouse's capture after it.
BOOL ReleaseCapture();

class CButton : public CWnd {};
class CEdit : public CWnd {};

// What a test, in the role of the user and the system, does to windows.
namespace platform::mfc {

// A left click: button down and up on the control.
void Click(CWnd& window);
void ButtonDown(CWnd& window);
void ButtonUp(CWnd& window);
void DoubleClick(CWnd& window);
// The keyboard focus moves to the window (kill and set focus messages).
void Focus(CWnd* window);
// Types into an edit control: it takes the focus and gets the text.
void Type(CWnd& window, const std::string& text);
// A key pressed: offered to the focused window and its ancestors (PreTranslateMessage),
// then sent to the focused window unless one of them took it.
void PressKey(UINT virtualKey);
void FireTimer(CWnd& window, UINT_PTR id);
// Sends the posted messages of windows that still exist.
void PumpMessages();
// The next SetTimer calls fail (answer 0) while this is set.
void SetTimersFail(bool fail);
// The window's timers: id → period in milliseconds.
std::map<UINT_PTR, UINT> Timers(const CWnd& window);
// Messages the window's default processing received, in order.
std::vector<UINT> DefaultProcessed(const CWnd& window);
int InvalidateCount(const CWnd& window);
// Windows that exist, for leak checks.
size_t LiveWindowCount();

}  // namespace platform::mfc
