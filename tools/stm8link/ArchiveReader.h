// Reading `ar` archives of System V and GNU format, with or without a symbol index: the
// linker reads every member's own symbol table, so the index is skipped.
#pragma once

#include "tools/stm8link/ObjectFile.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace stm8link {

// Whether the bytes begin with the archive magic "!<arch>\n".
bool IsArchive(std::span<const uint8_t> bytes);

// The member objects in archive order, named "lib.a(member.o)"; a fault of the archive or of
// a member is an ElfRead::FormatError.
std::vector<ObjectFile> ReadArchive(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> storage);

}  // namespace stm8link
