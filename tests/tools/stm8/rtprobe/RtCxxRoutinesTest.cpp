// The C++ support routines on the simulator core in the libraries of the three code models
// with the medium and with the large data model: each call held to its row of the contract
// table (the C function's registers, where the arguments go, the stack depth) and its effect
// checked, with the bench program's routines as the constructors, destructors and allocation
// functions the routines call back. The bench does not run the start-up: the routines' data
// starts as the start-up's initialisation leaves it, the rest cleared.
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"
#include "tools/stm8/rtprobe/RtCxxContract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scratch RAM for objects, tables and guards, below the call stub at 0x1400; the heap lies
// below the stack.
constexpr uint32_t kData = 0x1000;
constexpr uint16_t kAbortStatus = 0xDEAD;

struct Library {
  const char* name;
  RtBench::Library library;
  bool far;
  bool wide;  // 24-bit data pointers
};

const Library kLibraries[] = {
    {"small", RtBench::Library::kSmall, false, false},
    {"medium", RtBench::Library::kMedium, true, false},
    {"large", RtBench::Library::kLarge, true, false},
    {"small code large data", RtBench::Library::kSmallLarge, false, true},
    {"medium code large data", RtBench::Library::kMediumLarge, true, true},
    {"large code large data", RtBench::Library::kLargeLarge, true, true},
};

class CxxBench {
public:
  explicit CxxBench(const Library& library) : library_(library), bench_(FrameBench(library.library)) {
    Clear(0x0010, kData - 0x0010);
    for (auto& [address, bytes] : bench_.StartupData()) Load(address, std::move(bytes));
  }

  // The routine called with its arguments, held to its contract; the run for the checks.
  RtRun Call(const std::string& name, const std::vector<uint32_t>& arguments) {
    RtRun run = Run(name, arguments);
    EXPECT_TRUE(run.faults.empty()) << library_.name << " " << name << Faults(run);
    return run;
  }
  // A call that ends the program: at a BREAK with the status in X, the run for the checks.
  RtRun Stop(const std::string& name, const std::vector<uint32_t>& arguments, uint16_t status) {
    RtRun run = Run(name, arguments);
    EXPECT_FALSE(run.returned) << library_.name << " " << name;
    EXPECT_EQ(run.out.x, status) << library_.name << " " << name;
    return run;
  }
  uint16_t Result(const std::string& name, const std::vector<uint32_t>& arguments) {
    return Call(name, arguments).out.x;
  }
  // A data pointer result: in X, or in ?e0 with 24-bit data pointers.
  uint32_t Pointer(const std::string& name, const std::vector<uint32_t>& arguments) {
    const RtRun run = Call(name, arguments);
    return library_.wide ? run.out.Long(0) & 0xFFFFFF : run.out.x;
  }

