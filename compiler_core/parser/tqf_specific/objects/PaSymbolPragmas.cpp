// The pragmas bound to a symbol's declaration: the front end lists the pragmas of entities
// outside blocks at file scope, each naming its entity, in the order they were written.
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolPragmaIterator.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

class FileScopePragmaIterator : public PaSymbolPragmaIterator {
public:
  explicit FileScopePragmaIterator(const source_corresp* header) : header_(header) {
    current_ = il_header.file_scope ? il_header.file_scope->pragmas : nullptr;
    SkipOthers();
  }

  std::string Name() const override { return pragma_kind_names[Current()->kind]; }
  std::string Content() const override {
    const char* text = Current()->text;
    return text ? text : "";
  }
  DiSourcePosition Position() const override { return pa_source_position(&Current()->position); }
  bool AtEnd() const override { return current_ == nullptr; }
  void Next() override {
    current_ = Current()->next;
    SkipOthers();
  }

private:
  const pragma_entry* Current() const {
    if (!current_) FatalGeneralError("PaSymbolPragmaIterator - using value beyond end");
    return current_;
  }
  void SkipOthers() {
    while (current_ && !(current_->entry && entry_if_source_entry(current_->entry, current_->entry_kind) == header_))
      current_ = current_->next;
  }

  const source_corresp* header_;
  const pragma_entry* current_;
};

}  // namespace

std::unique_ptr<PaSymbolPragmaIterator> PaSymbolTQF::Pragmas() const {
  if (!HasPragmas()) FatalGeneralError("Must check if has associated pragmas before calling here");
  if (IsLocal()) FatalGeneralError("PaSymbol::Pragmas: pragmas of local entities: not built yet");
  return std::make_unique<FileScopePragmaIterator>(Entry());
}
