# Whole-program tests of the built programs: each test file holds its RUN lines,
# the expected output (CHECK lines) and the expected exit status (through `not`).
import os
import shutil
import subprocess
import sys
import lit.formats

config.name = "kvstm8"
config.test_format = lit.formats.ShTest(execute_external=True)
config.suffixes = [".c", ".cpp", ".test", ".s"]
config.excludes = ["Inputs"]
config.test_source_root = os.path.dirname(__file__)

config.environment["PATH"] = os.pathsep.join(
    [config.kv_bin_dir, config.llvm_tools_dir, config.environment.get("PATH", os.environ["PATH"])])
# The programs must not pick up options or tracing from the machine running the tests.
for name in ("QVCSTM8", "GE_TRACER", "LANG", "LC_ALL", "KVCSTM8_NO_CONSTANT_SUPER_OPTIMIZER",
             "SUPPRESS_INSTRUCTION_VALIDATION", "VENDORDEBUG_CONFIG"):
    config.environment.pop(name, None)
config.substitutions.append(("%inputs", os.path.join(config.test_source_root, "Inputs")))
config.substitutions.append(("%kv_runtime", os.path.join(config.kv_bin_dir, "..", "runtime", "stm8")))
# The C library headers another STM8 compiler installs, where the machine has them.
sdcc_include = "/usr/share/sdcc/include"
if os.path.isdir(sdcc_include):
    config.available_features.add("sdcc-headers")
    config.substitutions.append(("%sdcc_include", sdcc_include))
# Another STM8 compiler, an outside oracle for the layouts the debug information describes.
if shutil.which("sdcc"):
    config.available_features.add("sdcc")
# The repository's tools folder, and a C++ compiler whose int is 16 bits as on STM8: the
# oracle of the overload resolution tests.
config.substitutions.append(("%kv_tools", os.path.join(config.test_source_root, "..", "..", "tools")))
if shutil.which("avr-g++"):
    config.available_features.add("avr-g++")
# A malloc that hands out blocks in random address order, for the determinism tests.
config.substitutions.append(("%shuffle_alloc", os.path.join(config.kv_bin_dir, "kv_shuffle_alloc.so")))
# A Python with the outside libraries some readers' tests compare with: the one that runs lit
# when it has them, else the system's (where Debian's packages install them).
def _modules_of(python):
    found = set()
    for module in ("crcmod", "elftools"):
        if os.path.exists(python) and subprocess.run([python, "-c", "import " + module],
                                                     capture_output=True).returncode == 0:
            found.add(module)
    return found


_python, _modules = sys.executable, _modules_of(sys.executable)
if len(_modules) < 2 and len(_modules_of("/usr/bin/python3")) > len(_modules):
    _python, _modules = "/usr/bin/python3", _modules_of("/usr/bin/python3")
config.substitutions.append(("%python", _python))
for _module in _modules:
    config.available_features.add("pyelftools" if _module == "elftools" else _module)
