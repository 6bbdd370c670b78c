/*
 * Temporaries made in a condition end once it is evaluated, before the branch or body it selects
 * runs.
 */
#include "counted-lock.h"

int tested(int a) {
  if (lock(a).ok()) return 1;
  return 0;
}
int counted(int a) {
  int s = 0;
  while (lock(a).get() > s) s++;
  return s;
}
int stepped(int a) {
  int s = 0;
  // The initializer's temporary ends before the first test; the condition and the step each build
  // a new one when evaluated.
  for (int i = lock(0).get(); lock(i).get() < a; i += lock(1).get()) s++;
  return s;
}
int repeated(int a) {
  int s = 0;
  do s++; while (lock(a).get() > s);
  return s;
}
int selected(int a) {
  switch (lock(a).get()) {
    case 1: return 5;
    default: return 6;
  }
}
int guarded(int a) {
  // The temporary exists only if a is nonzero, so its destruction must depend on that too.
  if (a && lock(a).ok()) return 1;
  return 0;
}
