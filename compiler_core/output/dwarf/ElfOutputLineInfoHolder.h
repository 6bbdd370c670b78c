// How a compilation unit reaches its line table: file numbers in the table, the
// ".debug_line" section that holds it and the vendor line section beside it.
#pragma once

#include <cstdint>

#include "compiler_core/output/elf/ElfObject.h"

class DiFile;

class ElfOutputLineInfoHolder {
 public:
  virtual ~ElfOutputLineInfoHolder() = default;
  // The file's number in the table (from 1).
  virtual uint32_t FileNumber(DiFile* file) = 0;
  virtual ElfObject::Section LineSection() const = 0;
  // None without vendor line information.
  virtual ElfObject::Section VendorLineSection() const = 0;
};
