"""Runs end-to-end tests as ctest starts them: `run.py NAME...`, each a
suite or a class. Exits 0 when every test that ran passed, 1 when one
failed, and SKIPPED when none ran at all, every one of them skipped, so that
ctest shows a run that tried nothing as skipped, not as passed."""

import sys
import unittest

SKIPPED = 77


class Result(unittest.TextTestResult):
    """Counts the tests and subtests that passed."""

    passed = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is None:
            self.passed += 1


def main(names):
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2, resultclass=Result).run(suite)
    if not result.wasSuccessful():
        return 1
    if result.passed == 0:
        print("skipped: no test ran here", file=sys.stderr)
        return SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