  // A bench routine's address in the form the library calls it.
  uint32_t Routine(const char* name) const {
    return bench_.Address(std::string(name) + (library_.far ? "_f" : "") + (library_.wide ? "_e" : ""));
  }
  uint32_t Symbol(const std::string& name) const { return bench_.Address(name); }
  uint8_t Calls() const { return bench_.Read(bench_.Address("?bench_calls"), 1)[0]; }
  uint16_t Object() const { return Word(bench_.Address("?bench_object")); }
  uint16_t Word(uint32_t address) const {
    const std::vector<uint8_t> bytes = bench_.Read(address, 2);
    return uint16_t(bytes[0] << 8 | bytes[1]);
  }
  void Load(uint32_t address, std::vector<uint8_t> bytes) { pending_.emplace_back(address, std::move(bytes)); }
  void Clear(uint32_t address, uint32_t bytes) { Load(address, std::vector<uint8_t>(bytes, 0)); }
  void ClearCalls() { Clear(bench_.Address("?bench_calls"), 3); }
  // Bytes of a table entry: as wide as a function's address.
  uint32_t EntryBytes() const { return library_.far ? 3 : 2; }
  std::vector<uint8_t> Entry(uint32_t value) const {
    if (!library_.far) return {uint8_t(value >> 8), uint8_t(value)};
    return {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
  }
  // Bytes of data pointers in memory, one after the other.
  std::vector<uint8_t> DataPointers(std::initializer_list<uint32_t> values) const {
    std::vector<uint8_t> bytes;
    for (uint32_t value : values) {
      if (library_.wide) bytes.push_back(uint8_t(value >> 16));
      bytes.insert(bytes.end(), {uint8_t(value >> 8), uint8_t(value)});
    }
    return bytes;
  }
  std::vector<uint8_t> Text(uint32_t address, uint32_t bytes) const { return bench_.Read(address, bytes); }
  uint32_t Heap() const { return bench_.Address(".heap$$Base"); }

private:
  RtRun Run(const std::string& name, const std::vector<uint32_t>& arguments) {
    const RtCxxContract* row = RtFindCxxContract(name);
    if (!row) throw std::logic_error("no contract row for " + name);
    RtState in;
    RtSetup setup;
    RtPlaceArguments(*row, library_.far, library_.wide, arguments, in, setup);
    setup.memory = std::move(pending_);
    pending_.clear();
    setup.writable = {{0x0010, 0x1400}, {0x1400, 0x1600}};
    return bench_.Call(row->Bench(library_.wide), library_.far, in, {}, setup);
  }

  const Library& library_;
  RtBench& bench_;
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> pending_;
};

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> bytes;
  for (uint32_t word : words) bytes.insert(bytes.end(), {uint8_t(word >> 8), uint8_t(word)});
  return bytes;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> bytes;
  for (const std::vector<uint8_t>& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

TEST(RtCxxRoutines, ExitEntriesRunNewestFirstAndTheTableIsFixed) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const uint32_t routine = bench.Routine("?bench_routine");
    for (uint32_t n = 0; n < 32; ++n)
      EXPECT_EQ(bench.Result("__cxa_atexit", {routine, 0x200 + n, 0}), 0) << library.name << " entry " << n;
    EXPECT_NE(bench.Result("__cxa_atexit", {routine, 0x300, 0}), 0) << library.name << ": past the table";
    EXPECT_NE(bench.Result("atexit", {routine}), 0) << library.name;
    bench.ClearCalls();
    bench.Call("__run_exit_entries", {});
    EXPECT_EQ(bench.Calls(), 32) << library.name;
    EXPECT_EQ(bench.Object(), 0x200) << library.name << ": the first registered runs last";
    EXPECT_EQ(bench.Result("atexit", {routine}), 0) << library.name << ": the table is free again";
    bench.ClearCalls();
    bench.Call("__run_exit_entries", {});
    EXPECT_EQ(bench.Calls(), 1) << library.name;
  }
}

TEST(RtCxxRoutines, GuardsBuildOnceAndAbortOnARecursiveEntry) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const uint32_t guard = kData;
    bench.Clear(guard, 4);
    EXPECT_EQ(bench.Result("__cxa_guard_acquire", {guard}), 1) << library.name;
    bench.Stop("__cxa_guard_acquire", {guard}, kAbortStatus);
    bench.Call("__cxa_guard_abort", {guard});
    EXPECT_EQ(bench.Result("__cxa_guard_acquire", {guard}), 1) << library.name << ": tried again after an abort";
    bench.Call("__cxa_guard_release", {guard});
    EXPECT_EQ(bench.Result("__cxa_guard_acquire", {guard}), 0) << library.name << ": built";
    // The compiler tests bit 0 of the 32-bit value, which is in the last byte.
    EXPECT_EQ(bench.Word(guard + 2), 1) << library.name;
  }
}

