// The calls of WASI (preview 1) that the game's module imports, for a game
// at a terminal in a web page: standard input is the player's typing, read
// a line at a time through the page, standard output and error go to the
// terminal, and every side of the coin comes from crypto.getRandomValues.
// Nothing else is there to open: no files, no clocks, no environment.

const success = 0;
const badDescriptor = 8; // EBADF
const notSupported = 58; // ENOTSUP
const notSeekable = 70; // ESPIPE

const characterDevice = 2;
// What a terminal's descriptor may do: read, write and be polled; never seek
// or tell, which is how the C library tells a terminal from a file.
const terminalRights = (1n << 1n) | (1n << 6n) | (1n << 27n);

// crypto.getRandomValues fills at most this many bytes at a time.
const mostRandomBytes = 65536;

// Thrown through the module's frames by proc_exit, to end its run.
export class GameExit extends Error {
  constructor(status) {
    super(`the game ended with status ${status}`);
    this.status = status;
  }
}

// `read(size)` returns up to `size` bytes of input, blocking until there
// are some, or none once the input has ended; `write(fd, bytes)` takes a
// copy of what the game writes to 1 or 2. `memory` is set once the module
// is instantiated.
export class Preview1 {
  constructor({ read, write }) {
    this.read = read;
    this.write = write;
    this.memory = null;
    this.imports = {
      environ_get: () => success,
      environ_sizes_get: (countAt, sizeAt) => {
        this.view().setUint32(countAt, 0, true);
        this.view().setUint32(sizeAt, 0, true);
        return success;
      },
      fd_close: (fd) => (isStandard(fd) ? success : badDescriptor),
      fd_fdstat_get: (fd, statAt) => this.fdStat(fd, statAt),
      fd_fdstat_set_flags: (fd) => (isStandard(fd) ? notSupported : badDescriptor),
      fd_pread: (fd) => (isStandard(fd) ? notSeekable : badDescriptor),
      fd_seek: (fd) => (isStandard(fd) ? notSeekable : badDescriptor),
      fd_read: (fd, iovecsAt, iovecCount, readAt) => this.fdRead(fd, iovecsAt, iovecCount, readAt),
      fd_write: (fd, iovecsAt, iovecCount, writtenAt) =>
        this.fdWrite(fd, iovecsAt, iovecCount, writtenAt),
      poll_oneoff: (inAt, outAt, count, eventsAt) => this.pollOneoff(inAt, outAt, count, eventsAt),
      proc_exit: (status) => {
        throw new GameExit(status);
      },
      random_get: (at, size) => {
        for (let done = 0; done < size; done += mostRandomBytes) {
          const part = Math.min(mostRandomBytes, size - done);
          crypto.getRandomValues(new Uint8Array(this.memory.buffer, at + done, part));
        }
        return success;
      },
    };
  }

  // Views are made anew at each call: memory that grows is a new buffer.
  view() {
    return new DataView(this.memory.buffer);
  }

  // The buffers of an array of iovecs, as arrays over the module's memory.
  buffers(iovecsAt, iovecCount) {
    const view = this.view();
    const buffers = [];
    for (let i = 0; i < iovecCount; ++i) {
      const at = view.getUint32(iovecsAt + 8 * i, true);
      const length = view.getUint32(iovecsAt + 8 * i + 4, true);
      buffers.push(new Uint8Array(this.memory.buffer, at, length));
    }
    return buffers;
  }

  fdStat(fd, statAt) {
    if (!isStandard(fd)) {
      return badDescriptor;
    }
    const view = this.view();
    view.setUint8(statAt, characterDevice);
    view.setUint16(statAt + 2, 0, true);
    view.setBigUint64(statAt + 8, terminalRights, true);
    view.setBigUint64(statAt + 16, terminalRights, true);
    return success;
  }

  fdRead(fd, iovecsAt, iovecCount, readAt) {
    if (fd !== 0) {
      return badDescriptor;
    }
    const buffers = this.buffers(iovecsAt, iovecCount);
    const room = buffers.reduce((total, buffer) => total + buffer.length, 0);
    // A read of nothing returns at once, as a system's does, never waiting.
    const input = room > 0 ? this.read(room) : new Uint8Array(0);
    let at = 0;
    for (const buffer of buffers) {
      const part = input.subarray(at, at + buffer.length);
      buffer.set(part);
      at += part.length;
    }
    this.view().setUint32(readAt, input.length, true);
    return success;
  }

  fdWrite(fd, iovecsAt, iovecCount, writtenAt) {
    if (fd !== 1 && fd !== 2) {
      return badDescriptor;
    }
    const buffers = this.buffers(iovecsAt, iovecCount);
    const size = buffers.reduce((total, buffer) => total + buffer.length, 0);
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const buffer of buffers) {
      bytes.set(buffer, at);
      at += buffer.length;
    }
    this.write(fd, bytes);
    this.view().setUint32(writtenAt, size, true);
    return success;
  }

  // Every stream is ready at once (a read then waits for the player); a
  // clock alone is waited for, since no stream could end the wait sooner.
  pollOneoff(inAt, outAt, count, eventsAt) {
    const view = this.view();
    let soonest = Infinity;
    let events = 0;
    const clocks = [];
    for (let i = 0; i < count; ++i) {
      const subscription = inAt + 48 * i;
      const kind = view.getUint8(subscription + 8);
      if (kind === 0) {
        clocks.push(subscription);
        const timeout = Number(view.getBigUint64(subscription + 24, true)) / 1e6;
        soonest = Math.min(soonest, timeout);
      } else {
        this.putEvent(outAt + 32 * events++, subscription, kind);
      }
    }
    if (events === 0 && clocks.length > 0) {
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, soonest);
      for (const subscription of clocks) {
        this.putEvent(outAt + 32 * events++, subscription, 0);
      }
    }
    this.view().setUint32(eventsAt, events, true);
    return success;
  }

  putEvent(eventAt, subscription, kind) {
    const view = this.view();
    view.setBigUint64(eventAt, view.getBigUint64(subscription, true), true);
    view.setUint16(eventAt + 8, success, true);
    view.setUint8(eventAt + 10, kind);
    view.setBigUint64(eventAt + 16, 0n, true);
    view.setUint16(eventAt + 24, 0, true);
  }
}

function isStandard(fd) {
  return fd >= 0 && fd <= 2;
}
