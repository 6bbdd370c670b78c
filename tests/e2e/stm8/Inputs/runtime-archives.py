"""Checks the runtime library's archives, one per code model and data model: every routine
member defines exactly one global symbol, the routine's name in the member's flavour ("_f" in
the small code model's far members), and declares the runtime-model keys of its library (the
data model's "*" when it serves every one); the start-up's members define their own names
(the virtual registers all of theirs), and those whose code depends on the code model declare
the keys too; the C++ support members (C compiled by kvcstm8) define the routines of their
sources and declare the keys; and the archives made again from the manifest's commands, in a
fresh folder, are the same bytes.

    runtime-archives.py RUNTIME_FOLDER SCRATCH_FOLDER
"""
import concurrent.futures
import os
import re
import subprocess
import sys

runtime, scratch = sys.argv[1], sys.argv[2]


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def members(archive):
    return run("ar", "t", archive).split()


def per_member(archive, text, header):
    """Splits a dump of a whole archive into the lines of each member, in archive order;
    `header` matches the line that opens a member's part and captures the member's name."""
    parts = []
    for line in text.splitlines():
        opened = header.match(line)
        if opened and opened.group(1) == archive:
            parts.append((opened.group(2), []))
        elif parts:
            parts[-1][1].append(line)
    return parts


STANDARD_EXCEPTIONS = ("St9exception", "St9bad_alloc", "St8bad_cast", "St10bad_typeid")
VREGS = [f"?{kind}{n}" for kind, count in (("w", 8), ("e", 4), ("l", 4), ("b", 16)) for n in range(count)]
# The start-up's members: their globals, and whether they carry the code-model key.
STARTUP = {"vregs.o": (VREGS, False), "exit.o": (["exit"], True),
           "unhandled_interrupt.o": (["__unhandled_interrupt"], False),
           "call_low_level_init.o": (["??call_low_level_init"], True), "call_ctors.o": (["??call_ctors"], True)}
STARTUP.update({f"interrupt_{n}.o": ([f"_interrupt_{n}"], False) for n in range(1, 32)})
STARTUP.update({f"{name}.o": ([name], True) for name in ("memcpy", "memmove", "memset")})
STARTUP.update({"abort.o": (["abort"], True), "heap_bounds.o": (["__heap_bounds"], True),
                "call_exit_entries.o": (["??call_exit_entries", "__exit_entry_count"], True),
                "unwind.o": (["__cxa_rethrow", "__cxa_throw", "__kvrt_exception_resume", "__kvrt_exception_sites",
                              "__kvrt_land", "__kvrt_throw_bad_alloc", "__kvrt_throw_bad_cast",
                              "__kvrt_throw_bad_typeid"], True),
                "bad_cast.o": (["__cxa_bad_cast", "__cxa_bad_typeid"], True),
                "typeid.o": (["__zrn_get_typeid"], True),
                "standard_exceptions.o": ([f"_Z{part}{name}" for name in STANDARD_EXCEPTIONS
                                           for part in ("TV", "TI", "TS")] +
                                          [f"_ZN{name}{kind}Ev" for name in STANDARD_EXCEPTIONS
                                           for kind in ("D0", "D1", "D2")] +
                                          [f"_ZNK{name}4whatEv" for name in STANDARD_EXCEPTIONS], True)})
# The C++ support members.
NEW_DELETE = {"new": "_Znwt", "new_array": "_Znat", "new_array_nothrow": "_ZnatRKSt9nothrow_t",
              "delete": "_ZdlPv", "delete_array": "_ZdaPv", "delete_nothrow": "_ZdlPvRKSt9nothrow_t",
              "delete_array_nothrow": "_ZdaPvRKSt9nothrow_t"}
STARTUP.update({f"{member}.o": ([name], True) for member, name in NEW_DELETE.items()})
STARTUP.update({
    "exit_entries.o": (["__cxa_atexit", "__dso_handle", "__run_exit_entries", "atexit"], True),
    "guards.o": (["__cxa_guard_abort", "__cxa_guard_acquire", "__cxa_guard_release"], True),
    "heap.o": (["__heap_allocate", "__heap_release"], True),
    "new_nothrow.o": (["_ZSt7nothrow", "_ZnwtRKSt9nothrow_t"], True),
    "vec_ctor.o": (["__aeabi_vec_cctor_nocookie_nodtor", "__aeabi_vec_ctor_nocookie_nodtor"], True),
    "vec_new.o": (["__aeabi_vec_ctor_cookie_nodtor", "__aeabi_vec_new_cookie_noctor", "__aeabi_vec_new_cookie_nodtor",
                   "__aeabi_vec_new_nocookie", "__kvrt_after_cookie", "__kvrt_array_bytes"], True),
    "vec_construct.o": ([f"_ZN21kvrt_vec_construction{variant}" for variant in
                         ("C1EPvtPFvS0_E", "C2EPvtPFvS0_E", "D1Ev", "D2Ev")] +
                        ["__aeabi_vec_new_cookie", "__cxa_vec_cctor", "__cxa_vec_ctor", "__cxa_vec_new2",
                         "__cxa_vec_new3"], True),
    "vec_dtor.o": (["__aeabi_vec_delete", "__aeabi_vec_delete3", "__aeabi_vec_delete3_nodtor", "__aeabi_vec_dtor",
                    "__aeabi_vec_dtor_cookie"], True),
    "faults.o": (["_ZSt9terminatev", "__cxa_deleted_virtual", "__cxa_pure_virtual"], True),
    "dynamic_cast.o": (["__dynamic_cast", "__kvrt_public_base"], True),
    "exceptions.o": (["__cxa_allocate_exception", "__cxa_begin_catch", "__cxa_end_catch", "__cxa_free_exception",
                      "__cxa_get_exception_ptr", "__kvrt_allocate_spare_exception", "__kvrt_exception_match", "__kvrt_land_address", "__kvrt_land_block",
                      "__kvrt_land_sp", "__kvrt_resume", "__kvrt_rethrow", "__kvrt_throw", "__kvrt_unwind_cells",
                      "__kvrt_unwind_sp"], True),
    "standard_throw.o": (["__kvrt_bad_alloc", "__kvrt_bad_cast", "__kvrt_bad_typeid"], True),
})
TYPE_INFO_KINDS = ("type_info", "__fundamental_type_info", "__enum_type_info", "__array_type_info",
                   "__function_type_info", "__class_type_info", "__si_class_type_info", "__vmi_class_type_info",
                   "__pbase_type_info", "__pointer_type_info", "__pointer_to_member_type_info")
