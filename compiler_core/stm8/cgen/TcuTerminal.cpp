// The dispatch of a node to the visit of its kind.
#include "compiler_core/stm8/cgen/TcuTerminal.h"

#include "compiler_core/codegen/BeCvm.h"

int32_t TcuTerminal::DefaultVisit(BeCvm&) { return Unhandled(); }

int32_t TcuTerminal::Dispatch(BeCvm& node, const DiSourceRange& context) {
  struct Scope {
    const DiSourceRange*& slot;
    ~Scope() { slot = nullptr; }
  } scope{context_};
  context_ = &context;
  switch (node.Kind()) {
#define TCU_KIND(kind, mandatory) \
  case kind: return Visit##kind(node);
#include "compiler_core/stm8/cgen/TcuTerminalKinds.def"
#undef TCU_KIND
  default: return DefaultVisit(node);
  }
}
