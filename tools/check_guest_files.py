#!/usr/bin/env python3
"""Runs a command, such as a cross build's ctest, under strace, and fails if
a program that qemu-user ran opened a file of this machine's: one outside the
root that qemu's -L gave it, the project's own files (the tests', the
build's) and /proc, /dev and /sys. qemu hands a guest this machine's file of
any name that its root lacks, and then this machine's C library, converters
or locales would stand in for the guest's.

    tools/check_guest_files.py COMMAND...
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

CALL = re.compile(r'^(?P<name>\w+)\((?P<args>.*)\)\s+=\s+(?P<result>-?\d+|\?)')
PATH = re.compile(r'"((?:[^"\\]|\\.)*)"')
ALWAYS_ALLOWED = ("/proc/", "/dev/", "/sys/")
PROJECT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
RUNTIMES = os.path.join(PROJECT, "build", "runtimes")


def guest_of(execve_args):
    """The root and the program of a run of qemu, from its execve's arguments."""
    argv = PATH.findall(execve_args.split("[", 1)[1])
    if not argv or not os.path.basename(argv[0]).startswith("qemu-"):
        return None
    root, rest = None, argv[1:]
    while rest and rest[0].startswith("-"):
        if rest[0] == "-L":
            root = rest[1]
        rest = rest[2:]
    return (os.path.realpath(root), rest[0]) if root and rest else None


def allowed(path, root):
    """Whether a guest of `root` may open `path`."""
    if path.startswith(root + "/") or path.startswith(ALWAYS_ALLOWED):
        return True
    return path.startswith(PROJECT + "/") and not path.startswith(RUNTIMES + "/")


def opened_outside(trace_files):
    """How many programs qemu started, and each (process, file) that one of
    them opened outside its root."""
    calls = {}
    for name in trace_files:
        pid = int(name.rsplit(".", 1)[1])
        with open(name, errors="replace") as trace:
            calls[pid] = [m.groupdict() for m in map(CALL.match, trace) if m]
    guests = {}
    for pid in sorted(calls):
        for call in calls[pid]:
            if call["name"] == "execve" and call["result"] == "0":
                guests[pid] = guest_of(call["args"])
    # A thread or child of a guest that runs no program of its own goes on as its guest did.
    inherited = set()
    for pid in sorted(calls):
        for call in calls[pid]:
            if call["name"] in ("clone", "clone3", "fork", "vfork") and call["result"] != "?":
                child = int(call["result"])
                if child > 0 and guests.get(pid) and child not in guests:
                    guests[child] = guests[pid]
                    inherited.add(child)
    found, ran = [], 0
    for pid, guest in guests.items():
        if guest is None:
            continue
        root, program = guest
        started = pid in inherited
        for call in calls[pid]:
            if call["name"] not in ("open", "openat", "openat2") or call["result"].startswith("-"):
                continue
            opened = PATH.findall(call["args"])[0]
            if opened == program:
                started = True  # qemu's own libraries come before
                ran += 1
            elif started and os.path.isabs(opened) and not allowed(os.path.realpath(opened), root):
                # qemu's -L maps absolute names alone: a relative one is the test's own.
                found.append((pid, os.path.realpath(opened)))
    return ran, found


def main(command):
    with tempfile.TemporaryDirectory() as traces:
        status = subprocess.run(["strace", "-ff", "-qq", "-s", "4096", "-o",
                                 os.path.join(traces, "trace"), "-e",
                                 "trace=execve,open,openat,openat2,clone,clone3,fork,vfork",
                                 *command]).returncode
        guests, found = opened_outside(glob.glob(os.path.join(traces, "trace.*")))
    for pid, path in sorted(set(found)):
        print(f"process {pid}, run by qemu, opened {path}", file=sys.stderr)
    print(f"programs that qemu started: {guests}; files of this machine's that they opened: "
          f"{len(set(p for _, p in found))}", file=sys.stderr)
    return 1 if found or guests == 0 else status


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