TEST(RtCxxRoutines, TheHeapGivesFirstFitBlocksAndAFullHeapAborts) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const uint32_t heap = bench.Heap();
    const uint32_t a = bench.Pointer("_Znwt", {100});
    const uint32_t b = bench.Pointer("_Znat", {50});
    EXPECT_EQ(a, heap + 2) << library.name;
    EXPECT_EQ(b, heap + 104) << library.name;
    EXPECT_EQ(bench.Pointer("_ZnwtRKSt9nothrow_t", {200, 0}), 0) << library.name << ": 256 bytes in all";
    EXPECT_EQ(bench.Pointer("_ZnatRKSt9nothrow_t", {0xFFFF, 0}), 0) << library.name;
    bench.Stop("_Znat", {200}, kAbortStatus);
    bench.Call("_ZdlPv", {a});
    EXPECT_EQ(bench.Pointer("_ZnwtRKSt9nothrow_t", {0, 0}), a) << library.name << ": a zero-sized block, first fit";
    bench.Call("_ZdlPvRKSt9nothrow_t", {a, 0});
    bench.Call("_ZdaPv", {b});
    bench.Call("_ZdaPv", {0});
    // The free neighbours merge for a block larger than either.
    EXPECT_EQ(bench.Pointer("__heap_allocate", {250}), a) << library.name;
    bench.Call("__heap_release", {a});
    EXPECT_EQ(bench.Pointer("_ZnatRKSt9nothrow_t", {254, 0}), a) << library.name << ": the whole heap";
    bench.Call("_ZdaPvRKSt9nothrow_t", {a, 0});
    // A block header the program wrote over, as no size or one past the heap: no block, and
    // the search neither loops nor leaves the heap.
    for (uint32_t header : {0x0000u, 0x0200u, 0x7FFEu}) {
      bench.Load(heap, Words({header}));
      EXPECT_EQ(bench.Pointer("__heap_allocate", {10}), 0) << library.name << " header " << header;
    }
    bench.Load(heap, Words({4, 0, 0x7FFE}));
    EXPECT_EQ(bench.Pointer("__heap_allocate", {10}), 0) << library.name << ": a free neighbour past the heap";
  }
}

TEST(RtCxxRoutines, ArrayRoutinesBuildAndDestroyEveryElementWithTheCookie) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const uint32_t routine = bench.Routine("?bench_routine"), allocate = bench.Routine("?bench_allocate");
    const auto expect = [&](const char* what, uint8_t calls, uint16_t object) {
      EXPECT_EQ(bench.Calls(), calls) << library.name << " " << what;
      EXPECT_EQ(bench.Object(), object) << library.name << " " << what << ": the last object";
      bench.ClearCalls();
    };
    bench.ClearCalls();
    EXPECT_EQ(bench.Pointer("__aeabi_vec_ctor_nocookie_nodtor", {kData, routine, 3, 4}), kData);
    expect("ctor", 4, kData + 9);
    bench.Call("__aeabi_vec_cctor_nocookie_nodtor", {kData, 0x1100, 3, 2, routine});
    expect("cctor", 2, kData + 3);
    EXPECT_EQ(bench.Pointer("__cxa_vec_ctor", {kData, 2, 5, routine, routine}), kData);
    expect("__cxa_vec_ctor", 2, kData + 5);
    bench.Call("__cxa_vec_cctor", {kData, 0x1100, 3, 1, routine, routine});
    expect("__cxa_vec_cctor", 3, kData + 2);
    EXPECT_EQ(bench.Pointer("__aeabi_vec_dtor", {kData + 4, routine, 3, 4}), kData) << library.name;
    expect("dtor", 4, kData + 4);
    EXPECT_EQ(bench.Pointer("__aeabi_vec_ctor_cookie_nodtor", {kData, routine, 2, 3}), kData + 4);
    expect("ctor with cookie", 3, kData + 8);
    EXPECT_EQ(bench.Word(kData), 2) << library.name << ": the cookie's size";
    EXPECT_EQ(bench.Word(kData + 2), 3) << library.name << ": the cookie's count";
    EXPECT_EQ(bench.Pointer("__aeabi_vec_ctor_cookie_nodtor", {0, routine, 2, 3}), 0) << library.name;
    EXPECT_EQ(bench.Pointer("__aeabi_vec_dtor_cookie", {kData + 4, routine}), kData) << library.name;
    expect("dtor with cookie", 3, kData + 4);
    EXPECT_EQ(bench.Pointer("__aeabi_vec_dtor_cookie", {0, routine}), 0) << library.name;

    const uint32_t heap = bench.Heap();
    const uint32_t plain = bench.Pointer("__aeabi_vec_new_cookie_noctor", {4, 5});
    EXPECT_EQ(plain, heap + 6) << library.name;
    EXPECT_EQ(bench.Word(plain - 2), 5) << library.name;
    const uint32_t built = bench.Pointer("__aeabi_vec_new_nocookie", {2, 3, routine});
    expect("new without cookie", 3, built + 4);
    bench.Call("_ZdaPv", {built});
    const uint32_t counted = bench.Pointer("__aeabi_vec_new_cookie_nodtor", {2, 3, routine});
    expect("new with cookie", 3, counted + 4);
    bench.Call("__aeabi_vec_delete", {counted, routine});
    expect("delete", 3, counted);
    const uint32_t again = bench.Pointer("__aeabi_vec_new_cookie", {2, 3, routine, routine});
    EXPECT_EQ(again, counted) << library.name << ": the block given back";
    expect("new with cookie and destructor", 3, counted + 4);
    bench.Call("__aeabi_vec_delete", {again, routine});
    bench.Call("__aeabi_vec_delete", {0, routine});
    bench.Call("__aeabi_vec_delete", {plain, routine});
    bench.ClearCalls();

    // A class's allocation pair: the block from the bench's allocation function at kData.
    EXPECT_EQ(bench.Pointer("__cxa_vec_new2", {3, 2, 4, routine, routine, allocate, routine}), kData + 4);
    expect("__cxa_vec_new2", 3, kData + 8);
    EXPECT_EQ(bench.Word(kData + 2), 3) << library.name;
    EXPECT_EQ(bench.Pointer("__cxa_vec_new3", {3, 2, 0, routine, routine, allocate, routine}), kData);
    expect("__cxa_vec_new3", 3, kData + 4);
    bench.Load(kData, Words({2, 3}));
    bench.Call("__aeabi_vec_delete3", {kData + 4, routine, routine});
    expect("delete3", 4, kData);  // three elements and the block
    bench.Load(kData, Words({2, 3}));
    bench.Call("__aeabi_vec_delete3_nodtor", {kData + 4, routine});
    expect("delete3 without destructor", 1, kData);
  }
}

