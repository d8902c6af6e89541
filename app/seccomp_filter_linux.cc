// The game's calls on Linux, by the numbers and argument layout that the
// kernel's own headers give for each machine. The program is written as
// the game is compiled; starting, the game writes in its own process's
// number.
//
// The kernel compiles the program as it takes it, at a cost to the game's
// start in proportion to the program's length; so the calls' numbers are
// found by halving ranges of them, each range that ends in one verdict
// jumping straight to it.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <asm/unistd.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/seccomp.h>
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>

#include "app/seccomp_filter.h"
#include "game/memory/failure.h"

namespace coin_flip {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__) && !defined(__AARCH64EB__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_AARCH64;
#elif defined(__arm__) && !defined(__ARMEB__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_ARM;
#elif defined(__s390x__)
constexpr std::uint32_t this_machine = AUDIT_ARCH_S390X;
#else
constexpr std::uint32_t this_machine = 0;  // no filter: this machine's calls are not known here
#endif

constexpr std::uint32_t refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);

// Where the low 32 bits of an argument lie in what the filter reads: each
// argument is 64 bits there, in the machine's byte order. Every argument
// tested is one that the kernel takes as 32 bits (a descriptor, a command,
// flags), or whose bits tested lie in the low 32, so the high half is not read.
constexpr std::uint32_t low_half_of_argument(unsigned index) {
  constexpr auto arguments = static_cast<std::uint32_t>(offsetof(seccomp_data, args));
  return arguments + 8 * index + (std::endian::native == std::endian::little ? 0 : 4);
}

// A test of one argument of a call: one of some values, the game's own
// process number, or with none (or at least one) of some bits set.
struct argument_test {
  enum class kind { none, one_of, this_process, lacks, has };
  unsigned index = 0;
  kind test = kind::none;
  std::array<std::uint32_t, 4> values{};
  std::size_t count = 0;
};
template <typename... Values>
constexpr argument_test one_of(unsigned index, Values... values) {
  static_assert(sizeof...(values) >= 1 && sizeof...(values) <= 4);
  return {index,
          argument_test::kind::one_of,
          {static_cast<std::uint32_t>(values)...},
          sizeof...(values)};
}

constexpr argument_test is_this_process(unsigned index) {
  return {index, argument_test::kind::this_process, {0}, 1};
}

constexpr argument_test lacks(unsigned index, std::uint32_t bits) {
  return {index, argument_test::kind::lacks, {bits}, 1};
}

constexpr argument_test has(unsigned index, std::uint32_t bits) {
  return {index, argument_test::kind::has, {bits}, 1};
}

// A call let through, where its arguments pass each test.
struct rule {
  std::uint32_t call = 0;
  std::array<argument_test, 2> tests{};
};

constexpr std::size_t count_of(const rule& of) {
  return static_cast<std::size_t>(std::count_if(
      of.tests.begin(), of.tests.end(),
      [](const argument_test& test) { return test.test != argument_test::kind::none; }));
}

// Each machine names only some of these: its C library makes the others'
// calls through the ones it has (mmap2 for mmap, _llseek for lseek, ppoll
// for poll, statx or fstatat64 for fstat).
constexpr auto the_game_s_calls() {
  std::array<rule, 48> rules{};
  std::size_t count = 0;
  const auto allow = [&](int call, argument_test first = {}, argument_test second = {}) {
    if (count == rules.size()) {
      fail("the sandbox's filter has too many rules");  // not a constant: the build stops
    }
    rules.at(count++) = {static_cast<std::uint32_t>(call), {first, second}};
  };
  // Reading the input and writing the output and standard error, and the
  // offset left after the last line that the game used.
  allow(__NR_read);
  allow(__NR_write);
  allow(__NR_pread64);
#ifdef __NR__llseek
  allow(__NR__llseek);
#else
  allow(__NR_lseek);
#endif
  // Waiting on a stream that was left non-blocking.
#ifdef __NR_poll
  allow(__NR_poll);
#endif
  allow(__NR_ppoll);
#ifdef __NR_ppoll_time64
  allow(__NR_ppoll_time64);
#endif
  // Whether the input is a terminal, and the status of a standard stream,
  // by its number alone. (The pipes were widened before.)
  allow(__NR_ioctl, one_of(1, TCGETS, TCGETS2));
#ifdef __NR_fstat
  allow(__NR_fstat);
#endif
#ifdef __NR_fstat64
  allow(__NR_fstat64);
#endif
#ifdef __NR_newfstatat
  allow(__NR_newfstatat, one_of(0, 0, 1, 2), has(3, AT_EMPTY_PATH));
#endif
#ifdef __NR_fstatat64
  allow(__NR_fstatat64, one_of(0, 0, 1, 2), has(3, AT_EMPTY_PATH));
#endif
#ifdef __NR_statx
  allow(__NR_statx, one_of(0, 0, 1, 2), has(2, AT_EMPTY_PATH));
#endif
  // Memory, and views of the input: none of it may run as code, and no
  // memory's protection may change.
#if defined(__s390x__)
  allow(__NR_mmap);  // its arguments are in memory, where the filter cannot read them
#elif defined(__NR_mmap2)
  allow(__NR_mmap2, lacks(2, PROT_EXEC));
#else
  allow(__NR_mmap, lacks(2, PROT_EXEC));
#endif
  allow(__NR_munmap);
  allow(__NR_mremap);
  allow(__NR_madvise);
  allow(__NR_brk);
  // The coin.
  allow(__NR_getrandom);
  // Signals: those that end the game, and the fault past a file's end,
  // raised by the game to itself alone, as raise() does.
  allow(__NR_rt_sigaction);
  allow(__NR_rt_sigprocmask);
  allow(__NR_rt_sigreturn);
#ifdef __NR_sigreturn
  allow(__NR_sigreturn);
#endif
  allow(__NR_getpid);
  allow(__NR_gettid);
  allow(__NR_tgkill, is_this_process(0));
  // Ending.
  allow(__NR_exit_group);
  std::sort(rules.begin(), rules.begin() + static_cast<std::ptrdiff_t>(count),
            [](const rule& left, const rule& right) { return left.call < right.call; });
  return std::pair{rules, count};
}

