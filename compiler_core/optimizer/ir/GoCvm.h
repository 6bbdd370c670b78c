// The optimizer's tree IR ("CVM" nodes). A routine is a list of basic blocks, each block a
// circular list of statement nodes (roots), each root holding at most one expression tree.
// The kind says what a node computes; the class says which fields it carries. This header
// holds the two roots of the class tree and the kind numbers; the node classes are in
// GoExprNodes.h, GoAccessNodes.h and GoRootNodes.h, and nodes are made only by GoMakerBase.
#pragma once

#include <cstdint>
#include <utility>

class GoBasicBlock;
class GoMakerBase;
class GoRootCvm;
class GoExprCvm;
class PaType;
#define GO_AS_PLAIN(name, cls) class cls;
#define GO_AS_KIND(name, cls) class cls;
#define GO_AS_SPECIAL(name, cls, arg) class cls;
#include "compiler_core/optimizer/ir/GoCvmQueries.def"
#undef GO_AS_PLAIN
#undef GO_AS_KIND
#undef GO_AS_SPECIAL

// The "any" argument of the As queries that take a kind; AsLeave takes 8 as "any".
inline constexpr int32_t go_any_kind = 96;
inline constexpr int32_t go_any_leave = 8;

// Kind numbers of the nodes.
enum GoKind : int32_t {
  go_label = 0, go_icall = 1, go_arg_end = 2, go_fcall = 3, go_vcall = 4, go_thunk_call = 5,
  go_jump = 6, go_jump_if_false = 7, go_jump_if_true = 8, go_call_with_exit = 9, go_switch = 10,
  go_enter = 11, go_leave = 13,
  go_negate = 14, go_complement = 15, go_add = 16, go_sub = 17, go_mul = 18, go_div = 19, go_rem = 20,
  go_add_assign = 21, go_sub_assign = 22, go_mul_assign = 23, go_div_assign = 24, go_rem_assign = 25,
  go_shr = 26, go_shl = 27, go_shr_assign = 28, go_shl_assign = 29,
  go_and = 30, go_or = 31, go_xor = 32, go_and_assign = 33, go_or_assign = 34, go_xor_assign = 35,
  go_convert = 36, go_gt = 37, go_lt = 38, go_ge = 39, go_le = 40, go_eq = 41, go_ne = 42,
  go_const = 43, go_func_addr = 44, go_bit_store = 45, go_bit_load = 46, go_var_addr = 47,
  go_arg = 48, go_return_value = 49, go_root_expr = 50, go_load = 51, go_store = 52,
  go_post_inc = 53, go_post_dec = 54, go_pre_inc = 55, go_pre_dec = 56,
  go_addr_add_assign = 57, go_addr_sub_assign = 58, go_addr_add = 59, go_addr_sub = 60,
  go_bit_post_inc = 61, go_bit_post_dec = 62, go_bit_pre_inc = 63, go_bit_pre_dec = 64,
  go_bit_first_assign = 65, go_bit_last_assign = 74, go_sequence = 75, go_sign_extend = 76,
  go_asm = 77, go_alternatives = 78, go_qmark = 79, go_logical_and = 80, go_logical_or = 81,
  go_logical_not = 82, go_dependent_load = 83, go_dependent_store = 84, go_phi = 85,
  go_field_addr = 86, go_bit_of_value = 87, go_dependent_load_paired = 88, go_paired_store = 89,
  go_volatile_use = 90, go_sync = 91, go_stmt_expr = 92, go_exception_switch = 93, go_asm_arg = 94,
  go_asm_arg_end = 95,
};

// Whether the node kind is a call of any form.
inline bool GoIsCallKind(int32_t kind) {
  return kind == go_icall || kind == go_fcall || kind == go_vcall || kind == go_thunk_call;
}

// Whether a node of the kind may leave an operand unevaluated: both of a pair of alternatives,
// the arms of a conditional, the right-hand side of a logical and or or.
inline bool GoIsConditionalKind(int32_t kind) {
  return kind == go_alternatives || kind == go_qmark || kind == go_logical_and || kind == go_logical_or;
}
// Whether the expression, or one holding it on the way up to its root, is of a conditional
// kind: the expression may then go unevaluated.
bool GoUnderConditional(const GoExprCvm* node);

