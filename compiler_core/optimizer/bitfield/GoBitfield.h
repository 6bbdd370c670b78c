// The bit-field pass over a function's blocks, in block-list order.
#pragma once

#include <memory>

class GoFunction;
class GoBitfieldImpl;

class GoBitfield {
public:
  explicit GoBitfield(GoFunction& function);
  ~GoBitfield();
  GoBitfield(const GoBitfield&) = delete;
  GoBitfield& operator=(const GoBitfield&) = delete;

  // Answers whether a cap ended some work early.
  bool Run();

private:
  GoFunction& function_;
  std::unique_ptr<GoBitfieldImpl> impl_;
};
