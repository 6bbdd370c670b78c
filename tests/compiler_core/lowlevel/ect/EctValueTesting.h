// Short makers of value numbers for the tracker's tests, and the check that an action stops
// the run with a given consistency failure.
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

using Ref = EctValueNumberRef;
using Op = EctValueConstants;

inline Ref Constant(uint64_t value) { return Ref::FromConstant(value); }
inline Ref Unknown(uint32_t size) { return Ref::MakeUnknown(size); }
inline Ref Top(uint32_t size) { return EctValueNumberFactory::MakeTop(size); }
// The raw node, without any rule.
inline Ref Node(int op, uint32_t size, const Ref& first, const Ref& second = Ref()) {
  return EctValueNumberFactory::MakeNode(op, size, first, second);
}

// The action stops the run with the internal error (where, text).
#define EXPECT_INTERNAL_ERROR(action, where, text)                                        \
  do {                                                                                     \
    const std::string report_ = StopReport([&] { (void)(action); });                      \
    EXPECT_NE(report_.find(std::string("[") + (where) + "]: " + (text)), std::string::npos) \
        << report_;                                                                       \
  } while (false)
