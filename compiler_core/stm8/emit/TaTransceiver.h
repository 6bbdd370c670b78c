// Where the instruction factory sends code: the sink on top of one stack of sinks for the
// run. Each emission installs its sink with a Scope for exactly its own duration (a
// function's graph, a pseudo instruction's expansion, a plug-in's sink), so scopes nest
// strictly. Leaking is the sink that keeps nothing: the maker's caller keeps the instruction.
#pragma once

#include "compiler_core/lowlevel/EbkTransceiver.h"

namespace TaTransceiver {

// The sink on top, or null when none is installed.
EbkTransceiver* Current();

class Scope {
public:
  // The stack never owns the sink.
  explicit Scope(EbkTransceiver* sink);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// The maker returns an instruction that no node owns.
class Leaking final : public EbkTransceiver {
public:
  EbkCodeNode* EmitInstruction(EbkInstruction*) override { return nullptr; }
};

}  // namespace TaTransceiver
