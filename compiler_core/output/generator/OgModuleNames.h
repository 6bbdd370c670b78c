// What a module's debug information names, numbered once for every writer of the module: the
// output driver has the writer factory make the tables at the module's end (KOBIN only) and
// hands them to the assembler files and the object writer, so that an index one writer asks
// for means the same entity to the other.
#pragma once

class OgNameHandler;

class OgModuleNames {
public:
  virtual ~OgModuleNames() = default;
  // The name handler, from KOBIN level 1 on; null below.
  virtual OgNameHandler* Names() = 0;
};
