// The game's module, run in a worker of its own, where its reads may block:
// the page sends the compiled module and the input channel, and hears back
// what the game writes, when it waits for input, and how it ended.
import { ChannelReader } from "./input_channel.js";
import { GameExit, Preview1 } from "./wasi_preview1.js";

onmessage = async ({ data: { module, channel } }) => {
  const reader = new ChannelReader(channel, () => postMessage({ kind: "reading" }));
  const system = new Preview1({
    read: (size) => reader.read(size),
    write: (fd, bytes) => postMessage({ kind: "output", fd, bytes }, [bytes.buffer]),
  });
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: system.imports });
  system.memory = instance.exports.memory;
  try {
    instance.exports._start();
    postMessage({ kind: "exit", status: 0 });
  } catch (error) {
    if (!(error instanceof GameExit)) {
      postMessage({ kind: "fault", message: String(error) });
      return;
    }
    postMessage({ kind: "exit", status: error.status });
  }
};
