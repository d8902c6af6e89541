// The game in its web page, in headless Chromium: played as a player plays
// it at the page's terminal, every line read from the page as it shows.
// Where Chromium, the page's packages or the module are missing, the test
// is skipped (status 77), saying why; COIN_FLIP_REQUIRE_BROWSER makes that
// a failure.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, launchChromium, missingForBrowser, servePage } from "./page_driver.mjs";

const missing = missingForBrowser();
if (missing) {
  process.stdout.write(`Skipped: ${missing}\n`);
  process.exit(process.env.COIN_FLIP_REQUIRE_BROWSER ? 1 : 77);
}

const firstPrompt = "Enter     1 for Heads     2for Tails     ";
const replayPrompt = "Enter             1 for Heads             2 for Tails             ";
const question = "Do you want to run the app again? (yes/no) ";

let server;
let browser;
before(async () => {
  server = await servePage();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function openGame() {
  const game = await GamePage.open(browser, server.url);
  await game.waitForLast(firstPrompt);
  return game;
}

// The lines of a flip once its guess is read: the coin's side, and whether
// the guess (1 Heads, 2 Tails) won.
function assertReveal(lines, guess) {
  assert.match(lines[0], /^The coin is (Heads|Tails)$/);
  const heads = lines[0] === "The coin is Heads";
  assert.equal(lines[1], heads === (guess === 1) ? "You Won!" : "You Lost!");
}

test("plays 1, yes, 2 and no, each typed once its prompt shows", async () => {
  const game = await openGame();
  await game.enter("1");
  await game.waitForLast(question);
  await game.enter("yes");
  await game.waitForLast(replayPrompt);
  await game.enter("2");
  await game.waitForLast(question);
  await game.enter("no");
  assert.equal(await game.waitForStatus("The game ended"), "The game ended with status 0. Press Enter to play again.");

  const lines = await game.lines();
  assert.deepEqual(lines.slice(0, 3), ["Running application...", "Guess the coin flip!", `${firstPrompt}1`]);
  assertReveal(lines.slice(3, 5), 1);
  assert.deepEqual(lines.slice(5, 9), [
    `${question}yes`,
    "Running application again...",
    "Guess the coin flip!",
    `${replayPrompt}2`,
  ]);
  assertReveal(lines.slice(9, 11), 2);
  assert.deepEqual(lines.slice(11), [`${question}no`, "Exiting the application."]);
  assert.deepEqual(game.errors, []);
});

test("a fullwidth digit two guesses Tails, typed with the line's edits", async () => {
  // Each way of typing a line, and the guess the game reads from it.
  const cases = [
    { keys: ["\uff12"], shown: "\uff12", guess: 2 },
    { keys: ["x", "Backspace", "\uff11", "Backspace", "\uff12"], shown: "\uff12", guess: 2 },
    { keys: ["12", "Control+U", "1"], shown: "1", guess: 1 },
    { keys: ["2", "ArrowLeft", "ArrowUp"], shown: "2", guess: 2 },
  ];
  for (const { keys, shown, guess } of cases) {
    const game = await openGame();
    for (const key of keys) {
      if (key.length > 1 && /^[A-Z]/.test(key)) {
        await game.press(key);
      } else {
        await game.type(key);
      }
    }
    await game.press("Enter");
    const lines = await game.waitForLast(question);
    assert.equal(lines[2], `${firstPrompt}${shown}`, keys.join(" "));
    assertReveal(lines.slice(3, 5), guess);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  }
});

test("Ctrl-D at a prompt ends the input, and Enter plays again", async () => {
  const game = await openGame();
  await game.press("Control+D");
  assert.equal(await game.waitForStatus("The game ended"), "The game ended with status 0. Press Enter to play again.");
  assert.deepEqual(await game.lines(), ["Running application...", "Guess the coin flip!", firstPrompt.trimEnd()]);

  await game.press("Enter");
  await game.waitForLast(firstPrompt);
  assert.deepEqual(await game.lines(), ["Running application...", "Guess the coin flip!", firstPrompt.trimEnd()]);
  assert.equal(await game.status(), "");
  await game.enter("2");
  assertReveal((await game.waitForLast(question)).slice(3, 5), 2);
  assert.deepEqual(game.errors, []);
});

test("Ctrl-D after a part of a line sends that part, unended", async () => {
  const game = await openGame();
  await game.type("1");
  await game.press("Control+D");
  await game.press("Control+D");
  await game.waitForStatus("The game ended with status 0.");
  const lines = await game.lines();
  assert.equal(lines[2], `${firstPrompt}1`);
  assertReveal(lines.slice(3, 5), 1);
  assert.equal(lines[5], question.trimEnd());
  assert.deepEqual(game.errors, []);
});

test("Ctrl-C interrupts the game where it waits, on a fresh line", async () => {
  const game = await openGame();
  await game.type("1");
  await game.press("Control+C");
  assert.equal(
    await game.waitForStatus("The game was interrupted"),
    "The game was interrupted (Ctrl-C). Press Enter to play again.",
  );
  assert.deepEqual(await game.lines(), ["Running application...", "Guess the coin flip!", `${firstPrompt}1^C`]);
  assert.deepEqual(game.errors, []);
});

test("20,000 flips pasted at once are all played", async () => {
  const game = await openGame();
  const flips = 20000;
  await game.paste("1\nyes\n".repeat(flips - 1) + "2\nno\n");
  assert.equal(await game.waitForStatus("The game ended"), "The game ended with status 0. Press Enter to play again.");
  // Every line was echoed as it was pasted, before the game read it: the
  // last rows are the last flip's, its guess and answer echoed long before.
  const lines = await game.lines();
  // The side shown: the last flip's coin row, wrapped as "...The coin is Ta" "ils".
  const side = lines[lines.length - 4].endsWith("The coin is Ta") ? "Tails" : "Heads";
  assert.deepEqual(
    lines.slice(-6),
    rowsOf([
      `${question}Running application again...`,
      "Guess the coin flip!",
      `${replayPrompt}The coin is ${side}`,
      side === "Tails" ? "You Won!" : "You Lost!",
      `${question}Exiting the application.`,
    ]),
  );
  assert.deepEqual(game.errors, []);
});

// The rows of the terminal, 80 columns wide, that `lines` take.
function rowsOf(lines) {
  return lines.flatMap((line) => line.match(/.{1,80}/g).map((row) => row.trimEnd()));
}
