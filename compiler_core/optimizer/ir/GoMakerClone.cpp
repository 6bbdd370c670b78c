// Copying trees through the maker. Operands are copied through CloneOp1/CloneOp2 and a root's
// expression through CloneExpr, so a variant's hooks apply at every level; labels, call
// points and statements pass through the mapping hooks.
#include "compiler_core/parser/tqf_specific/debug/DiInlineMapper.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"

#define GO_CLONE_THROUGH_MAKER(cls, result) \
  result* cls::Clone(GoMakerBase& maker) const { return maker.Clone(this); }
GO_CLONE_THROUGH_MAKER(GoExprLeafConcreteCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoConstCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoFuncAddrCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoVarAddrCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoExprConcreteCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoCmpCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoQMarkCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoAsmArgCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoIndExprConcreteCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoIncDecCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoBitConcreteCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoBitIncDecCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoDependentLoadCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoDependentStoreCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoFCallCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoVCallCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoICallCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoThunkCallCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoAsmCvm, GoExprCvm)
GO_CLONE_THROUGH_MAKER(GoRootExprConcreteCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoPhiCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoJumpCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoSwitchCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoEnterCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoLabelCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoExceptionSwitchCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoLeaveCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoSyncConcreteCvm, GoRootCvm)
GO_CLONE_THROUGH_MAKER(GoSyncInlineCallCvm, GoRootCvm)
#undef GO_CLONE_THROUGH_MAKER

GoExprCvm* GoStmtExprCvm::Clone(GoMakerBase& maker) const {
  GoRootCvm* statement = statement_ ? statement_->Clone(maker) : nullptr;
  return maker.MakeStmtExpr(Type(), statement, value_ ? value_->Clone(maker) : nullptr);
}

namespace {

GoExprCvm* CopyOf(const GoExprCvm* node, GoMakerBase& maker) {
  GoDepthGuard guard("GoMaker::Clone");
  return node ? node->Clone(maker) : nullptr;
}

}  // namespace

GoExprCvm* GoMakerBase::CloneOp1(const GoExprCvm* node) { return CopyOf(node->Op1(), *this); }

GoExprCvm* GoMakerBase::CloneOp2(const GoExprCvm* node) { return CopyOf(node->Op2(), *this); }

GoExprCvm* GoMakerBase::CloneExpr(const GoRootExprCvm* root) { return CopyOf(root->Expr(), *this); }

GoAccessDescriptor GoMakerBase::AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm*) {
  return {node->Variable(), node->HasOffset(), node->Offset()};
}

const DiCallPoint* GoMakerBase::MapCallPoint(const DiCallPoint* callPoint) {
  if (!callPoint) return nullptr;
  if (!mapper_) return CloneCallPoint(callPoint);
  if (!mapper_->IsActiveFor(callPoint)) return nullptr;
  return mapper_->Map(callPoint, nullptr)->AsCallPoint();
}

const DiStatement* GoMakerBase::MapStatement(const DiStatement* statement) {
  if (!statement || mapSteps_ == 0) return nullptr;
  if (!mapper_) return CloneStatement(statement);
  if (!mapper_->IsActiveFor(statement)) return nullptr;
  return mapper_->Map(statement, nullptr)->AsStatement();
}

GoExprCvm* GoMakerBase::Clone(const GoAsmCvm* node) { return MakeAsm(node->Record(), CloneOp1(node)); }

GoExprCvm* GoMakerBase::Clone(const GoAsmArgCvm* node) {
  return MakeAsmArg(node->Type(), CloneOp1(node), CloneOp2(node), node->Operand());
}

namespace {

template <typename Bit>
GoExprCvm* CloneBit(GoMakerBase& maker, const Bit* node) {
  GoExprCvm* address = maker.CloneOp1(node);
  GoExprCvm* value = maker.CloneOp2(node);
  const GoAccessDescriptor access = maker.AccessDescriptor(node, address);
  auto* copy = new Bit(node->Kind(), node->Type(), address, value, node->Associated(), access.variable, access.offset,
                       access.hasOffset, node->BitOffset(), node->AccessSize());
  copy->SetAttributes(maker.MapAttributes(node->Attributes(), address, value));
  copy->SetAnnotation(node->Annotation());
  if (node->Mark()) copy->SetMark();
  return copy;
}

// Attributes, annotation and mark of an expression copy.
template <typename Node>
Node* Finish(GoMakerBase& maker, const GoExprCvm* source, Node* copy) {
  copy->SetAttributes(maker.MapAttributes(source->Attributes(), copy->Op1(), copy->Op2()));
  copy->SetAnnotation(source->Annotation());
  if (source->Mark()) copy->SetMark();
  return copy;
}

}  // namespace