// The type information of A, a class without bases; B : A; C : B, A2, P with A2 at offset 4
// (not public) and P at 6; Other and P without bases; each with its own name. A C object at
// 0x1200, its table at 0x1280 (address point after two entries), A2's part at 0x1204 with its
// own table at 0x12A0 saying -4 to the top.
struct Classes {
  uint32_t a = 0x1100, b = 0x1110, a2 = 0x1120, c = 0x1130, other = 0x1150, p = 0x1160;
  uint32_t object = 0x1200;
};

uint32_t Name(CxxBench& bench, uint32_t address, const char* name) {
  bench.Load(address, std::vector<uint8_t>(name, name + std::char_traits<char>::length(name) + 1));
  return address;
}

Classes LoadClasses(CxxBench& bench) {
  const Classes k;
  const uint32_t entry = bench.EntryBytes();
  const uint32_t classKind = bench.Symbol("_ZTVN10__cxxabiv117__class_type_infoE") + 2 * entry;
  const uint32_t singleKind = bench.Symbol("_ZTVN10__cxxabiv120__si_class_type_infoE") + 2 * entry;
  const uint32_t multipleKind = bench.Symbol("_ZTVN10__cxxabiv121__vmi_class_type_infoE") + 2 * entry;
  bench.Load(k.a, bench.DataPointers({classKind, Name(bench, 0x10C0, "1A")}));
  bench.Load(k.a2, bench.DataPointers({classKind, Name(bench, 0x10C4, "2A2")}));
  bench.Load(k.other, bench.DataPointers({classKind, Name(bench, 0x10C8, "5Other")}));
  bench.Load(k.p, bench.DataPointers({classKind, Name(bench, 0x10D0, "1P")}));
  bench.Load(k.b, bench.DataPointers({singleKind, Name(bench, 0x10D4, "1B"), k.a}));
  bench.Load(k.c, Joined({bench.DataPointers({multipleKind, Name(bench, 0x10D8, "1C")}), Words({0, 3}),
                          bench.DataPointers({k.b}), Words({0x0000, 0x0002}), bench.DataPointers({k.a2}),
                          Words({0x0000, 0x0400}), bench.DataPointers({k.p}), Words({0x0000, 0x0602})}));
  const uint32_t table = 0x1280, table2 = 0x12A0;
  std::vector<uint8_t> entries = bench.Entry(0), type = bench.Entry(k.c);
  entries.insert(entries.end(), type.begin(), type.end());
  bench.Load(table, entries);
  std::vector<uint8_t> entries2 = bench.Entry(uint32_t(-4) & (entry == 2 ? 0xFFFF : 0xFFFFFF));
  entries2.insert(entries2.end(), type.begin(), type.end());
  bench.Load(table2, entries2);
  bench.Load(k.object, bench.DataPointers({table + 2 * entry}));
  bench.Load(k.object + 4, bench.DataPointers({table2 + 2 * entry}));
  return k;
}

