// The pragmas bound to a symbol's declaration. The front end lists a pragma in the scope that
// holds its entity (a block's entity's in the block, a class or namespace member's in its class
// or namespace, until the lowering moves those lists to the file scope) and every other one at
// file scope, each naming its entity, in the order they were written. A target pragma's arguments
// are constants, each carrying the position it was written at.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolPragmaIterator.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

class EntityPragmaIterator : public PaSymbolPragmaIterator {
public:
  explicit EntityPragmaIterator(const source_corresp* header) : header_(header) {
    il_scope* file_scope = il_header.file_scope;
    il_scope* own = header->parent_scope;
    if (own && own != file_scope) lists_[count_++] = own->pragmas;
    if (file_scope) lists_[count_++] = file_scope->pragmas;
    current_ = count_ ? lists_[0] : nullptr;
    SkipOthers();
  }

  std::string Name() const override { return pragma_kind_names[Current()->kind]; }
  std::string Content() const override {
    if (IsNumeric()) FatalGeneralError("PaSymbolPragmaIterator - Content() can only be called for text pragmas");
    const char* text = Current()->text;
    return text ? text : "";
  }
  bool IsNumeric() const override {
    const pragma_entry* pragma = Current();
    return pragma->kind >= first_target_pragma_kind && pragma->kind < pragma_kind_count && pragma->data.constants;
  }
  size_t ArgumentCount() const override {
    size_t count = 0;
    if (IsNumeric())
      for (const constant_entry* argument = Current()->data.constants; argument; argument = argument->next) ++count;
    return count;
  }
  DiSourcePosition ArgumentPosition(size_t index) const override {
    return pa_source_position(&Argument(index)->header.position);
  }
  bool UnsignedIntegerValue(size_t index, uint64_t& value, bool report) const override {
    if (!IsNumeric()) FatalGeneralError("PaSymbolPragmaIterator - UnsignedIntegerValue() can only be called for numeric pragmas");
    constant_entry* argument = Argument(index);
    bool negative = true;
    uint64_t read = argument->kind == ck_integer ? unsigned_value_of_integer_constant(argument, &negative) : 0;
    return Take(argument, !negative, read, value, report, ec_zrn_exp_uint_constant);
  }
  bool SignedIntegerValue(size_t index, int64_t& value, bool report) const override {
    if (!IsNumeric()) FatalGeneralError("PaSymbolPragmaIterator - SignedIntegerValue() can only be called for numeric pragmas");
    constant_entry* argument = Argument(index);
    bool overflow = true;
    int64_t read = argument->kind == ck_integer ? signed_value_of_integer_constant(argument, &overflow) : 0;
    return Take(argument, !overflow, read, value, report, ec_integer_too_large);
  }
  DiSourcePosition Position() const override { return pa_source_position(&Current()->position); }
  bool AtEnd() const override { return current_ == nullptr; }
  void Next() override {
    current_ = Current()->next;
    SkipOthers();
  }

private:
  constant_entry* Argument(size_t index) const {
    constant_entry* argument = IsNumeric() ? Current()->data.constants : nullptr;
    for (; argument && index > 0; --index) argument = argument->next;
    if (!argument) FatalGeneralError("PaSymbolPragmaIterator - using value beyond end");
    return argument;
  }
  template <typename Value>
  static bool Take(const constant_entry* argument, bool fits, Value read, Value& value, bool report, int32_t error) {
    if (fits) {
      value = read;
    } else if (report) {
      diag_error_at(error, &argument->header.position);
    }
    return fits;
  }
  const pragma_entry* Current() const {
    if (!current_) FatalGeneralError("PaSymbolPragmaIterator - using value beyond end");
    return current_;
  }
  bool Names(const pragma_entry* pragma) const {
    return pragma->entry && entry_if_source_entry(pragma->entry, pragma->entry_kind) == header_;
  }
  // On to the next pragma of the entity, in this list or the ones after it.
  void SkipOthers() {
    for (;;) {
      while (current_ && !Names(current_)) current_ = current_->next;
      if (current_ || list_ + 1 >= count_) return;
      current_ = lists_[++list_];
    }
  }

  const source_corresp* header_;
  const pragma_entry* lists_[2] = {};
  size_t count_ = 0;
  size_t list_ = 0;
  const pragma_entry* current_;
};

}  // namespace

std::unique_ptr<PaSymbolPragmaIterator> PaSymbolTQF::Pragmas() const {
  if (!HasPragmas()) FatalGeneralError("Must check if has associated pragmas before calling here");
  return std::make_unique<EntityPragmaIterator>(Entry());
}
