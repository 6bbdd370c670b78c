#include "compiler_core/parser/tqf_specific/hooks/PaRoutineOptimizePragma.h"

#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDefaultPragmaOptimize.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"

namespace {

constexpr uint8_t kOptimizePragmaKind = 39;

class RoutineOptimizePragma : public PaPragmaOptimizeSubject {
public:
  // The routine's own #pragma optimize directives leave the declaration's pending pragmas
  // here, so that the binding of the others never sees them.
  explicit RoutineOptimizePragma(symbol_entry* routine) : routine_(routine) {
    pragma_kind_description* description = nullptr;
    own_ = take_scope_pragmas_of_kind(kOptimizePragmaKind, nullptr, nullptr, true, &description);
  }
  RoutineOptimizePragma(const RoutineOptimizePragma&) = delete;
  RoutineOptimizePragma& operator=(const RoutineOptimizePragma&) = delete;
  ~RoutineOptimizePragma() override { free_pragma_list(own_); }

  bool HasOwnPragma() const override { return own_ != nullptr; }

  void BindOwnPragma() override {
    for (pending_pragma* pragma = own_; pragma; pragma = pragma->next) create_il_entry_for_pragma(pragma, routine_, nullptr);
  }

  void BindDefault(const std::string& text) override {
    pending_pragma* pragma = alloc_pending_pragma(pragma_descriptions[kOptimizePragmaKind]);
    pragma->text = alloc_file_scope_string(text.c_str());
    source_corresp* header = source_entry_for_symbol(routine_);
    if (header) pragma->position = pragma->end_position = header->position;
    create_il_entry_for_pragma(pragma, routine_, nullptr);
    free_pending_pragma(pragma);
  }

  // The front end's text of the routine's name.
  std::string Name() const override {
    uint8_t kind = 0;
    void* entry = il_entry_and_kind_for_symbol(routine_, &kind);
    std::string text;
    output_control_block control = pa_text_into(text);
    if (entry) form_name(entry, kind, &control);
    return text;
  }

private:
  symbol_entry* routine_;
  pending_pragma* own_ = nullptr;
};

}  // namespace

void PaRoutineOptimizePragmaStep(symbol_entry* routine) {
  RoutineOptimizePragma subject(routine);
  pa_default_pragma_optimize_step(subject);
}
