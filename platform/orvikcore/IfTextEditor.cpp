// The source editor of the framework stand-in.
#include "platform/orvikcore/IfTextEditor.h"

#include "platform/win32/CallJournal.h"

#include <algorithm>
#include <fstream>

namespace {

std::string PositionText(const IfEditorPosition& position) {
  return std::to_string(position.line) + "." + std::to_string(position.column);
}

template <class T>
void Remove(std::vector<T*>& items, const T* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

int32_t IfEditorView::QueryInterface(IfInterfaceId id, void** out) {
  return IfAnswerInterface(id == IfInterfaceId::EditorView || id == IfInterfaceId::Unknown ? this : nullptr, out);
}

bool IfEditorView::GetCaretPosition(IfEditorPosition& caret, IfEditorPosition& anchor) const {
  caret = caret_;
  anchor = caret_;
  return true;
}

void IfEditorView::SetNavigationMark(int32_t line, int32_t column) {
  mark_ = {line, column};
  marked_ = true;
  platform::JournalRecord("TextEditor mark " + fileName_ + " " + PositionText(mark_));
}

void IfEditorView::ClearNavigationMark() {
  marked_ = false;
  platform::JournalRecord("TextEditor unmark " + fileName_);
}

void IfEditorView::BringForward() {
  IfTextEditor::Instance().front_ = this;
  platform::JournalRecord("TextEditor front " + fileName_);
}

bool IfEditorView::AttachPlugIn(IfEditorViewPlugIn* plugIn) {
  if (!plugIn || std::find(plugIns_.begin(), plugIns_.end(), plugIn) != plugIns_.end())
    return false;
  plugIns_.push_back(plugIn);
  return true;
}

void IfEditorView::DetachPlugIn(IfEditorViewPlugIn* plugIn) { Remove(plugIns_, plugIn); }

std::vector<IfEditorMenuEntry> IfEditorView::OpenContextMenu() {
  std::vector<IfEditorMenuEntry> menu;
  // A plug-in may detach another while it answers: ask a copy.
  const std::vector<IfEditorViewPlugIn*> plugIns = plugIns_;
  for (IfEditorViewPlugIn* plugIn : plugIns) {
    int32_t count = 0;
    std::vector<IfEditorMenuEntry> entries;
    plugIn->QueryMenu(0, count, entries);
    entries.resize(std::min<size_t>(entries.size(), static_cast<size_t>(std::max(count, 0))));
    menu.insert(menu.end(), entries.begin(), entries.end());
  }
  return menu;
}

int32_t IfEditorDocument::QueryInterface(IfInterfaceId id, void** out) {
  if (id == IfInterfaceId::EditorView)
    return IfAnswerInterface(&view_, out);
  return IfAnswerInterface(id == IfInterfaceId::Unknown ? this : nullptr, out);
}

IfTextEditor& IfTextEditor::Instance() {
  // Never destroyed: plug-ins of libraries unloaded late still unregister.
  static auto* editor = new IfTextEditor;
  return *editor;
}

int32_t IfTextEditor::QueryInterface(IfInterfaceId id, void** out) {
  return IfAnswerInterface(id == IfInterfaceId::TextEditor || id == IfInterfaceId::Unknown ? this : nullptr, out);
}

IfEditorDocument* IfTextEditor::OpenDocument(const std::string& fileName) {
  for (const auto& document : documents_) {
    if (document->GetView().GetFileName() == fileName) {
      front_ = &document->GetView();
      return document.get();
    }
  }
  if (!std::ifstream(fileName)) {
    platform::JournalRecord("TextEditor cannot open " + fileName);
    return nullptr;
  }
  documents_.push_back(std::make_unique<IfEditorDocument>(fileName));
  IfEditorDocument* document = documents_.back().get();
  front_ = &document->GetView();
  platform::JournalRecord("TextEditor open " + fileName);
  const std::vector<IfTextEditorPlugIn*> plugIns = plugIns_;
  for (IfTextEditorPlugIn* plugIn : plugIns)
    plugIn->ViewCreated(document);
  return document;
}

IfEditorDocument* IfTextEditor::FirstDocument() { return documents_.empty() ? nullptr : documents_.front().get(); }

IfEditorDocument* IfTextEditor::NextDocument(const IfEditorDocument* document) {
  const auto at = std::find_if(documents_.begin(), documents_.end(),
                               [document](const auto& open) { return open.get() == document; });
  return at == documents_.end() || at + 1 == documents_.end() ? nullptr : (at + 1)->get();
}

void IfTextEditor::RegisterPlugIn(IfTextEditorPlugIn* plugIn) {
  if (plugIn && std::find(plugIns_.begin(), plugIns_.end(), plugIn) == plugIns_.end())
    plugIns_.push_back(plugIn);
}

void IfTextEditor::UnregisterPlugIn(IfTextEditorPlugIn* plugIn) { Remove(plugIns_, plugIn); }

void IfTextEditor::CloseDocument(const std::string& fileName) {
  const auto at = std::find_if(documents_.begin(), documents_.end(),
                               [&](const auto& open) { return open->GetView().GetFileName() == fileName; });
  if (at == documents_.end())
    return;
  const std::vector<IfTextEditorPlugIn*> plugIns = plugIns_;
  for (IfTextEditorPlugIn* plugIn : plugIns)
    plugIn->ViewDestroyed(at->get());
  if (front_ == &(*at)->GetView())
    front_ = nullptr;
  documents_.erase(at);
}

void IfTextEditor::CloseAll() {
  while (!documents_.empty())
    CloseDocument(documents_.back()->GetView().GetFileName());
}

IfUnknown* IfComponentRegistry::Lookup(const std::string& name) {
  return name == "TextEditor" ? &IfTextEditor::Instance() : nullptr;
}

IfPositionHistoryDB& IfPositionHistoryDB::Instance() {
  static auto* history = new IfPositionHistoryDB;
  return *history;
}

void IfPositionHistoryDB::PushCurrentPosition(const std::string& history) {
  const IfEditorView* view = IfTextEditor::Instance().GetFrontView();
  if (!view)
    return;
  IfEditorPosition caret, anchor;
  view->GetCaretPosition(caret, anchor);
  auto at = std::find_if(histories_.begin(), histories_.end(), [&](const auto& named) { return named.first == history; });
  if (at == histories_.end())
    at = histories_.insert(histories_.end(), {history, {}});
  at->second.push_back({view->GetFileName(), caret});
}

const std::vector<IfPositionHistoryDB::Entry>& IfPositionHistoryDB::Entries(const std::string& history) {
  static const std::vector<Entry> none;
  for (const auto& named : histories_)
    if (named.first == history)
      return named.second;
  return none;
}

void IfPositionHistoryDB::Clear() { histories_.clear(); }
