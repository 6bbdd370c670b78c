// What the back end's exception tables record for a static variable: the symbols of its
// cleanup list and the symbol its object record names. The conversion already writes cleanups
// and handlers as IR code (destructor calls in landing blocks, handler types in exception
// switches), so no variable has records of its own here and every answer is empty; walking the
// code keeps what they would name.
#pragma once

#include <vector>

class PaSymbol;

struct BeExceptionRecords {
  std::vector<PaSymbol*> cleanups;
  PaSymbol* objectRecord = nullptr;
};

inline BeExceptionRecords BeExceptionRecordsOf(const PaSymbol*) { return {}; }