TEST(RtCxxRoutines, DynamicCastFindsTheCompleteObjectAndItsParts) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const Classes k = LoadClasses(bench);
    const uint32_t object = k.object, a = k.a, b = k.b, a2 = k.a2, c = k.c, other = k.other;
    const struct {
      uint32_t sub, source, target, expected;
      const char* what;
    } cases[] = {
        {object, b, c, object, "down to the complete object"},
        {object, a, c, object, "down from a base of a base"},
        {object, a, b, object, "down to a base between"},
        {object, a, other, 0, "to a class the object has no part of"},
        {object + 4, a2, c, 0, "down from a private base"},
        {object, b, a2, 0, "across to a private base"},
    };
    for (const auto& one : cases)
      EXPECT_EQ(bench.Pointer("__dynamic_cast", {one.sub, one.source, one.target, 0xFFFF}), one.expected)
          << library.name << ": " << one.what;
  }
}

// typeid of an object: the type information in the entry before its table's address point,
// whatever the entry's width; through a null pointer the bad_typeid throw finds no frame to
// enter and terminates.
TEST(RtCxxRoutines, TypeidReadsTheTypeFromTheObjectsTable) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const uint32_t entry = bench.EntryBytes();
    const uint32_t object = 0x1200, table = 0x1280, type = 0x1130;
    std::vector<uint8_t> entries = bench.Entry(0xFFFF), info = bench.Entry(type);
    entries.insert(entries.end(), info.begin(), info.end());
    bench.Load(table, entries);
    bench.Load(object, bench.DataPointers({table + 2 * entry}));
    EXPECT_EQ(bench.Pointer("__zrn_get_typeid", {object}), type) << library.name;
    bench.Stop("__zrn_get_typeid", {0}, kAbortStatus);
  }
}

TEST(RtCxxRoutines, FaultsAbort) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    for (const char* name :
         {"abort", "__cxa_pure_virtual", "__cxa_deleted_virtual", "__cxa_bad_cast", "__cxa_bad_typeid", "_ZSt9terminatev"})
      bench.Stop(name, {}, kAbortStatus);
  }
}

// The bench's calls have no records for the unwinder: a throw from one finds no frame to
// enter and terminates, as a rethrow with nothing caught and a resumption with nothing on its
// way do. The exception objects come from the heap behind their header; one too large for
// the heap and the spare block terminates too.
TEST(RtCxxRoutines, ExceptionsWithoutAFrameToEnterTerminate) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const uint32_t object = bench.Pointer("__cxa_allocate_exception", {4});
    EXPECT_GT(object, bench.Heap()) << library.name;
    // Six data pointers, the destructor's address and two bytes.
    const uint32_t header = 6 * (library.wide ? 3 : 2) + bench.EntryBytes() + 2;
    EXPECT_EQ(bench.Pointer("__cxa_get_exception_ptr", {object - header}), 0) << library.name;
    EXPECT_EQ(bench.Pointer("__kvrt_exception_match", {0}), 0) << library.name << ": nothing on its way";
    bench.Call("__cxa_begin_catch", {object - header});
    bench.Call("__cxa_end_catch", {});
    EXPECT_EQ(bench.Pointer("__cxa_allocate_exception", {4}), object) << library.name << ": the last catch frees it";
    bench.Call("__cxa_free_exception", {object});
    bench.Stop("__cxa_allocate_exception", {0x2000}, kAbortStatus);
    bench.Stop("__cxa_rethrow", {}, kAbortStatus);
    bench.Stop("__kvrt_exception_resume", {}, kAbortStatus);
    bench.Stop("__cxa_throw", {object, 0, 0}, kAbortStatus);
  }
}

