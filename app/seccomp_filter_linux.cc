// The game's calls on Linux, by the numbers and argument layout that the
// kernel's own headers give for each machine.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <asm/unistd.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstddef>

#include "app/seccomp_filter.h"
#include "game/memory/failure.h"

namespace coin_flip {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__) && defined(__AARCH64EB__)
constexpr std::uint32_t this_machine = 0;  // no filter: its calls are not known here
#elif defined(__aarch64__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_AARCH64;
#elif defined(__arm__) && defined(__ARMEB__)
constexpr std::uint32_t this_machine = 0;
#elif defined(__arm__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_ARM;
#elif defined(__s390x__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_S390X;
#else
constexpr std::uint32_t this_machine = 0;
#endif

constexpr std::uint32_t refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);

// Where each half of an argument lies in what the filter reads: each
// argument is 64 bits, in the machine's byte order.
constexpr std::uint32_t half_of_argument(unsigned index, bool high) {
  constexpr bool little_endian = std::endian::native == std::endian::little;
  constexpr auto arguments = static_cast<std::uint32_t>(offsetof(seccomp_data, args));
  return arguments + 8 * index + (high == little_endian ? 4 : 0);
}

}  // namespace

const bool seccomp_filter::for_this_machine = this_machine != 0;

seccomp_filter::argument_test seccomp_filter::one_of(unsigned index,
                                                     std::initializer_list<std::uint32_t> values) {
  argument_test test{index, argument_test::kind::one_of, {}, 0};
  for (const std::uint32_t value : values) {
    if (test.count == test.values.size()) {
      fail("the sandbox's filter tests too many values at once");
    }
    test.values.at(test.count++) = value;
  }
  return test;
}

seccomp_filter::argument_test seccomp_filter::lacks(unsigned index, std::uint32_t bits) {
  return {index, argument_test::kind::lacks, {bits}, 1};
}

seccomp_filter::argument_test seccomp_filter::has(unsigned index, std::uint32_t bits) {
  return {index, argument_test::kind::has, {bits}, 1};
}

seccomp_filter::seccomp_filter(pid_t pid) {
  if (!for_this_machine) {
    return;
  }
  // A call of another machine's (x86-64 takes i386's and x32's too) has
  // other numbers: each is refused.
  add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  add(BPF_JMP | BPF_JEQ | BPF_K, this_machine, 1, 0);
  add(BPF_RET | BPF_K, refuse);
  add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
#if defined(__x86_64__)
  add(BPF_JMP | BPF_JGE | BPF_K, __X32_SYSCALL_BIT, 0, 1);
  add(BPF_RET | BPF_K, refuse);
#endif
  allow_the_game_s_calls(pid);
  add(BPF_RET | BPF_K, refuse);
}

// Each machine names only some of these: its C library makes the others'
// calls through the ones it has (mmap2 for mmap, _llseek for lseek, ppoll
// for poll, statx or fstatat64 for fstat).
void seccomp_filter::allow_the_game_s_calls(pid_t pid) {
  // Reading the input and writing the output, standard error's included,
  // and the offset left after the last line that the game used.
  allow(__NR_read);
  allow(__NR_write);
  allow(__NR_readv);
  allow(__NR_writev);
  allow(__NR_pread64);
#ifdef __NR_lseek
  allow(__NR_lseek);
#endif
#ifdef __NR__llseek
  allow(__NR__llseek);
#endif
  // Waiting on a stream that was left non-blocking.
#ifdef __NR_poll
  allow(__NR_poll);
#endif
  allow(__NR_ppoll);
#ifdef __NR_ppoll_time64
  allow(__NR_ppoll_time64);
#endif
  // Whether the input is a terminal, and the size of its file; the pipe's
  // size. The status of a stream of the game's own, by its number alone.
  allow_if(__NR_ioctl, {one_of(1, {TCGETS, TCGETS2})});
  const argument_test asks_of_its_flags_or_pipe =
      one_of(1, {F_GETFD, F_GETFL, F_GETPIPE_SZ, F_SETPIPE_SZ});
  allow_if(__NR_fcntl, {asks_of_its_flags_or_pipe});
#ifdef __NR_fcntl64
  allow_if(__NR_fcntl64, {asks_of_its_flags_or_pipe});
#endif
#ifdef __NR_fstat
  allow(__NR_fstat);
#endif
#ifdef __NR_fstat64
  allow(__NR_fstat64);
#endif
  [[maybe_unused]] const argument_test a_standard_stream = one_of(0, {0, 1, 2});
#ifdef __NR_newfstatat
  allow_if(__NR_newfstatat, {a_standard_stream, has(3, AT_EMPTY_PATH)});
#endif
#ifdef __NR_fstatat64
  allow_if(__NR_fstatat64, {a_standard_stream, has(3, AT_EMPTY_PATH)});
#endif
#ifdef __NR_statx
  allow_if(__NR_statx, {a_standard_stream, has(2, AT_EMPTY_PATH)});
#endif
  // Memory, and views of the input: none of it may run as code.
#if defined(__s390x__)
  allow(__NR_mmap);  // its arguments are in memory, where the filter cannot read them
#elif defined(__NR_mmap)
  allow_if(__NR_mmap, {lacks(2, PROT_EXEC)});
#endif
#ifdef __NR_mmap2
  allow_if(__NR_mmap2, {lacks(2, PROT_EXEC)});
#endif
  allow_if(__NR_mprotect, {lacks(2, PROT_EXEC)});
  allow(__NR_munmap);
  allow(__NR_mremap);
  allow(__NR_madvise);
  allow(__NR_brk);
  // The coin.
  allow(__NR_getrandom);
  // Signals: those that end the game, and the fault past a file's end.
  // A signal is sent to the game alone, as raise() sends it.
  allow(__NR_rt_sigaction);
  allow(__NR_rt_sigprocmask);
  allow(__NR_rt_sigreturn);
#ifdef __NR_sigreturn
  allow(__NR_sigreturn);
#endif
  allow(__NR_restart_syscall);
  allow(__NR_getpid);
  allow(__NR_gettid);
  const auto self = static_cast<std::uint32_t>(pid);
  allow_if(__NR_kill, {one_of(0, {self})});
  allow_if(__NR_tkill, {one_of(0, {self})});
  allow_if(__NR_tgkill, {one_of(0, {self})});
  // Ending.
  allow(__NR_exit);
  allow(__NR_exit_group);
}

