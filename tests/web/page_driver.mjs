// Drives the game's web page in headless Chromium, as a player meets it:
// web/serve serves it, keys are pressed and text pasted into its terminal,
// and the terminal's text is read from the page's DOM.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const playwrightPath = join(root, "web", "node_modules", "playwright-core", "index.mjs");
const xtermPath = join(root, "web", "node_modules", "@xterm", "xterm", "lib", "xterm.mjs");
export const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
export const modulePath = process.env.COIN_FLIP || join(root, "build", "wasi", "coin_flip.wasm");

// Why the page cannot be driven here, or null if it can.
export function missingForBrowser() {
  if (!existsSync(chromiumPath)) {
    return `no Chromium at ${chromiumPath} (Debian: chromium; tools/install_packages wasi)`;
  }
  if (!existsSync(playwrightPath) || !existsSync(xtermPath)) {
    return "web/node_modules lacks playwright-core or xterm.js (npm ci --prefix web; web/build)";
  }
  if (!existsSync(modulePath)) {
    return `the module is not built: ${modulePath}`;
  }
  return null;
}

// web/serve on a free port; resolves to its address and a stop().
export function servePage() {
  return new Promise((resolve, reject) => {
    const server = spawn(join(root, "web", "serve"), ["0"], {
      env: { ...process.env, COIN_FLIP_MODULE: modulePath },
      stdio: ["ignore", "pipe", "inherit"],
    });
    let said = "";
    server.stdout.on("data", (data) => {
      said += data;
      const address = said.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (address) {
        resolve({ url: address[0], stop: () => server.kill() });
      }
    });
    server.on("exit", (code) => reject(new Error(`web/serve ended with status ${code}`)));
  });
}

export async function launchChromium() {
  const { chromium } = await import(playwrightPath);
  // Chromium's own sandbox cannot start as root, as in a container.
  const args = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: chromiumPath, args });
}

// A page of the game, and every error it raised.
export class GamePage {
  static async open(browser, url) {
    const page = await browser.newPage();
    const game = new GamePage(page);
    page.on("pageerror", (error) => game.errors.push(String(error)));
    page.on("console", (message) => {
      if (message.type() === "error") {
        game.errors.push(message.text());
      }
    });
    await page.goto(url);
    await page.waitForSelector(".xterm-rows");
    await page.click("#terminal");
    return game;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
  }

  // The terminal's rows as they are shown, without the blanks that end them,
  // and without the empty rows under the last that has text.
  async lines() {
    const rows = await this.page.$$eval(".xterm-rows > div", (divs) =>
      divs.map((div) => div.textContent.replace(/\u00a0/g, " ").trimEnd()),
    );
    while (rows.length > 0 && rows[rows.length - 1] === "") {
      rows.pop();
    }
    return rows;
  }

  async status() {
    return this.page.textContent("#status");
  }

  // Waits until `holds(lines, status)` is true, and returns the lines.
  async waitFor(holds, what, timeout = 20000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const lines = await this.lines();
      const status = await this.status();
      if (holds(lines, status)) {
        return lines;
      }
      if (Date.now() > deadline) {
        throw new Error(`waited for ${what}; the page shows:\n${lines.join("\n")}\n[${status}]`);
      }
      await new Promise((done) => setTimeout(done, 10));
    }
  }

  // Waits until the last row reads `text` (its blanks at the end aside).
  async waitForLast(text) {
    return this.waitFor((lines) => lines[lines.length - 1] === text.trimEnd(), `"${text}"`);
  }

  async waitForStatus(start) {
    await this.waitFor((lines, status) => status.startsWith(start), `the status "${start}"`);
    return this.status();
  }

  // Types `text` and presses Enter.
  async enter(text) {
    await this.page.keyboard.type(text);
    await this.page.keyboard.press("Enter");
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // Pastes `text` into the terminal, as the system's clipboard would.
  async paste(text) {
    await this.page.evaluate((pasted) => {
      const data = new DataTransfer();
      data.setData("text/plain", pasted);
      const area = document.querySelector(".xterm-helper-textarea");
      area.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
    }, text);
  }
}
