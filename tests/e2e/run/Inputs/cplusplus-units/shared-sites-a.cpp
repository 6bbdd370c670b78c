#include "shared-sites.h"

int calls;
int made(int n) {
  if (n > 1) throw n;
  return ++calls;
}

// The throw leaves through the other unit's call of the copy the link kept.
int main() {
  int r = wrapped(1);
  try {
    other(5);
  } catch (int e) {
    r += e * 100;
  }
  return r + calls * 1000;
}