GoExprCvm* GoMakerBase::Clone(const GoBitConcreteCvm* node) { return CloneBit(*this, node); }

GoExprCvm* GoMakerBase::Clone(const GoBitIncDecCvm* node) { return CloneBit(*this, node); }

GoExprCvm* GoMakerBase::Clone(const GoCmpCvm* node) {
  auto* copy = new GoCmpCvm(node->Kind(), node->Type(), CloneOp1(node), CloneOp2(node), node->Flag());
  return Finish(*this, node, copy);
}

GoExprCvm* GoMakerBase::Clone(const GoConstCvm* node) {
  GoConstCvm* copy = CreateConst(node->ValueStorage(), node->Type());
  copy->SetAttributes(node->Attributes());
  copy->SetAnnotation(node->Annotation());
  return copy;
}

GoExprCvm* GoMakerBase::Clone(const GoDependentLoadCvm* node) {
  auto* copy = new GoDependentLoadCvm(node->Kind(), node->Type(), CloneOp1(node), CloneOp2(node), node->Variable(),
                                      node->Mode());
  for (GoDependentCvm* store : node->Links()) GoTieDependent(copy, store);
  return Finish(*this, node, copy);
}

GoExprCvm* GoMakerBase::Clone(const GoDependentStoreCvm*) { return nullptr; }

GoRootCvm* GoMakerBase::Clone(const GoEnterCvm*) { GoInternalError("GoMaker::Clone(GoEnterCvm*)", "Can't clone"); }

GoExprCvm* GoMakerBase::Clone(const GoExprConcreteCvm* node) {
  auto* copy = new GoExprConcreteCvm(node->Kind(), node->Type(), CloneOp1(node), CloneOp2(node),
                                     node->ConversionFlagByte());
  return Finish(*this, node, copy);
}

GoExprCvm* GoMakerBase::Clone(const GoExprLeafConcreteCvm* node) {
  return new GoExprLeafConcreteCvm(node->Kind(), node->Type());
}

namespace {

GoCallFields CopiedCallFields(GoMakerBase& maker, const GoCallCvm* node) {
  GoCallFields fields = node->Fields();
  fields.landing = node->LinkedRoot() ? maker.RemapLabel(node->LinkedRoot()) : nullptr;
  fields.callPoint = maker.MapCallPoint(node->CallPoint());
  fields.inlineOwner = maker.InlineCall();
  return fields;
}

}  // namespace

GoExprCvm* GoMakerBase::Clone(const GoFCallCvm* node) {
  const GoCallFields fields = CopiedCallFields(*this, node);
  GoExprCvm* op1 = CloneOp1(node);
  GoExprCvm* op2 = CloneOp2(node);
  auto* copy = new GoFCallCvm(go_fcall, node->Type(), op1, op2, node->Associated(), fields);
  copy->SetAttributes(MapAttributes(node->Attributes(), op1, op2));
  copy->SetAnnotation(node->Annotation());
  if (node->Mark()) copy->SetMark();
  return copy;
}

GoExprCvm* GoMakerBase::Clone(const GoVCallCvm* node) {
  const GoCallFields fields = CopiedCallFields(*this, node);
  GoExprCvm* op1 = CloneOp1(node);
  auto* copy = new GoVCallCvm(node->Type(), op1, fields, node->VptrOffset(), node->VtableIndex(), node->VtableType());
  copy->SetAttributes(MapAttributes(node->Attributes(), op1, nullptr));
  copy->SetAnnotation(node->Annotation());
  if (node->Mark()) copy->SetMark();
  return copy;
}

GoExprCvm* GoMakerBase::Clone(const GoICallCvm* node) {
  auto* copy = MakeICall(node->Type(), CloneOp1(node), node->IntrinsicNumber(), node->Associated(), node->Name());
  return Finish(*this, node, copy);
}

GoExprCvm* GoMakerBase::Clone(const GoThunkCallCvm* node) {
  GoRootCvm* landing = node->LinkedRoot() ? RemapLabel(node->LinkedRoot()) : nullptr;
  auto* copy = MakeThunkCall(node->CalleeType(), node->Type(), CloneOp1(node), CloneOp2(node), node->Associated(),
                             node->CallFlag(), landing);
  if (node->Mark()) copy->SetMark();
  return copy;
}

GoExprCvm* GoMakerBase::Clone(const GoIncDecCvm* node) {
  GoExprCvm* address = CloneOp1(node);
  const GoAccessDescriptor access = AccessDescriptor(node, address);
  auto* copy = new GoIncDecCvm(node->Kind(), node->Type(), address, node->Associated(), access.variable,
                               access.offset, access.hasOffset, node->Step());
  return Finish(*this, node, copy);
}

