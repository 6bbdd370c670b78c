// The terminal visitor a target labels code-generator nodes with: one visit per node kind (a
// kind without one goes to the default visit), a default visit that answers "unhandled", and
// the dispatch that keeps the message context of the node being labelled for the visits.
// TcuTerminalMandatory makes the kinds a target need not answer report to a hook instead.
#pragma once

#include <cstdint>

class BeCvm;
class DiSourceRange;

class TcuTerminal {
 public:
  virtual ~TcuTerminal() = default;
  virtual int32_t DefaultVisit(BeCvm& node);
  virtual int32_t Unhandled() const { return -1; }
#define TCU_KIND(kind, mandatory) virtual int32_t Visit##kind(BeCvm& node) { return DefaultVisit(node); }
#include "compiler_core/stm8/cgen/TcuTerminalKinds.def"
#undef TCU_KIND

  // The terminal of the node; the context is the source range of its diagnostics.
  int32_t Dispatch(BeCvm& node, const DiSourceRange& context);

 protected:
  // Null outside a dispatch.
  const DiSourceRange* Context() const { return context_; }

 private:
  const DiSourceRange* context_ = nullptr;
};

class TcuTerminalMandatory : public TcuTerminal {
 public:
  virtual void NotHandled(BeCvm& node) = 0;
#define TCU_KIND(kind, mandatory)                   \
  int32_t Visit##kind(BeCvm& node) override {       \
    if (mandatory) return TcuTerminal::Visit##kind(node); \
    NotHandled(node);                               \
    return Unhandled();                             \
  }
#undef TCU_KIND
};
