// Folds direct calls of five library routines declared __intrinsic, whose meaning the
// compiler may then assume: strlen of a string literal becomes its length; memcpy and memmove
// of 0, 1, 2, 4 or 8 bytes between scalars, as statements of their own, become nothing or one
// load and store; strcpy from a string literal becomes a call of the target's block-copy
// routine over the literal's bytes (medium level and up, and only when the target names such
// a routine); pow(x, 2.0) becomes x * x with x evaluated once. Every failed test leaves the
// call as it is.
#pragma once

class GoBasicBlock;
class GoExprCvm;
class GoFunction;
class GoRootCvm;

class GoLibraryCallFolding {
public:
  explicit GoLibraryCallFolding(GoFunction& function) : function_(function) {}
  // Answers whether a call was folded.
  bool Run();

private:
  void FoldCall(GoRootCvm* root);
  void FoldStringLength(GoExprCvm* call);
  void FoldBlockCopy(GoExprCvm* call);
  void FoldStringCopy(GoRootCvm* root, GoExprCvm* call);
  void FoldSquare(GoRootCvm* root, GoExprCvm* call);
  // Puts `replacement` in the call's place and deletes the call.
  void Replace(GoExprCvm* call, GoExprCvm* replacement);
  // Stores a copy of `value` into a new temporary before the statement; the temporary's address.
  GoExprCvm* SaveBefore(GoRootCvm* root, const GoExprCvm* value);

  GoFunction& function_;
  bool changed_ = false;
};

