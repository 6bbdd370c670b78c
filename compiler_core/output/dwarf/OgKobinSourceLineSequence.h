// The KOBIN record of a module's source line sequence (tag 214): the directories and files
// of the sequence, numbered in path order, and its inclusion structure as compact
// instructions. The DWARF file tables and the macro information number files the same way.
#pragma once

#include <cstdint>

#include "compiler_core/output/dwarf/OgSourceFileMap.h"
#include "compiler_core/output/encoding/ByteVector.h"

class DiSourceLineSequence;

constexpr std::uint8_t kOgKobinSourceLineSequenceTag = 214;

// Appends the record; the map ends up holding every file of the sequence, renumbered.
void OgKobinWriteSourceLineSequence(const DiSourceLineSequence& sequence, ByteVector& records, OgSourceFileMap& files);
// Enters the sequence's files into the map, numbers them by path and numbers their
// directories.
void OgKobinNumberSourceFiles(const DiSourceLineSequence& sequence, OgSourceFileMap& files,
                              OgSourceDirectories& directories);
// The non-empty directory parts of the map's files, numbered 1, 2, ... in directory order.
void OgKobinNumberSourceDirectories(const OgSourceFileMap& files, OgSourceDirectories& directories);