// The program, and where in it the process's number goes.
struct program {
  std::array<sock_filter, seccomp_filter::most_instructions> code{};
  std::size_t size = 0;
  std::size_t process_at = 0;
};

// What a range of call numbers comes to: one of the two verdicts, or the
// tests of rule `tests_of`.
struct verdict {
  enum class kind { refuse, allow, tests } of = kind::refuse;
  std::size_t tests_of = 0;
  constexpr bool operator==(const verdict&) const = default;
};
constexpr verdict refusing{};
constexpr verdict allowing{verdict::kind::allow, 0};

// The numbers from `first` to the next range's first, all with one verdict.
struct range {
  std::uint32_t first = 0;
  verdict to;
};

// A jump whose distance is known once the verdicts are written.
struct pending_jump {
  std::size_t at = 0;
  bool if_true = false;
  verdict to;
};

// Writes a filter's program from its rules: the machine's check; a tree
// of comparisons over the range of call numbers, split where the verdict
// changes; each tested rule's tests; and the two verdicts.
class program_writer {
 public:
  constexpr program write(std::span<const rule> rules) {
    rules_ = rules;
    split_into_ranges();
    // The kernel would run the program once for each call number as it
    // takes it, to learn which calls it lets through whatever their
    // arguments: for a game that makes a few hundred calls in all, that
    // costs more than it saves. A first load of what it cannot know ahead,
    // the caller's address, tells it not to.
    add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, instruction_pointer));
    // A call of another machine's (x86-64 takes i386's too) has other
    // numbers: each is refused.
    add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    add(BPF_JMP | BPF_JEQ | BPF_K, this_machine);
    jump(false, refusing);
    add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    write_tree(0, range_count_);
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      if (count_of(rules_[i]) > 0) {
        tests_at_.at(i) = program_.size;
        write_tests(rules_[i]);
      }
    }
    allowing_at_ = program_.size;
    add(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    refusing_at_ = program_.size;
    add(BPF_RET | BPF_K, refuse);
    for (std::size_t i = 0; i < jump_count_; ++i) {
      resolve(jumps_.at(i));
    }
    return program_;
  }

 private:
  // The ranges cover every number, the numbers past the last call (those
  // of x32 on x86-64 among them) refused.
  constexpr void split_into_ranges() {
    add_range(0, refusing);
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      const rule& call = rules_[i];
      add_range(call.call, count_of(call) > 0 ? verdict{verdict::kind::tests, i} : allowing);
      add_range(call.call + 1, refusing);
    }
  }

  // Ranges that start at the same number are the later's; a range with
  // its neighbour's verdict is its neighbour's.
  constexpr void add_range(std::uint32_t first, verdict to) {
    if (range_count_ > 0 && ranges_.at(range_count_ - 1).first == first) {
      --range_count_;
    }
    if (range_count_ > 0 && ranges_.at(range_count_ - 1).to == to) {
      return;
    }
    if (range_count_ == ranges_.size()) {
      fail("the sandbox's filter has too many ranges");
    }
    ranges_.at(range_count_++) = {first, to};
  }

  // The comparisons for ranges `first` to `last`, written here; a lone
  // range is its verdict, and writes nothing.
  constexpr void write_tree(std::size_t first, std::size_t last) {
    const std::size_t middle = first + (last - first) / 2;
    const std::size_t comparison = program_.size;
    add(BPF_JMP | BPF_JGE | BPF_K, ranges_.at(middle).first);
    write_branch(comparison, false, first, middle);
    write_branch(comparison, true, middle, last);
  }

  constexpr void write_branch(std::size_t comparison, bool if_true, std::size_t first,
                              std::size_t last) {
    if (last - first == 1) {
      jumps_at(comparison, if_true, ranges_.at(first).to);
      return;
    }
    set_jump(comparison, if_true, program_.size);
    write_tree(first, last);
  }

  // Each test but the last falls through where it holds; the last jumps to
  // the allowing verdict; each jumps to the refusal where it fails.
  constexpr void write_tests(const rule& tested) {
    const std::size_t count = count_of(tested);
    for (std::size_t t = 0; t < count; ++t) {
      const argument_test& test = tested.tests.at(t);
      const bool last = t + 1 == count;
      add(BPF_LD | BPF_W | BPF_ABS, low_half_of_argument(test.index));
      switch (test.test) {
        case argument_test::kind::this_process:
          program_.process_at = program_.size;  // its number is written in as the game starts
          [[fallthrough]];
        case argument_test::kind::one_of:
          for (std::size_t i = 0; i < test.count; ++i) {
            add(BPF_JMP | BPF_JEQ | BPF_K, test.values.at(i));
            if (last) {
              jump(true, allowing);
            } else {
              program_.code.at(program_.size - 1).jt =
                  static_cast<std::uint8_t>(test.count - 1 - i);  // past the last value
            }
          }
          jump(false, refusing);
          break;
        case argument_test::kind::lacks:
        case argument_test::kind::has: {
          // The comparison holds where any of the bits is set.
          const bool passes_where_set = test.test == argument_test::kind::has;
          add(BPF_JMP | BPF_JSET | BPF_K, test.values[0]);
          jump(!passes_where_set, refusing);
          if (last) {
            jump(passes_where_set, allowing);
          }
          break;
        }
        case argument_test::kind::none:
          break;
      }
    }
  }

  constexpr void add(std::uint16_t code, std::uint32_t operand) {
    if (program_.size == program_.code.size()) {
      fail("the sandbox's filter outgrew its room");
    }
    program_.code.at(program_.size++) = sock_filter{code, 0, 0, operand};
  }

  // The last instruction added jumps, `if_true` or else, `to` a verdict.
  constexpr void jump(bool if_true, verdict to) {
    jumps_at(program_.size - 1, if_true, to);
  }

  constexpr void jumps_at(std::size_t at, bool if_true, verdict to) {
    if (jump_count_ == jumps_.size()) {
      fail("the sandbox's filter jumps too often");
    }
    jumps_.at(jump_count_++) = {at, if_true, to};
  }

  constexpr void resolve(const pending_jump& pending) {
    const std::size_t to = pending.to.of == verdict::kind::tests ? tests_at_.at(pending.to.tests_of)
                           : pending.to.of == verdict::kind::allow ? allowing_at_
                                                                   : refusing_at_;
    set_jump(pending.at, pending.if_true, to);
  }

  constexpr void set_jump(std::size_t at, bool if_true, std::size_t to) {
    if (to <= at || to - at - 1 > 0xff) {
      fail("the sandbox's filter jumps too far");
    }
    sock_filter& instruction = program_.code.at(at);
    (if_true ? instruction.jt : instruction.jf) = static_cast<std::uint8_t>(to - at - 1);
  }

  std::span<const rule> rules_;
  std::array<range, 100> ranges_{};
  std::size_t range_count_ = 0;
  program program_{};
  std::array<std::size_t, 48> tests_at_{};
  std::array<pending_jump, 160> jumps_{};
  std::size_t jump_count_ = 0;
  std::size_t allowing_at_ = 0;
  std::size_t refusing_at_ = 0;
};

constexpr program write_program() {
  if (this_machine == 0) {
    return {};
  }
  const auto [rules, count] = the_game_s_calls();
  return program_writer{}.write({rules.data(), count});
}

constexpr program the_program = write_program();

}  // namespace

const bool seccomp_filter::for_this_machine = this_machine != 0;

seccomp_filter::seccomp_filter(pid_t pid) : code_(the_program.code), size_(the_program.size) {
  code_.at(the_program.process_at).k = static_cast<std::uint32_t>(pid);
}

}  // namespace coin_flip
