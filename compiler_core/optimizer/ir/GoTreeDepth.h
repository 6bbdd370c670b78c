// Walks over expression trees that recurse (comparison, copying, printing) stop with a clear
// internal error on trees nested deeper than any real program's, instead of overflowing the
// stack; deleting a tree never recurses at all.
#pragma once

class GoExprCvm;

class GoDepthGuard {
public:
  static constexpr int kLimit = 10000;
  // `walk` names the walk in the message.
  explicit GoDepthGuard(const char* walk);
  ~GoDepthGuard() { --depth_; }
  GoDepthGuard(const GoDepthGuard&) = delete;
  GoDepthGuard& operator=(const GoDepthGuard&) = delete;

private:
  static inline int depth_ = 0;
};

// Deletes a detached tree with a work list, however deep it is.
void GoDeleteTree(GoExprCvm* node);
