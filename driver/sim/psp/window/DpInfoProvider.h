// The value behind a form item: the item reads and writes it only through Get and Set.
#pragma once

class DpInfoProvider {
public:
  virtual ~DpInfoProvider() = default;
  virtual int Get() { return 0; }
  // True when the value was accepted.
  virtual bool Set(int) { return false; }
};
