// The sandbox's filter, run as the kernel runs it on this machine's calls:
// the game's calls go through with the arguments the game gives them, and
// every call that would reach beyond the game is refused with EPERM, never
// by ending the process.
#include "app/seccomp_filter.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <asm/unistd.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/seccomp.h>
#include <sys/mman.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace coin_flip {
namespace {

// Feeds made-up system calls to the program that seccomp_filter builds for process `game` and
// checks the verdict on each; no call is really made and no filter is installed. A test lists its
// calls with number and arguments, verdict() packs one into the seccomp_data that a filter reads,
// and run() interprets the program over it. The verdict is then compared with `allowed` or
// `refused`. The fixture skips its tests where the machine has no filter.
constexpr pid_t game = 4321;
constexpr std::uint32_t allowed = SECCOMP_RET_ALLOW;
// The low 16 bits of a seccomp verdict carry the errno, so the comparison checks the error as well
// as the action: 0x00050000 | 1 is 0x00050001.
constexpr std::uint32_t refused = SECCOMP_RET_ERRNO | EPERM;

// The instructions that the filter is made of, run as the kernel's
// interpreter runs them; nullopt for one it does not know, or a jump
// beyond the program's end.
std::optional<std::uint32_t> run(std::span<const sock_filter> program, const seccomp_data& call) {
  // The accumulator holds 32 bits, so a 64-bit argument takes two loads. Arguments begin at offset
  // 16: argument 1 lies at 24 and 28, and which half comes first depends on the machine's byte
  // order.
  std::uint32_t accumulator = 0;
  for (std::size_t at = 0; at < program.size(); ++at) {
    const sock_filter& instruction = program[at];
    switch (instruction.code) {
      case BPF_LD | BPF_W | BPF_ABS:
        if (instruction.k % 4 != 0 || instruction.k + 4 > sizeof call) {
          return std::nullopt;
        }
        std::memcpy(&accumulator, reinterpret_cast<const char*>(&call) + instruction.k, 4);
        break;
      case BPF_JMP | BPF_JEQ | BPF_K:
        // Offsets count from the next instruction, and the loop's own ++at supplies that step: a
        // jump of 2 taken at 3 lands on 6. They are unsigned, so `at` only grows and every program
        // ends.
        at += accumulator == instruction.k ? instruction.jt : instruction.jf;
        break;
      case BPF_JMP | BPF_JGE | BPF_K:
        at += accumulator >= instruction.k ? instruction.jt : instruction.jf;
        break;
      case BPF_JMP | BPF_JSET | BPF_K:
        at += (accumulator & instruction.k) != 0 ? instruction.jt : instruction.jf;
        break;
      case BPF_RET | BPF_K:
        return instruction.k;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;  // ran off its end
}

std::uint32_t this_machine() {
#if defined(__x86_64__)
  return AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  return AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
  return AUDIT_ARCH_ARM;
#elif defined(__s390x__)
  return AUDIT_ARCH_S390X;
#else
  // Equals none of the AUDIT_ARCH values above.
  return 0;
#endif
}

// The name serves only the failure message. Arguments left out of an initializer are 0.
struct call {
  std::string name;
  int number;
  std::array<std::uint64_t, 6> arguments;
};

// An empty result equals neither `allowed` nor `refused`, so a program that run() cannot follow
// fails the test whichever verdict was expected. Passing another `machine` changes the
// architecture field alone.
std::optional<std::uint32_t> verdict(const call& made, std::uint32_t machine = this_machine()) {
  seccomp_data data{};
  data.nr = made.number;
  data.arch = machine;
  for (std::size_t i = 0; i < made.arguments.size(); ++i) {
    data.args[i] = made.arguments.at(i);
  }
  return run(seccomp_filter{game}.program(), data);
}

// mmap as this machine's C library calls it, with `protection`.
call map_call(std::uint64_t protection) {
#ifdef __NR_mmap2
  // The descriptor and offset are left out and so are 0; just the protection varies between tests.
  return {"mmap2", __NR_mmap2, {0, 4096, protection, MAP_PRIVATE | MAP_ANONYMOUS}};
#else
  return {"mmap", __NR_mmap, {0, 4096, protection, MAP_PRIVATE | MAP_ANONYMOUS}};
#endif
}

// fcntl as this machine's C library calls it, asking `what`.
call fcntl_call(std::uint64_t what) {
#ifdef __NR_fcntl64
  return {"fcntl64", __NR_fcntl64, {0, what}};
#else
  return {"fcntl", __NR_fcntl, {0, what}};
#endif
}

class SeccompFilter : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp() keeps the test's body from running.
    if (!seccomp_filter::for_this_machine) {
      GTEST_SKIP() << "no filter for this machine: the game plays unsandboxed here";
    }
  }
};

// Addresses such as 0x1000 are never followed, as a filter sees the numbers and not the memory
// behind them.
TEST_F(SeccompFilter, LetsTheGamesCallsThrough) {
  std::vector<call> calls = {
      {"read", __NR_read, {0, 0x1000, 4096}},
      {"write", __NR_write, {1, 0x1000, 85}},
      {"pread64", __NR_pread64, {0, 0x1000, 1, 11}},
      {"ioctl TCGETS", __NR_ioctl, {0, TCGETS, 0x1000}},
      map_call(PROT_READ | PROT_WRITE),
      {"mremap", __NR_mremap, {0x1000, 4096, 8192, MREMAP_MAYMOVE}},
      {"munmap", __NR_munmap, {0x1000, 4096}},
      {"madvise", __NR_madvise, {0x1000, 4096, MADV_HUGEPAGE}},
      {"getrandom", __NR_getrandom, {0x1000, 256}},
      {"rt_sigaction", __NR_rt_sigaction, {SIGINT, 0x1000, 0, 8}},
      {"tgkill", __NR_tgkill, {game, game, SIGINT}},
      {"exit_group", __NR_exit_group, {1}},
  };
#ifdef __NR_newfstatat
  calls.push_back({"newfstatat", __NR_newfstatat, {0, 0x1000, 0x2000, AT_EMPTY_PATH}});
#endif
#ifdef __NR_statx
  calls.push_back({"statx", __NR_statx, {0, 0x1000, AT_EMPTY_PATH, 0x7ff, 0x2000}});
#endif
#ifdef __NR__llseek
  // The offset goes in two halves, high then low: 0 and 11 are the 11 that lseek takes whole.
  calls.push_back({"_llseek", __NR__llseek, {0, 0, 11, 0x1000, SEEK_SET}});
#else
  calls.push_back({"lseek", __NR_lseek, {0, 11, SEEK_SET}});
#endif
  for (const call& made : calls) {
    EXPECT_EQ(verdict(made), allowed) << made.name;
  }
}

// Several entries reuse a number that the test above expects to pass, so the arguments must
// decide: tgkill passes for 4321 and is refused for 1.
TEST_F(SeccompFilter, RefusesEveryCallBeyondTheGameWithAnError) {
  // AT_FDCWD is negative, and a negative constant in braces does not convert to an unsigned type.
  // The cast makes -100 into 0xFFFFFF9C, with the argument's upper half 0.
  std::vector<call> calls = {
      {"openat", __NR_openat, {static_cast<std::uint32_t>(AT_FDCWD), 0x1000, O_RDONLY}},
      {"execve", __NR_execve, {0x1000, 0x2000, 0x3000}},
      {"clone", __NR_clone, {SIGCHLD}},
      {"socket", __NR_socket, {2, 1, 0}},
      {"connect", __NR_connect, {3, 0x1000, 16}},
      {"ptrace", __NR_ptrace, {16, 1}},
      {"close", __NR_close, {0}},
      {"dup3", __NR_dup3, {3, 0, 0}},
      {"pkey_mprotect", __NR_pkey_mprotect, {0x1000, 4096, PROT_READ, 0}},
      // The game's own calls, made with other arguments.
      {"mprotect", __NR_mprotect, {0x1000, 4096, PROT_READ | PROT_WRITE}},
      {"mprotect to run", __NR_mprotect, {0x1000, 4096, PROT_READ | PROT_EXEC}},
      {"ioctl TIOCSTI", __NR_ioctl, {0, TIOCSTI, 0x1000}},
      {"ioctl TCSETS", __NR_ioctl, {0, TCSETS, 0x1000}},
      fcntl_call(F_SETFL),
      fcntl_call(F_DUPFD),
      fcntl_call(F_SETPIPE_SZ),
      {"kill of another", __NR_kill, {1, SIGKILL}},
      {"tgkill of another", __NR_tgkill, {1, 1, SIGKILL}},
      {"a call beyond the table", 4000, {}},
  };
#ifndef __s390x__  // whose mmap takes its arguments in memory, where no filter reads
  // Differs from the mapping allowed above in its protection alone.
  calls.push_back(map_call(PROT_READ | PROT_EXEC));
#endif
#ifdef __NR_newfstatat
  calls.push_back({"newfstatat of a path",
                   __NR_newfstatat,
                   {static_cast<std::uint32_t>(AT_FDCWD), 0x1000, 0x2000, 0}});
  // Only the descriptor differs from the allowed call, 3 for 0, so checking the flag is not
  // enough.
  calls.push_back(
      {"newfstatat of another descriptor", __NR_newfstatat, {3, 0x1000, 0x2000, AT_EMPTY_PATH}});
#endif
#ifdef __NR_statx
  calls.push_back({"statx of a path",
                   __NR_statx,
                   {static_cast<std::uint32_t>(AT_FDCWD), 0x1000, 0, 0x7ff, 0x2000}});
#endif
#ifdef __NR_open
  calls.push_back({"open", __NR_open, {0x1000, O_RDONLY}});
#endif
#ifdef __NR_fork
  calls.push_back({"fork", __NR_fork, {}});
#endif
#ifdef __NR_socketcall
  calls.push_back({"socketcall", __NR_socketcall, {1, 0x1000}});
#endif
#ifdef __X32_SYSCALL_BIT
  // x32 calls report the same architecture as x86-64 ones; the bit in the number is all that tells
  // this read from the allowed one.
  calls.push_back({"x32's read", static_cast<int>(__X32_SYSCALL_BIT | __NR_read), {0, 0x1000, 1}});
#endif
  for (const call& made : calls) {
    EXPECT_EQ(verdict(made), refused) << made.name;
  }
}

TEST_F(SeccompFilter, RefusesTheCallsOfAnotherMachine) {
  // A number of this machine's names another call on another.
  const call read_there{"read", __NR_read, {0, 0x1000, 1}};
  constexpr std::array<std::uint32_t, 5> machines{
      AUDIT_ARCH_I386, AUDIT_ARCH_X86_64, AUDIT_ARCH_AARCH64, AUDIT_ARCH_ARM, AUDIT_ARCH_S390X};
  for (const std::uint32_t other : machines) {
    // This machine's own value is left out because the same read is allowed there.
    if (other != this_machine()) {
      EXPECT_EQ(verdict(read_there, other), refused) << std::hex << other;
    }
  }
}

TEST_F(SeccompFilter, FitsTheKernelsLimit) {
  const auto program = seccomp_filter{game}.program();
  // The kernel turns down an empty program as well as one that is too long.
  EXPECT_GT(program.size(), 0U);
  EXPECT_LE(program.size(), std::size_t{BPF_MAXINSNS});
}

}  // namespace
}  // namespace coin_flip
