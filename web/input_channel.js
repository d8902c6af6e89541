// The channel that carries the player's input from the page to the game's
// blocking reads in its worker: memory both share, and a state word that the
// worker waits on (Atomics.wait) while the page has nothing to give.
//
// One read at a time: the worker asks (state `asking`, the most it can take
// in `wanted`) and waits; the page, once it has input, puts up to that many
// bytes in `bytes`, their count in `count` (none: the input has ended), and
// sets the state `given`; the worker takes them and sets it `idle`.

const capacity = 1 << 16;
const idle = 0;
const asking = 1;
const given = 2;

// Slots of the control words.
const state = 0;
const wanted = 1;
const count = 2;

export function makeChannel() {
  return new SharedArrayBuffer(Int32Array.BYTES_PER_ELEMENT * 4 + capacity);
}

function viewsOf(buffer) {
  return {
    control: new Int32Array(buffer, 0, 4),
    bytes: new Uint8Array(buffer, Int32Array.BYTES_PER_ELEMENT * 4, capacity),
  };
}

// The worker's side: read(size) blocks until the page gives input, and
// returns its bytes, or an empty array once the input has ended.
export class ChannelReader {
  constructor(buffer, announce) {
    this.views = viewsOf(buffer);
    this.announce = announce; // tells the page that a read waits
  }

  read(size) {
    const { control, bytes } = this.views;
    Atomics.store(control, wanted, Math.min(size, capacity));
    Atomics.store(control, state, asking);
    this.announce();
    while (Atomics.load(control, state) !== given) {
      Atomics.wait(control, state, asking);
    }
    const taken = bytes.slice(0, Atomics.load(control, count));
    Atomics.store(control, state, idle);
    return taken;
  }
}

// The page's side: give() answers a waiting read from `input`, where there
// is one and input to give it.
export class ChannelWriter {
  constructor(buffer) {
    this.views = viewsOf(buffer);
  }

  // Whether a read waits for input.
  readWaits() {
    return Atomics.load(this.views.control, state) === asking;
  }

  // Gives the waiting read the first bytes of `input` (a PendingInput).
  give(input) {
    const { control, bytes } = this.views;
    if (!this.readWaits() || !input.hasAny()) {
      return;
    }
    const chunk = input.take(Atomics.load(control, wanted));
    bytes.set(chunk);
    Atomics.store(control, count, chunk.length);
    Atomics.store(control, state, given);
    Atomics.notify(control, state);
  }
}

// Input typed and not yet read: bytes, and where the player ended the input
// (Ctrl-D on an empty line), a mark that a read takes alone, as no bytes.
export class PendingInput {
  constructor() {
    this.pieces = []; // Uint8Arrays, and `endOfInput`
  }

  add(bytes) {
    if (bytes.length > 0) {
      this.pieces.push(bytes);
    }
  }

  end() {
    this.pieces.push(endOfInput);
  }

  hasAny() {
    return this.pieces.length > 0;
  }

  // Up to `size` bytes, as far as the next end of input; none at that end.
  take(size) {
    if (this.pieces[0] === endOfInput) {
      this.pieces.shift();
      return new Uint8Array(0);
    }
    const taken = [];
    let total = 0;
    while (total < size && this.pieces.length > 0 && this.pieces[0] !== endOfInput) {
      const piece = this.pieces[0];
      const part = piece.subarray(0, size - total);
      taken.push(part);
      total += part.length;
      if (part.length === piece.length) {
        this.pieces.shift();
      } else {
        this.pieces[0] = piece.subarray(part.length);
      }
    }
    const chunk = new Uint8Array(total);
    let at = 0;
    for (const part of taken) {
      chunk.set(part, at);
      at += part.length;
    }
    return chunk;
  }
}

const endOfInput = Symbol("end of input");
