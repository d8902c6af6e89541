// The module's standard streams are this process's own descriptors, which
// Node's WASI asks the system about: a terminal is a terminal, a file a file.
import { readFile } from "node:fs/promises";
import { WASI } from "node:wasi";

const [path, ...args] = process.argv.slice(2);
if (!path) {
  process.stderr.write("usage: wasi_run MODULE [ARGUMENT...]\n");
  process.exit(2);
}
const wasi = new WASI({
  version: "preview1",
  args: [path, ...args],
  env: {},
  returnOnExit: true,
  stdin: 0,
  stdout: 1,
  stderr: 2,
});
const module = await WebAssembly.compile(await readFile(path));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
const status = wasi.start(instance);
// At once: the game has written all it has to, and left to itself Node waits
// for the engine's optimizing of the module, in the background, to finish.
process.exit(status);