GoExprCvm* GoMakerBase::Clone(const GoIndExprConcreteCvm* node) {
  GoExprCvm* address = CloneOp1(node);
  GoExprCvm* op2 = CloneOp2(node);
  const GoAccessDescriptor access = AccessDescriptor(node, address);
  auto* copy = new GoIndExprConcreteCvm(node->Kind(), node->Type(), address, op2, node->Associated(), access.variable,
                                        MapAccessGroup(node->AccessGroup()), access.offset, access.hasOffset,
                                        node->AccessSize());
  return Finish(*this, node, copy);
}

GoRootCvm* GoMakerBase::Clone(const GoJumpCvm* node) {
  GoJumpCvm* copy = MakeJumpOfKind(node->Kind(), RemapLabel(node->Target()), CloneExpr(node));
  return AfterClone(node, copy);
}

GoRootCvm* GoMakerBase::Clone(const GoLabelCvm* node) {
  GoRootCvm* label = RemapLabel(const_cast<GoLabelCvm*>(node));
  return AfterClone(node, label);
}

GoRootCvm* GoMakerBase::Clone(const GoPhiCvm*) { GoInternalError("GoMaker::Clone(GoPhiCvm const *)", "Can't clone"); }

GoExprCvm* GoMakerBase::Clone(const GoQMarkCvm* node) {
  auto* copy = new GoQMarkCvm(node->Type(), CloneOp1(node), CloneOp2(node), node->Selector());
  return Finish(*this, node, copy);
}

GoRootCvm* GoMakerBase::Clone(const GoRootExprConcreteCvm* node) {
  GoRootCvm* copy = nullptr;
  if (node->Kind() == go_return_value)
    copy = MakeReturnValue(CloneExpr(node));
  else if (node->Kind() == go_root_expr)
    copy = MakeRootExpr(CloneExpr(node));
  else
    GoInternalError("GoMakerBase::Clone(GoRootExprConcreteCvm *)", "Can't clone");
  return AfterClone(node, copy);
}

GoRootCvm* GoMakerBase::Clone(const GoSwitchCvm* node) {
  const GoSwitchTable* table = node->Table();
  GoSwitchCvm* copy = MakeSwitch(RemapLabel(table->Target()), CloneExpr(node));
  for (const GoCaseLabel* c = table->FirstCaseLabel(); c; c = table->NextCaseLabel(c))
    copy->Table()->AddCase(c->Value(), RemapLabel(c->Target()));
  return AfterClone(node, copy);
}

GoRootCvm* GoMakerBase::Clone(const GoExceptionSwitchCvm* node) {
  GoExceptionSwitchCvm* copy = MakeExceptionSwitch(node->IsTryStatement(), node->HasFallThrough());
  copy->SetDefaultTarget(RemapLabel(node->DefaultTarget()));
  for (const GoExceptionSwitchCvm::Handler& handler : node->Handlers())
    copy->AddHandler(handler.catchSymbol, handler.isReference, RemapLabel(handler.target->Target()));
  return AfterClone(node, copy);
}

GoRootCvm* GoMakerBase::Clone(const GoLeaveCvm* node) { return MakeLeave(node->LeaveKind()); }

GoExprCvm* GoMakerBase::Clone(const GoFuncAddrCvm* node) {
  GoFuncAddrCvm* copy = MakeFuncAddr(node->Function(), node->Type());
  copy->SetAttributes(node->Attributes());
  copy->SetAnnotation(node->Annotation());
  return copy;
}

GoRootCvm* GoMakerBase::Clone(const GoSyncConcreteCvm* node) {
  const DiStatement* statement = MapStatement(node->Step());
  if (!statement) return nullptr;
  return AfterClone(node, MakeOwnedSync(statement, inlineCall_));
}

GoRootCvm* GoMakerBase::Clone(const GoSyncInlineCallCvm* node) {
  const DiStatement* statement = MapStatement(node->Step());
  if (!statement) return nullptr;
  return AfterClone(node, MakeInlineCallSync(statement, inlineCall_));
}

GoExprCvm* GoMakerBase::Clone(const GoVarAddrCvm* node) {
  auto* copy = new GoVarAddrCvm(node->Type(), node->Variable(), node->ParentVar(), node->Symbol(), node->Offset(),
                                node->Flag());
  copy->SetAttributes(node->Attributes());
  copy->SetAnnotation(node->Annotation());
  if (node->Mark()) copy->SetMark();
  return copy;
}
