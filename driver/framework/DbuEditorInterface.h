// The IDE's text editor as the trace, timeline and log windows use it: showing a source
// position, and views of this module plugged into the editor's own views (which add
// entries to the editor's context menu). Only the IDE mode has the editor; elsewhere,
// and in an IDE without one, every operation does nothing and answers false.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "platform/orvikcore/IfTextEditor.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SourcePosition;

// The file opened in the editor (where the user was goes into the editor's history).
bool OpenSourceFile(const std::string& path);
// The position marked in its file's view, which comes forward.
bool ShowSourcePosition(const SourcePosition& position);
// The mark of the editor's first document goes.
void UnshowSourceNavigation();
// The plug-in hears of the views of the documents open already, then of each new one.
void AttachEditorPlugIn(IfTextEditorPlugIn* plugIn);
void DetachEditorPlugIn(IfTextEditorPlugIn* plugIn);

namespace DbuEditorInterface {

// This module's part of one editor view; the host view outlives it.
class View {
public:
  explicit View(IfEditorView* host);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The context menu's entries (IdText: id the kind, 0 a command; value the command id).
  virtual void GetMenuItems(int32_t argument, std::vector<IdText>& items);

  bool AttachToHost();
  IfEditorView* GetHost() const;

protected:
  bool GetCaretPosition(IfEditorPosition& first, IfEditorPosition& second) const;
  std::string GetFileName() const;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Gives every editor view a ViewT (derived from View) while the editor object exists.
template <class ViewT>
class Editor {
public:
  Editor() { AttachEditorPlugIn(&impl_); }
  ~Editor() { DetachEditorPlugIn(&impl_); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

private:
  class Impl final : public IfTextEditorPlugIn {
  public:
    int32_t QueryInterface(IfInterfaceId id, void** out) override {
      const bool mine = id == IfInterfaceId::TextEditorPlugIn || id == IfInterfaceId::Unknown;
      return IfAnswerInterface(mine ? this : nullptr, out);
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 0; }
    void ViewCreated(IfUnknown* document) override {
      IfEditorView* view = IfEditorViewOf(document);
      if (!view)
        return;
      views_.push_back(std::make_unique<ViewT>(view));
      views_.back()->AttachToHost();
    }
    void ViewDestroyed(IfUnknown* document) override {
      IfEditorView* found = IfEditorViewOf(document);
      if (!found)
        return;
      views_.erase(std::remove_if(views_.begin(), views_.end(),
                                  [found](const auto& view) { return view->GetHost() == found; }),
                   views_.end());
    }

  private:
    std::vector<std::unique_ptr<ViewT>> views_;
  };
  Impl impl_;
};

}  // namespace DbuEditorInterface
