#!/usr/bin/env python3
# Answers its first turn with lines that are not command records, then waits to be stopped.
import sys
import time

sys.stdin.readline()
for i in range(150):
    print("garbage line", i, flush=True)
time.sleep(600)
