// A self-check case whose body is given as a function, for the harness's tests.
#pragma once

#include "compiler_core/stm8/data/TcuUnitTestCase.h"

#include <functional>

class SelfCheckCase final : public TcuUnitTestCase {
public:
  SelfCheckCase(const char* name, std::function<void(TcuUnitTestCase&)> body)
      : TcuUnitTestCase(name), body_(std::move(body)) {}
  void Run() override { body_(*this); }

private:
  std::function<void(TcuUnitTestCase&)> body_;
};
