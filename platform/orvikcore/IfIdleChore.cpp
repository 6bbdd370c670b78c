// The registry of idle chores.
#include "platform/orvikcore/IfIdleChore.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed: chores of a module's objects that live until the process ends leave it
// from their destructors at exit, whatever the order of the statics' ends.
std::vector<IfIdleChore*>& Chores() {
  static auto* chores = new std::vector<IfIdleChore*>;
  return *chores;
}

}  // namespace

IfIdleChore::IfIdleChore(bool urgent) : urgent_(urgent) { Chores().push_back(this); }

IfIdleChore::~IfIdleChore() { std::erase(Chores(), this); }

int IfRunIdleChores(bool* again) {
  // A chore may end another one (or itself) while it runs: each is looked up again.
  std::vector<IfIdleChore*> order = Chores();
  std::stable_partition(order.begin(), order.end(), [](IfIdleChore* chore) { return chore->IsUrgent(); });
  int ran = 0;
  if (again)
    *again = false;
  for (IfIdleChore* chore : order) {
    if (std::find(Chores().begin(), Chores().end(), chore) == Chores().end()) continue;
    const bool more = chore->OnIdleChore();
    if (again && more)
      *again = true;
    ++ran;
  }
  return ran;
}
