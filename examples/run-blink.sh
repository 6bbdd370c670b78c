#!/bin/sh
# Runs the linked blink example on the simulator: stops three times on the source line that
# counts the toggles and shows port D's output register each time, and the count at the last
# stop. run-blink.sh BUILD_DIR
set -e
build=$1
"$build/bin/qvuehost" --driver qvuesim -x examples/blink.cmd "$build/blink.elf"
