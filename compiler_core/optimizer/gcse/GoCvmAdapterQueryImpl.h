// The questions the target's CSE controller asks back about optimizer nodes while global CSE
// runs: whether a node is an address base that pointer-add rewriting shared, and whether that
// rewriting is on at all.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"

class GoFunction;
class GoGcseImpl;

class GoCvmAdapterQueryImpl final : public GoCvmAdapterQuery {
public:
  GoCvmAdapterQueryImpl(GoFunction& function, GoGcseImpl& gcse);

  bool IsTrackedNode(GoCvmAdapter node) const override;
  bool IsFlag14Enabled() const override;

private:
  GoFunction& function_;
  GoGcseImpl& gcse_;
};
