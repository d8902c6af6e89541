"""The coin of the built game, over many flips: fair, and deaf to the guess.

The bounds are wide (more than six standard deviations), so a fair coin fails
them less than once in a billion runs."""

import unittest

from game import WON, run, sides


class Coin(unittest.TestCase):
    FLIPS = 100_000

    @classmethod
    def setUpClass(cls):
        # Guesses alternate 1 and 2; every flip but the last is followed by yes.
        guesses = b"".join(b"1\n" if i % 2 == 0 else b"2\n" for i in range(cls.FLIPS))
        stdin = guesses.replace(b"\n", b"\nyes\n")[: -len(b"yes\n")] + b"no\n"
        result = run(stdin)
        assert result.returncode == 0, result
        cls.sides = sides(result.stdout)
        cls.wins = result.stdout.count(WON)

    def assert_about(self, count, expected, margin):
        self.assertGreater(count, expected - margin)
        self.assertLess(count, expected + margin)

    def test_every_flip_shows_a_side(self):
        self.assertEqual(len(self.sides), self.FLIPS)

    def test_each_side_comes_up_about_half_the_time(self):
        self.assert_about(self.sides.count(b"Heads"), self.FLIPS / 2, 1_000)

    def test_each_guess_wins_about_half_the_time(self):
        wins_with_1 = self.sides[0::2].count(b"Heads")
        wins_with_2 = self.sides[1::2].count(b"Tails")
        self.assertEqual(wins_with_1 + wins_with_2, self.wins)
        self.assert_about(wins_with_1, self.FLIPS / 4, 1_000)
        self.assert_about(wins_with_2, self.FLIPS / 4, 1_000)

    def test_a_flip_does_not_follow_the_one_before(self):
        repeats = sum(1 for a, b in zip(self.sides, self.sides[1:]) if a == b)
        self.assert_about(repeats, (self.FLIPS - 1) / 2, 1_000)

    def test_every_run_draws_afresh(self):
        stdin = b"1\nyes\n" * 199 + b"1\nno\n"
        self.assertNotEqual(sides(run(stdin).stdout), sides(run(stdin).stdout))


if __name__ == "__main__":
    unittest.main()