STARTUP.update({f"typeinfo{kind}.o": ([f"_ZTVN10__cxxabiv1{len(kind)}{kind}E"], True) for kind in TYPE_INFO_KINDS})
for code in "v b w c a h s t i j l m x y f d e Dn Ds Di".split():
    STARTUP[f"typeinfo_{code}.o"] = ([f"_Z{kind}{pointer}{code}" for kind in ("TI", "TS") for pointer in ("", "P", "PK")],
                                     True)

failures = []
manifest = {line.split()[0]: line.split()[1:] for line in open(os.path.join(runtime, "manifest.txt"))}


def made_again(member):
    """The member remade in the scratch folder from its manifest line."""
    kind, *rest = manifest[member]
    obj = os.path.join(scratch, "again", member)
    os.makedirs(os.path.dirname(obj), exist_ok=True)
    if kind == "c":
        # The object keeps its command line, whose output is named from the library's folder.
        folder = os.path.join(scratch, "c")
        os.makedirs(os.path.join(folder, os.path.dirname(member)), exist_ok=True)
        run("kvcstm8", "--silent", *rest, "-o", member, cwd=folder)
        os.replace(os.path.join(folder, member), obj)
    else:
        suffix, small, data, *sources = rest
        run("asmprobe", "--source", "--elf", f"-DFAR={kind}", f"-DSUFFIX={suffix}", f"-DSMALL={small}",
            f"-DDATA={data}", "-o", obj, *sources)
    return obj


# The members of each archive, by their manifest names, to be made again and collected.
collected = {}


# Each library: kvrt_<code>.a for the medium data model, kvrt_<code>_<data>.a for the others;
# its members from the code model's shared folder or, those that depend on the data model,
# from the library's own.
for code in ("small", "medium", "large"):
    for data in ("small", "medium", "large"):
        library = code if data == "medium" else f"{code}_{data}"
        archive = f"kvrt_{library}.a"
        shared = "small" if code == "small" else "far"
        code_key = "small" if code == "small" else "medium_or_large"
        path = os.path.join(runtime, archive)
        # One dump of each kind for the whole archive: a tool run per member made this test
        # the slowest of the suite.
        symbols = per_member(path, run("llvm-readelf", "-s", path), re.compile(r"^File: (.*)\((.*)\)$"))
        models = dict(per_member(path, run("llvm-objdump", "-s", "-j", ".zrn.rtmodel", path),
                                 re.compile(r"^(.*)\((.*)\):\s+file format ")))
        names = members(path)
        if [member for member, _ in symbols] != names or sorted(models) != sorted(names):
            failures.append(f"{archive}: the dumps do not list the members {names}")
        objects = []
        for member, lines in symbols:
            own = f"{library}/{member}"
            source = own if own in manifest else f"{shared}/{member}"
            defined = [s.split()[-1] for s in lines if " GLOBAL " in s and " UND " not in s]
            # The C-callable routines are named without the "?" of the compiler's helpers.
            routine = member[:-2] if member.startswith("__") else "?" + member[:-2]
            expected, keyed = STARTUP.get(member, ([routine], True))
            if sorted(defined) != sorted(expected):
                failures.append(f"{archive}({member}) defines {defined}, not {expected}")
            if source in manifest:
                objects.append(source)
            else:
                failures.append(f"{archive}({member}) is not in the manifest")
            if not keyed:
                continue
            dump = models.get(member, [])
            pairs = bytes.fromhex("".join(line[6:41].replace(" ", "") for line in dump if line.startswith(" ")))
            # A member made for the library serves its data model only, a shared one every one.
            kind, *rest = manifest.get(source, ["c"])
            data_key = "*" if kind != "c" and rest[2] == "3" else data
            for key, value in (("__code_model", code_key), ("__data_model", data_key)):
                if key.encode() + b"\0" + value.encode() + b"\0" not in pairs:
                    failures.append(f"{archive}({member}) lacks {key} {value}")
        collected[archive] = objects

# Made again: each member once, the libraries sharing most of them, three at a time.
with concurrent.futures.ThreadPoolExecutor(3) as pool:
    made = dict(zip(manifest, pool.map(made_again, manifest)))
for archive, objects in collected.items():
    again = os.path.join(scratch, archive)
    named = os.path.join(scratch, archive + ".objects")
    os.makedirs(named, exist_ok=True)
    copies = [os.path.join(named, os.path.basename(member)) for member in objects]
    for member, copy in zip(objects, copies):
        subprocess.run(["cp", made[member], copy], check=True)
    run("ar", "rcD", again, *copies)
    if open(again, "rb").read() != open(os.path.join(runtime, archive), "rb").read():
        failures.append(f"{archive} made again differs")

for failure in failures:
    print(failure)
print("checked" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
