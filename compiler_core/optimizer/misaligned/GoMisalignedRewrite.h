// The rewriting of one statement's misaligned accesses into the pending statements.
#pragma once

#include <cstdint>

class GoExprCvm;
class GoIndExprCvm;
class GoMakerBase;
class GoPendingRoots;
class GoRootCvm;
class GoTargetControlAdvanced;
class GoTargetSettingsImpl;
class GoVarAddrCvm;
class PaType;

// `type` given the qualifiers, data-type attributes and memory of `model`.
PaType* GoWithQualifiersOf(PaType* type, PaType* model);

class GoMisalignedImpl {
public:
  GoMisalignedImpl(GoMakerBase& maker, const GoTargetSettingsImpl& settings, GoTargetControlAdvanced& control)
      : maker_(maker), settings_(settings), control_(control) {}

  GoRootCvm* RewriteMisaligned0(GoRootCvm* statement, GoPendingRoots& pending);
  GoExprCvm* RewriteExpr(GoExprCvm* expr, GoPendingRoots& pending);
  void RewriteStore(GoExprCvm* expr, GoPendingRoots& pending);
  int32_t ChooseMethod(int32_t kind, PaType* type);
  bool Changed() const { return changed_; }

private:
  GoExprCvm* GenerateMisalignedLoadInd(GoIndExprCvm* load, PaType* index, GoPendingRoots& pending,
                                       const GoIndExprCvm* reference);
  GoExprCvm* GenerateMisalignedStoreInd(GoIndExprCvm* store, PaType* index, GoPendingRoots& pending,
                                        const GoIndExprCvm* reference);
  // The method after the fall-backs to byte copies where the shift or halving methods cannot go.
  int32_t Usable(int32_t method, PaType* type) const;
  GoVarAddrCvm* CopyToTemporary(GoExprCvm* value, PaType* type, GoPendingRoots& pending,
                                const GoIndExprCvm* reference);
  void CopyBytes(int32_t method, PaType* type, GoExprCvm* source, PaType* sourceIndex, GoExprCvm* destination,
                 PaType* destinationIndex, GoPendingRoots& pending, const GoIndExprCvm* reference);
  GoExprCvm* LoadHalves(int32_t bytes, GoExprCvm* address, PaType* index, GoPendingRoots& pending,
                        const GoIndExprCvm* reference);
  void StoreByHalves(PaType* type, GoExprCvm* value, GoExprCvm* address, PaType* index, GoPendingRoots& pending,
                     const GoIndExprCvm* reference);

  PaType* BytePointer(PaType* pointer) const;
  GoExprCvm* Offset(GoExprCvm* address, int64_t offset, PaType* index);
  GoExprCvm* Convert(GoExprCvm* value, PaType* type);
  GoExprCvm* Shift(int32_t kind, GoExprCvm* value, int32_t bits);
  // The offset of byte j (0 the least significant) of an n-byte value.
  int64_t ByteOffset(int32_t j, int32_t n) const;

  GoMakerBase& maker_;
  const GoTargetSettingsImpl& settings_;
  GoTargetControlAdvanced& control_;
  bool changed_ = false;
};
