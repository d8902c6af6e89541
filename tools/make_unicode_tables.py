#!/usr/bin/env python3
"""Writes game/text/unicode_tables.cc, the game's Unicode tables, from the Unicode
Character Database: which characters are numeric, the decimal digits, and the
full lowercase mapping.

Usage: tools/make_unicode_tables.py [UCD_DIR] > game/text/unicode_tables.cc
UCD_DIR is /usr/share/unicode by default, where Debian's unicode-data puts it.
"""
import os
import re
import sys

COMMAND = "tools/make_unicode_tables.py > game/text/unicode_tables.cc"


def fail(message):
    sys.exit(f"make_unicode_tables: {message}")


def data_lines(path):
    """The fields of each data line of a UCD file, comments left out."""
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_points(field):
    """The code points of a field such as 0030 or 0030..0039."""
    first, _, last = field.partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def version(ucd):
    with open(os.path.join(ucd, "extracted", "DerivedNumericType.txt"), encoding="utf-8") as f:
        match = re.match(r"# DerivedNumericType-(\d+\.\d+\.\d+)\.txt", f.readline())
    if not match:
        fail("DerivedNumericType.txt does not name its Unicode version")
    return match.group(1)


def numeric_types(ucd):
    """Numeric_Type of every character that has one: Decimal, Digit or Numeric."""
    types = {}
    for fields in data_lines(os.path.join(ucd, "extracted", "DerivedNumericType.txt")):
        for c in code_points(fields[0]):
            types[c] = fields[1]
    return types


def unicode_data(ucd):
    """The fields of UnicodeData.txt by code point (ranges given by their ends only)."""
    return {int(fields[0], 16): fields
            for fields in data_lines(os.path.join(ucd, "UnicodeData.txt"))}


def ranges(points):
    """Sorted code points as (first, last) runs of consecutive ones."""
    runs = []
    for c in sorted(points):
        if runs and runs[-1][1] == c - 1:
            runs[-1][1] = c
        else:
            runs.append([c, c])
    return runs


def decimal_zeros(types, data):
    """The first code point of each run of ten decimal digits, worth 0 to 9."""
    decimals = sorted(c for c, kind in types.items() if kind == "Decimal" and c >= 0x80)
    zeros = decimals[::10]
    for zero in zeros:
        for value in range(10):
            if data.get(zero + value, [None] * 7)[6] != str(value):
                fail(f"U+{zero + value:04X} breaks a run of ten decimal digits")
    if len(decimals) != 10 * len(zeros):
        fail("the decimal digits do not come in runs of ten")
    return zeros


def lowercase(ucd, data):
    """The full lowercase mapping of each character that changes, as a tuple of
    code points: UnicodeData.txt's simple mappings, then SpecialCasing.txt's
    unconditional ones. The conditional ones are left out; stops if one could
    change whether a text lowercases to "yes" or "no"."""
    mapping = {c: (int(fields[13], 16),) for c, fields in data.items() if fields[13]}
    for fields in data_lines(os.path.join(ucd, "SpecialCasing.txt")):
        c = int(fields[0], 16)
        lower = tuple(int(x, 16) for x in fields[1].split())
        conditions = fields[4].split() if len(fields) > 4 else []
        if conditions:
            check_conditional(c, lower, conditions)
        elif lower != (c,):
            mapping[c] = lower
        else:
            mapping.pop(c, None)
    return mapping


def check_conditional(c, lower, conditions):
    """A mapping by context alone (Final_Sigma) must make nothing of ASCII; one
    for a language (tr, az, lt) no letter of "yes" or "no", and it may drop a
    character only after an I, which no language lowercases to one."""
    by_language = conditions[0].islower()
    must_not_make = set("yesno") if by_language else {chr(x) for x in range(0x80)}
    made = {chr(x) for x in lower} & must_not_make
    if made:
        fail(f"the conditional lowercase mapping of U+{c:04X} makes {''.join(sorted(made))!r}: "
             "lowercasing must then follow its conditions")
    if not lower and conditions[1:] != ["After_I"]:
        fail(f"the conditional lowercase mapping of U+{c:04X} drops it in a new context")


def lowercase_runs(mapping):
    """One-character mappings beyond ASCII as runs (first, last, delta,
    stride): every stride-th character from first to last maps to itself
    plus delta, and those between map to themselves."""
    singles = sorted((c, lower[0] - c) for c, lower in mapping.items()
                     if len(lower) == 1 and c >= 0x80)
    runs = []
    for c, delta in singles:
        if runs:
            first, last, run_delta, stride = runs[-1]
            # A run of one takes its stride (1 or 2) from its second character.
            fits = c - last == stride or (first == last and c - last == 2)
            if run_delta == delta and fits:
                runs[-1] = [first, c, delta, c - last]
                continue
        runs.append([c, c, delta, 1])
    return runs


def write_array(out, entry_type, name, rows):
    """A table as a constexpr array of `rows`, seen through a std::span `name`."""
    out.write(f"constexpr {entry_type} {name}_array[] = {{\n")
    for row in rows:
        out.write(f"    {row},\n")
    out.write(f"}};\nconst std::span<const {entry_type}> {name} = {name}_array;\n\n")


def hex_code(c):
    return f"0x{c:04X}"


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    types = numeric_types(ucd)
    data = unicode_data(ucd)
    mapping = lowercase(ucd, data)
    if any(c < 0x80 for c in mapping if not "A" <= chr(c) <= "Z"):
        fail("a character of ASCII other than A to Z has a lowercase mapping")
    expansions = sorted((c, lower) for c, lower in mapping.items() if len(lower) > 1)
    if any(len(lower) > 3 for _, lower in expansions):
        fail("a lowercase mapping is longer than three characters")
    numeric = ranges(c for c in types if c >= 0x80)

    out = sys.stdout
    out.write(f"// Unicode {version(ucd)}, made from its UCD by {COMMAND}\n")
    out.write("// Do not edit: run the command again. One entry a line, as the generator "
              "writes them:\n// clang-format off\n")
    out.write('#include "game/text/unicode_tables.h"\n\nnamespace coin_flip::unicode_tables {\n\n')
    out.write(f'const std::string_view unicode_version = "{version(ucd)}";\n\n')
    out.write(f"// {sum(last - first + 1 for first, last in numeric)} characters.\n")
    write_array(out, "code_point_range", "numeric",
                (f"{{{hex_code(first)}, {hex_code(last)}}}" for first, last in numeric))
    write_array(out, "char32_t", "decimal_zeros", map(hex_code, decimal_zeros(types, data)))
    out.write(f"// {sum(1 for c in mapping if len(mapping[c]) == 1 and c >= 0x80)} characters.\n")
    write_array(out, "lowercase_run", "lowercase_runs",
                (f"{{{hex_code(first)}, {hex_code(last)}, {delta}, {stride}}}"
                 for first, last, delta, stride in lowercase_runs(mapping)))
    write_array(out, "lowercase_expansion", "lowercase_expansions",
                (f"{{{hex_code(c)}, {{{', '.join(map(hex_code, lower))}}}}}"
                 for c, lower in expansions))
    out.write("}  // namespace coin_flip::unicode_tables\n")


if __name__ == "__main__":
    main()
