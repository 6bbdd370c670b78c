"""Builds a C program with the run harness by kvcstm8 and runs it on the project's simulator
core to its end: our side of the whole-program checks, shared by the csmith tiers.

The program is compiled with its main renamed to program_main, beside the harness, at one
optimization level; stm8link links both with the start-up and the runtime library of the
medium code model; `stm8trace --end` runs the image from reset to the harness's BREAK and
prints the harness's output buffer, which is what `build_and_run` returns. A program whose stack
grows out of the link map's stack block into the data below it does not fit the device."""
import os
import re
import subprocess

import csmith_tier_a

HARNESS = os.path.join(csmith_tier_a.ROOT, "tests", "run", "harness")
TEXT = re.compile(r"^text sim_output: \d+ bytes\n(.*)", re.M | re.S)
# A csmith program ends within a few million instructions on the peer's simulator.
STEP_LIMIT = 50000000
TIME_LIMIT_SECONDS = 300
# What stm8link says of an image the device's memory cannot hold (a block that must end below
# an address: the 256 bytes of __tiny memory among them).
DOES_NOT_FIT = re.compile(r"overflows:|is larger than|does not end below")
# What kvcstm8 says of an object its memory cannot hold (an array beyond what a __tiny address
# reaches, in the small data model).
OBJECT_DOES_NOT_FIT = re.compile(r"Error\[Pe095\]")
# stm8trace's status when the stack grew out of the map's stack block into data.
STACK_LEFT = 3


class RunError(Exception):
    """A program that did not build or run to its end; the text says where it stopped."""

    def __init__(self, text, too_large=False, too_long=False, stack_too_large=False):
        super().__init__(text)
        self.too_large = too_large
        self.too_long = too_long
        self.stack_too_large = stack_too_large


def first_line(text):
    lines = [line for line in text.splitlines() if line.strip()]
    errors = [line for line in lines if "rror" in line or "not built yet" in line]
    return (errors or lines or ["(no output)"])[0].strip()


def build(build_dir, source, directory, level, include_dirs=(), options=(), data_model=csmith_tier_a.DATA_MODEL_NAME):
    """(image, map) of the program built at the level in the data model into the directory;
    RunError when the compiler or the linker stops (too_large when the image does not fit the
    device)."""
    binaries = os.path.join(build_dir, "bin")
    runtime = os.path.join(build_dir, "runtime", "stm8")
    tag = level.lstrip("-")
    # The medium data model's library has no data model in its name.
    library = "kvrt_medium.a" if data_model == "medium" else "kvrt_medium_%s.a" % data_model
    common = ["--no_wrap_diagnostics", "--code_model=medium", "--data_model=" + data_model, level, "-I", HARNESS,
              *[arg for include in include_dirs for arg in ("-I", include)]]
    objects = []
    for name, path, extra in (("harness", os.path.join(HARNESS, "harness.c"), []),
                              ("program", source, [*options, "-Dmain=program_main"])):
        target = os.path.join(directory, "%s-%s.o" % (name, tag))
        try:
            done = subprocess.run([os.path.join(binaries, "kvcstm8"), *common, *extra, path, "-o", target],
                                  capture_output=True, text=True, errors="replace", timeout=TIME_LIMIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise RunError("kvcstm8: no end within %d s" % TIME_LIMIT_SECONDS)
        if done.returncode != 0:
            text = done.stdout + done.stderr
            raise RunError("kvcstm8 (%s): %s" % (name, first_line(text)), bool(OBJECT_DOES_NOT_FIT.search(text)))
        objects.append(target)
    image, map_path = (os.path.join(directory, "program-%s%s" % (tag, suffix)) for suffix in (".hex", ".map"))
    done = subprocess.run([os.path.join(binaries, "stm8link"), "-o", os.path.join(directory, "program-%s.elf" % tag),
                           "--hex", image, "--map", map_path, os.path.join(runtime, "startup_far.o"), *objects,
                           os.path.join(runtime, library)], capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        raise RunError(first_line(done.stderr), bool(DOES_NOT_FIT.search(done.stderr)))
    return image, map_path


def run(build_dir, image, map_path):
    """The text the program left in the harness's output buffer; RunError when it did not end
    (too_long when it ran into the step limit, stack_too_large when its stack reached data)."""
    try:
        done = subprocess.run([os.path.join(build_dir, "bin", "stm8trace"), "--end", "--max-steps", str(STEP_LIMIT),
                               "--map", map_path, "--ram", "sim_output:sim_output_count", image],
                              capture_output=True, text=True, errors="replace", timeout=TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise RunError("stm8trace: no end within %d s" % TIME_LIMIT_SECONDS)
    text = TEXT.search(done.stdout)
    if done.returncode != 0 or not text:
        problem = first_line(done.stderr + done.stdout).removeprefix("stm8trace: ")
        raise RunError("stm8trace: " + problem, too_long=problem.startswith("no end within"),
                       stack_too_large=done.returncode == STACK_LEFT)
    return text.group(1)


def build_and_run(build_dir, source, directory, level, include_dirs=(), options=()):
    return run(build_dir, *build(build_dir, source, directory, level, include_dirs, options))