// A handler's match of what is on its way: the thrown class itself, a public base at its
// offset, not a private or an unrelated class; a thrown pointer to C converted to a pointer to
// a public base and to void with volatile added, not to a private base, not with const
// dropped. The throws terminate with
// the exception left on its way, as the bench has no frame to enter.
TEST(RtCxxRoutines, AMatchConvertsToPublicBasesAndPointers) {
  for (const Library& library : kLibraries) {
    CxxBench bench(library);
    const Classes k = LoadClasses(bench);
    const uint32_t dataBytes = library.wide ? 3 : 2;
    const uint32_t header = 6 * dataBytes + bench.EntryBytes() + 2;
    const uint32_t thrown = bench.Pointer("__cxa_allocate_exception", {8});
    bench.Stop("__cxa_throw", {thrown, k.c, 0}, kAbortStatus);
    const struct {
      uint32_t target, adjusted;
      const char* what;
    } classes[] = {
        {k.c, thrown, "the class thrown"},  {k.a, thrown, "a base of a base"}, {k.p, thrown + 6, "a public base"},
        {k.a2, 0, "a private base"},        {k.other, 0, "an unrelated class"},
    };
    for (const auto& one : classes) {
      const uint32_t block = bench.Pointer("__kvrt_exception_match", {one.target});
      EXPECT_EQ(block, one.adjusted ? thrown - header : 0) << library.name << ": " << one.what;
      if (!block) continue;
      EXPECT_EQ(bench.Pointer("__cxa_get_exception_ptr", {block}), one.adjusted) << library.name << ": " << one.what;
    }

    const uint32_t pointerKind = bench.Symbol("_ZTVN10__cxxabiv119__pointer_type_infoE") + 2 * bench.EntryBytes();
    const auto pointerTo = [&](uint32_t address, const char* name, uint32_t flags, uint32_t pointee) {
      bench.Load(address, Joined({bench.DataPointers({pointerKind, Name(bench, address + 12, name)}), Words({flags}),
                                  bench.DataPointers({pointee})}));
      return address;
    };
    const uint32_t fromC = pointerTo(0x1300, "PK1C", 1, k.c);
    const uint32_t toP = pointerTo(0x1318, "PK1P", 1, k.p), toA2 = pointerTo(0x1330, "PK2A2", 1, k.a2);
    const uint32_t toVoid = 0x1180;
    bench.Load(toVoid, bench.DataPointers({0x1380, Name(bench, toVoid + 6, "v")}));
    const uint32_t toVoidPointer = pointerTo(0x1348, "PKVv", 3, toVoid), dropsConst = pointerTo(0x1360, "P1C", 0, k.c);
    const uint32_t pointer = bench.Pointer("__cxa_allocate_exception", {uint16_t(dataBytes)});
    bench.Load(pointer, bench.DataPointers({k.object}));
    bench.Stop("__cxa_throw", {pointer, fromC, 0}, kAbortStatus);
    const struct {
      uint32_t target;
      bool caught;
      uint32_t converted;  // the pointer the handler gets, when it is another
      const char* what;
    } pointers[] = {
        {toP, true, k.object + 6, "to a public base"}, {toVoidPointer, true, 0, "to void, volatile added"},
        {toA2, false, 0, "to a private base"},         {dropsConst, false, 0, "const dropped"},
    };
    for (const auto& one : pointers) {
      const uint32_t block = bench.Pointer("__kvrt_exception_match", {one.target});
      EXPECT_EQ(block, one.caught ? pointer - header : 0) << library.name << ": " << one.what;
      if (!block) continue;
      const uint32_t adjusted = bench.Pointer("__cxa_get_exception_ptr", {block});
      if (!one.converted) {
        EXPECT_EQ(adjusted, pointer) << library.name << ": " << one.what;
        continue;
      }
      const std::vector<uint8_t> bytes = bench.Text(adjusted, dataBytes);
      uint32_t value = 0;
      for (uint8_t byte : bytes) value = value << 8 | byte;
      EXPECT_EQ(value, one.converted) << library.name << ": " << one.what;
    }
  }
}

}  // namespace
