// The game's web page in headless Chromium, as bench/measure.py reports it:
// how long from asking for the page to its first prompt shown, and from
// pasting 20,000 flips to the game's end shown, each the median of RUNS
// fresh pages. Prints them as JSON, in milliseconds, or why it cannot.
//   node bench/page.mjs RUNS
import { GamePage, launchChromium, missingForBrowser, servePage } from "../tests/web/page_driver.mjs";

const runs = Number(process.argv[2] || 5);
const firstPrompt = "Enter     1 for Heads     2for Tails     ";
const flips = 20000;

const missing = missingForBrowser();
if (missing) {
  process.stdout.write(JSON.stringify({ missing }) + "\n");
  process.exit(0);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await servePage();
const browser = await launchChromium();
const firstPrompts = [];
const pastes = [];
for (let run = 0; run < runs; ++run) {
  const started = performance.now();
  const game = await GamePage.open(browser, server.url);
  await game.waitForLast(firstPrompt);
  firstPrompts.push(performance.now() - started);

  const pasted = performance.now();
  await game.paste("1\nyes\n".repeat(flips - 1) + "2\nno\n");
  await game.waitForStatus("The game ended with status 0.");
  pastes.push(performance.now() - pasted);
  if (game.errors.length > 0) {
    throw new Error(`the page raised: ${game.errors.join("; ")}`);
  }
  await game.page.close();
}
await browser.close();
server.stop();
process.stdout.write(JSON.stringify({ firstPrompt: median(firstPrompts), paste: median(pastes), flips, runs }) + "\n");
