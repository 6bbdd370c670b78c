// A use of a root by a node: a jump's target, a case's target, a call's landing label, a
// leave's exit. The link sits in the ring of users of the label it targets, so a label finds
// every user, oldest first, and a user leaves in constant time.
#pragma once

#include "compiler_core/optimizer/ir/GoLink.h"

#include <cstdint>

class GoCvm;
class GoRootCvm;

class GoUseDef : public GoLink {
public:
  explicit GoUseDef(GoCvm* user) : user_(user) {}
  ~GoUseDef() override { target_ = nullptr; }

  GoCvm* User() const { return user_; }
  void SetUser(GoCvm* user) { user_ = user; }
  GoRootCvm* Target() const { return target_; }
  // Targets `root`, leaving any earlier ring; a label records the link among its users.
  void Attach(GoRootCvm* root);
  void Unlink();
  uint32_t CseWord() const { return cseWord_; }
  void SetCseWord(uint32_t word) { cseWord_ = word; }

private:
  friend void GoMoveUses(GoLink& head, GoRootCvm* owner);
// Clears the target of every user in the ring of `head`, whose owner is going away.
void GoForgetTarget(GoLink& head);
  friend void GoForgetTarget(GoLink& head);
  GoCvm* user_;
  GoRootCvm* target_ = nullptr;
  uint32_t cseWord_ = 0;
};

// The users of a label, oldest first.
class GoUseDefIterator {
public:
  explicit GoUseDefIterator(const GoLink& head) : links_(&head) {}
  // The next user node, or null at the end.
  GoCvm* Next();

private:
  GoLinkIterator links_;
};

// Moves every user in the ring of `head` to `owner` (a label), or detaches them all when
// `owner` is null; the old head is left alone.
void GoMoveUses(GoLink& head, GoRootCvm* owner);
// Clears the target of every user in the ring of `head`, whose owner is going away.
void GoForgetTarget(GoLink& head);
