// The CSE node query: tracked nodes are the shared address bases of pointer-add rewriting,
// which runs only under program-wide flag 14.
#include "compiler_core/optimizer/gcse/GoCvmAdapterQueryImpl.h"

#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"

GoCvmAdapterQueryImpl::GoCvmAdapterQueryImpl(GoFunction& function, GoGcseImpl& gcse)
    : GoCvmAdapterQuery(function), function_(function), gcse_(gcse) {}

bool GoCvmAdapterQueryImpl::IsTrackedNode(GoCvmAdapter node) const {
  if (!IsFlag14Enabled() || node.IsEmpty()) return false;
  const GoExprCvm* expression = node.Node()->AsExpr(go_any_kind);
  return expression && gcse_.RewrittenBases().count(gcse_.NumberOf(expression)) != 0;
}

bool GoCvmAdapterQueryImpl::IsFlag14Enabled() const { return GoFlagTest(function_.TargetSettings().Flags(), 14); }
