// A dynamic-library holder with its function table typed.
#pragma once

#include "driver/framework/DcDynamicLibHelper.h"

template <typename Table>
class DcDynamicLib : public DcDynamicLibHelper {
public:
  using DcDynamicLibHelper::DcDynamicLibHelper;

  const Table* GetTable() const { return table_; }
  // For a table handed over rather than loaded (the host's kernel table).
  void SetTable(const Table* table) { table_ = table; }

protected:
  void TableChanged() override { table_ = static_cast<const Table*>(FunctionTable()); }

private:
  const Table* table_ = nullptr;
};
