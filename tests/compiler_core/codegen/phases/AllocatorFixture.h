// The phases' tests over the register allocator: a function and an iteration of the allocator
// started over the target `Target`, and reduction records (op1, op2, value) made by hand.
#pragma once

#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/phases/CgTreeRewriter.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <array>
#include <deque>

template <class Target>
class AllocatorFixture : public TreeFixture {
 protected:
  using Record = CgTreeRewriter::Record;

  AllocatorFixture() {
    setup_regal_C01(&target, nullptr, 2, 0);
    release_regal_memory_C01();
    init_regal_C01(32, target, function);
  }
  ~AllocatorFixture() override {
    release_regal_memory_C01();
    shutdown_regal_C01();
  }

  Record* NewRecord(void* value, Record* first = nullptr, Record* second = nullptr) {
    std::array<void*, 3>& words = records_.emplace_back();
    words = {first, second, value};
    return reinterpret_cast<Record*>(words.data());
  }

  Target target;
  CgFunctionInfo function{CgFunctionInfo::Fields{}};

 private:
  std::deque<std::array<void*, 3>> records_;
};
