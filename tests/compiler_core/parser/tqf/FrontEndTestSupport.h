// Shared by the front-end tests: fresh IL memory for each test (and the console's stop report).
#pragma once

#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/FrontEndSetup.h"

#include <gtest/gtest.h>

#include <string>

// Regions 0 and 1 of a primary translation unit, with the file-scope region current.
class IlMemoryFixture : public testing::Test {
protected:
  IlMemoryFixture() { PrepareIlMemory(); }
  ~IlMemoryFixture() override { release_all_il_memory(); }
};
