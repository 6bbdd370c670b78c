"""Runs a command with its standard output a pipe whose reading end is already closed, and
prints the command's exit status and its standard error."""
import os
import subprocess
import sys

read, write = os.pipe()
os.close(read)
process = subprocess.run(sys.argv[1:], stdout=write, stderr=subprocess.PIPE)
os.close(write)
sys.stderr.buffer.write(process.stderr)
print("status %d" % process.returncode)
