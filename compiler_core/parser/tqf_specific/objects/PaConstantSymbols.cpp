// What a constant symbol answers of its own record: its attribute set, and the front-end symbol
// that a constant gets only when the back end asks for one, named by its unique name.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

#include <string>

uint32_t* PaConstantSymbolTQF::ObjectAttributes() const { return constant_->object_attributes; }

symbol_entry* PaConstantSymbolTQF::FrontEndSymbol() const {
  source_corresp& header = constant_->header;
  if (header.symbol) return header.symbol;
  const std::string name = UniqueName();
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(name.c_str(), name.size(), &identifier);
  symbol_entry* symbol = make_symbol(sk_constant, identifier, null_source_position);
  symbol->value.constant = constant_;
  header.symbol = symbol;
  return symbol;
}
