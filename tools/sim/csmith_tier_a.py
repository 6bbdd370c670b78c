"""The tier-A csmith programs: what generates them, and the committed list of kept seeds with
the checksum the peer's build printed (tests/run/tier-a/seeds.txt, made by
select-csmith-seeds.py)."""
import os
import re
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEED_LIST = os.path.join(ROOT, "tests", "run", "tier-a", "seeds.txt")
CSMITH_OPTIONS = ["--no-longlong", "--no-argc", "--no-structs", "--no-unions", "--no-volatiles", "--max-funcs", "3",
                  "--max-block-depth", "2", "--max-array-dim", "2"]
# csmith sizes its types from the platform.info in its working directory: STM8's int and data
# pointers are 16 bits wide.
STM8_PLATFORM = "integer size = 2\npointer size = 2\n"
CSMITH_HEADERS = "/usr/include/csmith"
FRONT_END_HEADERS = os.path.join(ROOT, "tools", "csmith-corpus", "include")
# The runtime's safe floating-point helpers take double to be 64 bits wide; the programs use
# no floating point.
PROGRAM_OPTIONS = ["-DUNSAFE_FLOAT"]
CHECKSUM = re.compile(r"^checksum = ([0-9A-F]+)$", re.M)
# The data model whose statics fit the device: the small model's tiny memory holds 256 bytes,
# which many programs exceed.
DATA_MODEL_NAME = "medium"
DATA_MODEL = "--data_model=" + DATA_MODEL_NAME


def generate(seed, work):
    """The program of the seed, written into the work directory."""
    with open(os.path.join(work, "platform.info"), "w") as f:
        f.write(STM8_PLATFORM)
    path = os.path.join(work, "csmith-%d.c" % seed)
    subprocess.run(["csmith", "--seed", str(seed), *CSMITH_OPTIONS, "--output", path], check=True,
                   stdout=subprocess.DEVNULL, cwd=work)
    return path


def read_seeds(path=SEED_LIST):
    """[(seed, checksum, confirmed by the interpreter)] in the list's order."""
    seeds = []
    with open(path) as f:
        for line in f:
            words = line.split("#")[0].split()
            if words:
                seeds.append((int(words[0]), words[1], "unconfirmed" not in words[2:]))
    return seeds
