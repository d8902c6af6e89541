"""The sandbox that the built game enters once it has begun: on Linux, a
seccomp filter under which it can read, write, take memory and end, and no
more; code that a fault might run in it can open nothing and start nothing."""

import ctypes
import os
import platform
import struct
import unittest

from game import (EMULATED, EXITING, FIRST_FLIP, LINUX_CALLS, QUESTION, SANITIZED, WASI, WINDOWS,
                  Driver, Outcomes, environment, preloading, run)

# The machines whose calls the filter knows, as Python names them.
FILTERED_MACHINES = ("x86_64", "aarch64", "armv7l", "armv8l", "s390x")


def takes_a_filter():
    """Whether this system lets a process without privileges take a seccomp
    filter, as the game does: a child takes one that lets every call through."""
    pid = os.fork()
    if pid == 0:
        status = 1
        try:
            libc = ctypes.CDLL(None, use_errno=True)
            allow_all = struct.pack("HBBI", 0x06, 0, 0, 0x7FFF0000)  # return SECCOMP_RET_ALLOW
            code = ctypes.create_string_buffer(allow_all, len(allow_all))
            program = struct.pack("HxxxxxxP", 1, ctypes.addressof(code))
            no_new_privs, set_seccomp, filter_mode = 38, 22, 2
            if (libc.prctl(no_new_privs, 1, 0, 0, 0) == 0 and
                    libc.prctl(set_seccomp, filter_mode, ctypes.c_char_p(program)) == 0):
                status = 0
        finally:
            os._exit(status)
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status) == 0


def why_unsandboxed():
    """Why the game enters no sandbox here, or None where it must."""
    if WINDOWS:
        return ("Wine applies no process mitigation policy (it takes each and does nothing), so "
                "nothing of the Windows sandbox shows under it")
    if WASI:
        return ("a WASI module can do no more than its runtime hands it: the sandbox is the "
                "runtime's")
    if EMULATED:
        return "qemu-user refuses a seccomp filter, which would filter qemu's own calls too"
    if SANITIZED:
        return ("a sanitized build enters no sandbox: the sanitizers' runtime reads the "
                "process's maps, and starts a symbolizer, as it reports")
    if not LINUX_CALLS:
        return ("this build leaves out Linux's own calls, its filter among them, as macOS and "
                "the BSDs build it")
    with open("/proc/self/status") as status:
        if "Seccomp:" not in status.read():
            return "this kernel has no seccomp filters"
    if platform.machine() not in FILTERED_MACHINES:
        return f"the filter does not know the calls of {platform.machine()}"
    if not takes_a_filter():
        return "this system refuses a seccomp filter to a process without privileges"
    return None


def status_fields(pid, names):
    """The fields `names` of /proc/`pid`/status."""
    with open(f"/proc/{pid}/status") as status:
        fields = dict(line.rstrip("\n").split(":\t", 1) for line in status if ":\t" in line)
    return {name: fields.get(name) for name in names}


@unittest.skipIf(why_unsandboxed(), why_unsandboxed())
class Sandbox(unittest.TestCase):
    def test_at_a_prompt_the_game_is_filtered_and_can_gain_no_privilege(self):
        driver = Driver()
        driver.wait_for(FIRST_FLIP)
        self.assertEqual(status_fields(driver.process.pid, ["Seccomp", "NoNewPrivs"]),
                         {"Seccomp": "2", "NoNewPrivs": "1"})
        driver.send(b"1\n")
        driver.wait_for(QUESTION)
        driver.send(b"no\n")
        self.assertEqual(driver.finish(), (0, EXITING, b""))

    def test_code_run_once_the_game_has_begun_can_open_connect_and_start_nothing(self):
        library = os.environ["COIN_FLIP_INJECT_FAULTS"]
        result = run(b"1\nno\n", env=environment(**preloading(library), COIN_FLIP_FAULT="escape"))
        refused = [f"escape: {call}: Operation not permitted"
                   for call in ("open", "socket", "posix_spawn", "execve")]
        self.assertEqual(result.stderr.decode().splitlines(), refused)
        # Each refused call failed in order, and the game played on.
        self.assertEqual(result.stdout,
                         FIRST_FLIP + Outcomes(result.stdout).of(1) + QUESTION + EXITING)
        self.assertEqual(result.returncode, 0)


if __name__ == "__main__":
    unittest.main()
