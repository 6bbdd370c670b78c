// A use of a root by a node: a jump's target, a case's target, a call's landing label, a
// leave's exit, an exception switch's default and handlers. The link sits in the ring of
// users of the label it targets, so a label finds every user in the order they attached, and
// a user leaves in constant time. An exception switch's handler links carry two words.
#pragma once

#include "compiler_core/optimizer/ir/GoLink.h"

#include <cstdint>

class GoCvm;
class GoRootCvm;
class GoRootExprCvm;

class GoUseDef : public GoLink {
public:
  explicit GoUseDef(GoCvm* user, uint32_t wordA = 0, uint32_t wordB = 0) : user_(user), wordA_(wordA), wordB_(wordB) {}
  ~GoUseDef() override { root_ = nullptr; }

  GoCvm* User() const { return user_; }
  void SetUser(GoCvm* user) { user_ = user; }
  // The target; null while detached.
  GoRootCvm* Target() const { return root_; }
  GoRootCvm* Root() const { return root_; }
  // The root-expression statement behind the link, when the target is one.
  GoRootExprCvm* RootExpr() const;
  // Targets `root`, leaving any earlier ring: the link goes last among the root's users.
  void Attach(GoRootCvm* root);
  void Unlink();
  uint32_t WordA() const { return wordA_; }
  uint32_t WordB() const { return wordB_; }

private:
  friend class GoLink;
  GoCvm* user_;
  GoRootCvm* root_ = nullptr;
  uint32_t wordA_;
  uint32_t wordB_;
};

// The users of a label, in the order they attached.
class GoUseDefIterator {
public:
  explicit GoUseDefIterator(const GoLink& head) : links_(&head) {}
  // The next user node, or null at the end.
  GoCvm* Next();

private:
  GoLinkIterator links_;
};
