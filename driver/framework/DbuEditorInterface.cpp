#include "driver/framework/DbuEditorInterface.h"

#include "driver/framework/SourcePosition.h"
#include "platform/orvikcore/IfRunMode.h"

namespace {

// The editor's column flag of a navigation mark.
constexpr int32_t kMarkColumnFlag = 0x10000000;
const char kPositionHistory[] = "ZRNTextEditor";

IfTextEditor* LookUpEditor() {
  IfUnknown* component = IfComponentRegistry::Lookup("TextEditor");
  if (!component)
    return nullptr;
  void* editor = nullptr;
  component->QueryInterface(IfInterfaceId::TextEditor, &editor);
  component->Release();
  return static_cast<IfTextEditor*>(editor);
}

// Looked up once the IDE mode asks first.
IfTextEditor* TextEditor() {
  if (!IfUsingModeIsOW())
    return nullptr;
  static IfTextEditor* const editor = LookUpEditor();
  return editor;
}

IfEditorView* OpenView(const std::string& path) {
  IfTextEditor* editor = TextEditor();
  if (!editor)
    return nullptr;
  IfPositionHistoryDB::Instance().PushCurrentPosition(kPositionHistory);
  return IfEditorViewOf(editor->OpenDocument(path));
}

}  // namespace

bool OpenSourceFile(const std::string& path) { return OpenView(path) != nullptr; }

bool ShowSourcePosition(const SourcePosition& position) {
  IfEditorView* view = OpenView(position.GetFileName());
  if (!view)
    return false;
  view->SetNavigationMark(static_cast<int32_t>(position.GetLine()),
                          static_cast<int32_t>(position.GetColumn()) | kMarkColumnFlag);
  view->BringForward();
  return true;
}

void UnshowSourceNavigation() {
  IfTextEditor* editor = TextEditor();
  if (IfEditorView* view = editor ? IfEditorViewOf(editor->FirstDocument()) : nullptr)
    view->ClearNavigationMark();
}

void AttachEditorPlugIn(IfTextEditorPlugIn* plugIn) {
  IfTextEditor* editor = TextEditor();
  if (!editor)
    return;
  editor->RegisterPlugIn(plugIn);
  for (IfEditorDocument* document = editor->FirstDocument(); document; document = editor->NextDocument(document))
    plugIn->ViewCreated(document);
}

void DetachEditorPlugIn(IfTextEditorPlugIn* plugIn) {
  if (IfTextEditor* editor = TextEditor())
    editor->UnregisterPlugIn(plugIn);
}

namespace DbuEditorInterface {

// The object the host view holds; the View owns it, so it counts no references.
class View::Impl final : public IfEditorViewPlugIn {
public:
  Impl(IfEditorView* host, View* owner) : host_(host), owner_(owner) {}
  int32_t QueryInterface(IfInterfaceId id, void** out) override {
    const bool mine = id == IfInterfaceId::EditorViewPlugIn || id == IfInterfaceId::Unknown;
    return IfAnswerInterface(mine ? this : nullptr, out);
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 0; }

  void QueryMenu(int32_t argument, int32_t& count, std::vector<IfEditorMenuEntry>& entries) override {
    std::vector<IdText> items;
    owner_->GetMenuItems(argument, items);
    for (const IdText& item : items) {
      const int32_t kind = item.id == 1 ? 1 : item.id == 2 ? 2 : item.id == 3 ? 4 : 0;
      entries.push_back({kind, item.value, item.text.substr(0, kIfEditorMenuTextMax)});
    }
    count = static_cast<int32_t>(items.size());
  }

  IfEditorView* host_;
  View* owner_;
  bool attached_ = false;
};

View::View(IfEditorView* host) : impl_(std::make_unique<Impl>(host, this)) {}

View::~View() {
  if (impl_->attached_)
    impl_->host_->DetachPlugIn(impl_.get());
}

void View::GetMenuItems(int32_t, std::vector<IdText>&) {}

bool View::AttachToHost() {
  const bool attached = impl_->host_->AttachPlugIn(impl_.get());
  impl_->attached_ = true;
  return attached;
}

IfEditorView* View::GetHost() const { return impl_->host_; }

bool View::GetCaretPosition(IfEditorPosition& first, IfEditorPosition& second) const {
  return impl_->host_->GetCaretPosition(first, second);
}

std::string View::GetFileName() const { return impl_->host_->GetFileName(); }

}  // namespace DbuEditorInterface