void seccomp_filter::allow(int call) {
  add(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1);
  add(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
}

// The call's number is in the accumulator at each rule, and stays there
// past a rule of another call. Each test jumps to the rule's refusal where
// it fails, and falls through where it holds.
void seccomp_filter::allow_if(int call, std::initializer_list<argument_test> tests) {
  const std::size_t rule = size_;
  add(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call));
  struct jump {
    std::size_t at;
    bool if_true;
  };
  std::array<jump, 16> to_refusal{};
  std::size_t jumps = 0;
  const auto jump_to_refusal = [&](bool if_true) {
    if (jumps == to_refusal.size()) {
      fail("the sandbox's filter tests too much at once");
    }
    to_refusal.at(jumps++) = {size_ - 1, if_true};
  };
  for (const argument_test& test : tests) {
    add(BPF_LD | BPF_W | BPF_ABS, half_of_argument(test.index, true));
    add(BPF_JMP | BPF_JEQ | BPF_K, 0);
    jump_to_refusal(false);
    add(BPF_LD | BPF_W | BPF_ABS, half_of_argument(test.index, false));
    switch (test.test) {
      case argument_test::kind::one_of:
        for (std::size_t i = 0; i + 1 < test.count; ++i) {
          add(BPF_JMP | BPF_JEQ | BPF_K, test.values.at(i),
              static_cast<std::uint8_t>(test.count - 1 - i), 0);
        }
        add(BPF_JMP | BPF_JEQ | BPF_K, test.values.at(test.count - 1));
        jump_to_refusal(false);
        break;
      case argument_test::kind::lacks:
        add(BPF_JMP | BPF_JSET | BPF_K, test.values[0]);
        jump_to_refusal(true);
        break;
      case argument_test::kind::has:
        add(BPF_JMP | BPF_JSET | BPF_K, test.values[0]);
        jump_to_refusal(false);
        break;
    }
  }
  add(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  add(BPF_RET | BPF_K, refuse);
  const std::size_t refusal = size_ - 1;
  const auto distance = [](std::size_t from, std::size_t to) {
    if (to - from - 1 > 0xff) {
      fail("the sandbox's filter jumps too far");
    }
    return static_cast<std::uint8_t>(to - from - 1);
  };
  for (std::size_t i = 0; i < jumps; ++i) {
    sock_filter& instruction = code_.at(to_refusal.at(i).at);
    (to_refusal.at(i).if_true ? instruction.jt : instruction.jf) =
        distance(to_refusal.at(i).at, refusal);
  }
  code_.at(rule).jf = distance(rule, size_);
}

void seccomp_filter::add(std::uint16_t code, std::uint32_t operand, std::uint8_t if_true,
                         std::uint8_t if_false) {
  if (size_ == code_.size()) {
    fail("the sandbox's filter outgrew its room");
  }
  code_.at(size_++) = sock_filter{code, if_true, if_false, operand};
}

}  // namespace coin_flip
