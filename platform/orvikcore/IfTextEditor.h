// The IDE's source editor, a component the registry hands out by name ("TextEditor"):
// documents opened by file name, each shown in one view with a caret and a navigation
// mark; plug-ins that hear of each view and add entries to its context menu; and the
// IDE's position histories. Headless: opening, marking and bringing a view forward are
// recorded in the call journal, and tests or the host play the user (open a file, put
// the caret, open the context menu, close the file).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a component is asked for.
enum class IfInterfaceId { Unknown, TextEditor, EditorView, TextEditorPlugIn, EditorViewPlugIn };
inline constexpr int32_t kIfNoInterface = static_cast<int32_t>(0x80004002u);

class IfUnknown {
public:
  // 0 and the interface in out, else kIfNoInterface and null.
  virtual int32_t QueryInterface(IfInterfaceId id, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

protected:
  ~IfUnknown() = default;
};

// The answer of a QueryInterface that found `found` (null: not one of its interfaces).
inline int32_t IfAnswerInterface(void* found, void** out) {
  *out = found;
  return found ? 0 : kIfNoInterface;
}

struct IfEditorPosition {
  int32_t line = 0;
  int32_t column = 0;
};

// A context-menu entry: kind 0 a command, 1 a separator, 2 and 4 the editor's own kinds.
struct IfEditorMenuEntry {
  int32_t kind = 0;
  int32_t command = 0;
  std::string text;
};
inline constexpr size_t kIfEditorMenuTextMax = 256;

// Plugged into one view: adds its entries when the view's context menu opens.
class IfEditorViewPlugIn : public IfUnknown {
public:
  virtual void QueryMenu(int32_t argument, int32_t& count, std::vector<IfEditorMenuEntry>& entries) = 0;

protected:
  ~IfEditorViewPlugIn() = default;
};

// Plugged into the editor: hears of each document's view as it opens and closes.
class IfTextEditorPlugIn : public IfUnknown {
public:
  // document answers its view to IfInterfaceId::EditorView.
  virtual void ViewCreated(IfUnknown* document) = 0;
  virtual void ViewDestroyed(IfUnknown* document) = 0;

protected:
  ~IfTextEditorPlugIn() = default;
};

class IfEditorView final : public IfUnknown {
public:
  explicit IfEditorView(std::string fileName) : fileName_(std::move(fileName)) {}
  int32_t QueryInterface(IfInterfaceId id, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 0; }

  const std::string& GetFileName() const { return fileName_; }
  // The caret fills the first record; the second is the selection's other end.
  bool GetCaretPosition(IfEditorPosition& caret, IfEditorPosition& anchor) const;
  void SetNavigationMark(int32_t line, int32_t column);
  void ClearNavigationMark();
  bool HasNavigationMark() const { return marked_; }
  IfEditorPosition GetNavigationMark() const { return mark_; }
  void BringForward();

  // The plug-in stays the caller's; true once attached.
  bool AttachPlugIn(IfEditorViewPlugIn* plugIn);
  void DetachPlugIn(IfEditorViewPlugIn* plugIn);

  // The user's side: the caret, and the context menu as the plug-ins fill it.
  void SetCaret(int32_t line, int32_t column) { caret_ = {line, column}; }
  std::vector<IfEditorMenuEntry> OpenContextMenu();

private:
  std::string fileName_;
  IfEditorPosition caret_{1, 1};
  IfEditorPosition mark_;
  bool marked_ = false;
  std::vector<IfEditorViewPlugIn*> plugIns_;
};

class IfEditorDocument final : public IfUnknown {
public:
  explicit IfEditorDocument(const std::string& fileName) : view_(fileName) {}
  int32_t QueryInterface(IfInterfaceId id, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 0; }
  IfEditorView& GetView() { return view_; }

private:
  IfEditorView view_;
};

// The editor view a document answers for, or null.
inline IfEditorView* IfEditorViewOf(IfUnknown* document) {
  void* view = nullptr;
  return document && document->QueryInterface(IfInterfaceId::EditorView, &view) == 0 ? static_cast<IfEditorView*>(view)
                                                                                     : nullptr;
}

class IfTextEditor final : public IfUnknown {
public:
  static IfTextEditor& Instance();
  int32_t QueryInterface(IfInterfaceId id, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 0; }

  // The open document of the file, else the file opened (the plug-ins hear of its
  // view); null when it cannot be read.
  IfEditorDocument* OpenDocument(const std::string& fileName);
  // In opening order; null past the last.
  IfEditorDocument* FirstDocument();
  IfEditorDocument* NextDocument(const IfEditorDocument* document);
  // The view last brought forward or opened; null without documents.
  IfEditorView* GetFrontView() { return front_; }

  void RegisterPlugIn(IfTextEditorPlugIn* plugIn);
  void UnregisterPlugIn(IfTextEditorPlugIn* plugIn);

  // The user's side: closing a file (the plug-ins hear of it first); all of them.
  void CloseDocument(const std::string& fileName);
  void CloseAll();

private:
  friend class IfEditorView;
  IfTextEditor() = default;
  std::vector<std::unique_ptr<IfEditorDocument>> documents_;
  std::vector<IfTextEditorPlugIn*> plugIns_;
  IfEditorView* front_ = nullptr;
};

// The components of the IDE by name; null (nothing added) for a name it has not.
namespace IfComponentRegistry {
IfUnknown* Lookup(const std::string& name);
}

// The IDE's position histories by name: where the user was before a jump.
class IfPositionHistoryDB {
public:
  struct Entry {
    std::string fileName;
    IfEditorPosition position;
  };
  static IfPositionHistoryDB& Instance();
  // The front view's file and caret; nothing without a view.
  void PushCurrentPosition(const std::string& history);
  const std::vector<Entry>& Entries(const std::string& history);
  void Clear();

private:
  IfPositionHistoryDB() = default;
  std::vector<std::pair<std::string, std::vector<Entry>>> histories_;
};
