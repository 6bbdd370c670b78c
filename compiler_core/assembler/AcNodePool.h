// Allocation of expression nodes: one pool per object size, each handing out the most
// recently freed object of its size or carving a new one from 64 KB blocks. Blocks live
// until the end of the process.
#pragma once

#include <cstddef>

class AcNodePool {
public:
  static void* Allocate(size_t size);
  static void Free(void* object, size_t size);
};

// Nodes of type T come from and return to the pool of their size.
template <typename T>
class AcPoolObject {
public:
  static void* operator new(size_t size) { return AcNodePool::Allocate(size); }
  static void operator delete(void* object, size_t size) { AcNodePool::Free(object, size); }
};