class GoCvm {
public:
  explicit GoCvm(int32_t kind) : kind_(kind), creation_(++created_) {}
  GoCvm(const GoCvm&) = delete;
  GoCvm& operator=(const GoCvm&) = delete;
  virtual ~GoCvm() = default;

  int32_t Kind() const { return kind_; }
  // Nodes order by creation wherever an order must not depend on addresses.
  uint64_t CreationNumber() const { return creation_; }

  virtual bool IsInserted() const = 0;
  // Puts a detached expression into the empty operand `position` (1 or 2).
  virtual void PasteChild(GoExprCvm* child, int position, bool quiet);
  // Empties the operand position that holds `child` and answers its number.
  virtual int CutChild(GoExprCvm* child);
  virtual GoRootCvm* RootCvm();
  virtual GoBasicBlock* Block() const;
  int32_t BlockNumber() const;
  virtual const GoExprCvm* Op1() const { return nullptr; }
  virtual GoExprCvm* Op1() { return nullptr; }
  virtual const GoExprCvm* Op2() const { return nullptr; }
  virtual GoExprCvm* Op2() { return nullptr; }
  // The structural order of two trees: negative, zero or positive.
  virtual int Compare(const GoCvm* other) const = 0;
  // The size of the tree for the passes' cost decisions.
  virtual int32_t Weight() const;
  // The first node of the post-order walk of the tree.
  virtual const GoExprCvm* FirstLeaf() const { return nullptr; }
  GoExprCvm* FirstLeaf() { return const_cast<GoExprCvm*>(std::as_const(*this).FirstLeaf()); }

#define GO_AS_PLAIN(name, cls)                                 \
  virtual const cls* As##name() const { return nullptr; } \
  virtual cls* As##name() { return nullptr; }
#define GO_AS_KIND(name, cls)                                              \
  virtual const cls* As##name(int32_t) const { return nullptr; } \
  virtual cls* As##name(int32_t) { return nullptr; }
#define GO_AS_SPECIAL(name, cls, arg)                          \
  virtual const cls* As##name(arg) const { return nullptr; } \
  virtual cls* As##name(arg) { return nullptr; }
#include "compiler_core/optimizer/ir/GoCvmQueries.def"
#undef GO_AS_PLAIN
#undef GO_AS_KIND
#undef GO_AS_SPECIAL

  // Records `parent` as the holder of this (detached) node, which it must already hold.
  void AttachToParent(GoCvm* parent);
  // Takes this expression out of its parent: the node and the operand position it left.
  std::pair<GoExprCvm*, int> Cut();
  // The root that holds this node; null when the chain of parents ends before one.
  const GoRootCvm* RootOfOrNull() const;
  GoRootCvm* RootOfOrNull() { return const_cast<GoRootCvm*>(std::as_const(*this).RootOfOrNull()); }
  GoRootCvm* RootOf();

  // A bit-field access of a bit-field kind (45, 46, 61-74, 76, 87), its variable found from
  // the address; any other kind is a misuse.
  static GoBitCvm* Create(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth, GoExprCvm* address,
                          GoExprCvm* value, const GoIndExprCvm* associated);
  static GoBitCvm* CreateBitAccess(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth,
                                   GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* model);

protected:
  bool KindMatches(int32_t kind) const { return kind == go_any_kind || kind == kind_; }
  // The class-test prologue of Compare: zero when `other` answers the query, else the kind
  // difference, which then decides.
  int KindDifference(const GoCvm* other) const { return kind_ - other->kind_; }
  void SetKindField(int32_t kind) { kind_ = kind; }

private:
  int32_t kind_;
  uint64_t creation_;
  static inline uint64_t created_ = 0;
};

// Overrides answering the node itself, placed in the class named by the query.
#define GO_ANSWERS_PLAIN(name, cls)                       \
  const cls* As##name() const override { return this; } \
  cls* As##name() override { return this; }
#define GO_ANSWERS_KIND(name, cls)                                                                   \
  const cls* As##name(int32_t kind) const override { return KindMatches(kind) ? this : nullptr; } \
  cls* As##name(int32_t kind) override { return KindMatches(kind) ? this : nullptr; }
