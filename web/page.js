// The page: a terminal, the game's module run in a worker under it, and
// under the terminal how the game ended. Enter, once it has, plays again.
import { Terminal } from "./xterm/xterm.mjs";
import { ChannelWriter, makeChannel, PendingInput } from "./input_channel.js";
import { LineDiscipline } from "./line_discipline.js";

const status = document.getElementById("status");
// A terminal's line end is CR LF; the game, as on POSIX, writes LF.
const terminal = new Terminal({ convertEol: true, cursorBlink: true, scrollback: 5000, rows: 24 });
terminal.open(document.getElementById("terminal"));
terminal.focus();

const encoder = new TextEncoder();
let session = null;

// One run of the game, from its start to its end.
class Session {
  constructor(module) {
    const channel = makeChannel();
    this.writer = new ChannelWriter(channel);
    this.pending = new PendingInput();
    this.over = false;
    this.discipline = new LineDiscipline({
      echo: (text) => terminal.write(text),
      submit: (text) => this.give(encoder.encode(text)),
      endInput: () => {
        this.pending.end();
        this.writer.give(this.pending);
      },
      interrupt: () => {
        // The line end that leaves the terminal on a fresh line.
        terminal.write("\r\n");
        this.end("The game was interrupted (Ctrl-C).");
      },
    });
    this.worker = new Worker("game_worker.js", { type: "module" });
    this.worker.onmessage = ({ data }) => this.hear(data);
    this.worker.onerror = (event) => this.end(`The game failed: ${event.message}`);
    this.worker.postMessage({ module, channel });
    status.textContent = "";
  }

  give(bytes) {
    this.pending.add(bytes);
    this.writer.give(this.pending);
  }

  hear(message) {
    switch (message.kind) {
      case "output":
        terminal.write(message.bytes);
        break;
      case "reading":
        this.writer.give(this.pending);
        break;
      case "exit":
        this.end(`The game ended with status ${message.status}.`);
        break;
      case "fault":
        this.end(`The game failed: ${message.message}`);
        break;
    }
  }

  end(why) {
    this.over = true;
    this.worker.terminate();
    // Shown once the terminal shows all the game wrote: its writes parsed,
    // then drawn.
    terminal.write("", () => {
      const drawn = terminal.onRender(() => {
        drawn.dispose();
        status.textContent = `${why} Press Enter to play again.`;
      });
      terminal.refresh(0, terminal.rows - 1);
    });
  }
}

async function load() {
  if (!crossOriginIsolated) {
    status.textContent =
      "The game needs the page served cross-origin isolated (Cross-Origin-Opener-Policy: " +
      "same-origin, Cross-Origin-Embedder-Policy: require-corp), as web/serve serves it.";
    return;
  }
  const module = await WebAssembly.compileStreaming(fetch("coin_flip.wasm"));
  terminal.onData((data) => {
    if (!session.over) {
      session.discipline.receive(data);
    } else if (data.includes("\r")) {
      terminal.reset();
      session = new Session(module);
    }
  });
  session = new Session(module);
}

load().catch((error) => {
  status.textContent = `The game could not be loaded: ${error.message}`;
});
