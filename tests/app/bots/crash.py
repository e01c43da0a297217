#!/usr/bin/env python3
# Reads the first state and dies without a word.
import os
import sys

sys.stdin.readline()
os._exit(3)
