// The IDE framework's idle chores: objects the framework calls when the GUI has nothing else
// to do. A chore registers itself for its lifetime; the stand-in runs every chore when the
// test says the GUI is idle.
#pragma once

class IfIdleChore {
public:
  // `urgent` chores are run before the others.
  explicit IfIdleChore(bool urgent);
  virtual ~IfIdleChore();
  IfIdleChore(const IfIdleChore&) = delete;
  IfIdleChore& operator=(const IfIdleChore&) = delete;

  // True when the chore wants to be called again at once.
  virtual bool OnIdleChore() = 0;
  bool IsUrgent() const { return urgent_; }

private:
  bool urgent_;
};

// Runs every registered chore once (urgent ones first); answers how many ran, and in
// `again` whether one wants to be called again at once.
int IfRunIdleChores(bool* again = nullptr);
