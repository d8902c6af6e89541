// Line input as a console gives it, from what the terminal sends as keys are
// pressed or text is pasted: each character echoed, Backspace and Ctrl-U
// erasing, Enter ending the line, Ctrl-D ending the input on an empty line
// (and sending what is typed on another), Ctrl-C interrupting. The game
// reads a line once it is ended, never while it is typed.

// `echo(text)` shows text on the terminal; `submit(text)` gives the game a
// line, or the part typed before a Ctrl-D; `endInput()` ends the input;
// `interrupt()` ends the game.
export class LineDiscipline {
  constructor({ echo, submit, endInput, interrupt }) {
    this.echo = echo;
    this.submit = submit;
    this.endInput = endInput;
    this.interrupt = interrupt;
    this.line = []; // the characters typed since the last line ended
    this.afterCr = false; // CR LF ends one line, not two
  }

  // Takes what the terminal sent: keys, or a paste.
  receive(data) {
    const characters = Array.from(data);
    for (let i = 0; i < characters.length; ++i) {
      const character = characters[i];
      const afterCr = this.afterCr;
      this.afterCr = character === "\r";
      if (character === "\r" || (character === "\n" && !afterCr)) {
        this.endLine("\n");
      } else if (character === "\n") {
        // the LF of a CR LF
      } else if (character === "\x7f" || character === "\b") {
        this.erase(1);
      } else if (character === "\x15") {
        this.erase(this.line.length);
      } else if (character === "\x04") {
        if (this.line.length === 0) {
          this.endInput();
        } else {
          this.endLine("");
        }
      } else if (character === "\x03") {
        this.echo("^C");
        this.line = [];
        this.interrupt();
        return;
      } else if (character === "\x1b") {
        i = endOfEscape(characters, i);
      } else if (character >= " " || character === "\t") {
        this.line.push(character);
        this.echo(character);
      }
    }
  }

  endLine(lineEnd) {
    if (lineEnd) {
      this.echo("\r\n");
    }
    this.submit(this.line.join("") + lineEnd);
    this.line = [];
  }

  erase(count) {
    let erasure = "";
    for (let n = 0; n < count && this.line.length > 0; ++n) {
      const cells = cellsOf(this.line.pop().codePointAt(0));
      erasure += "\b".repeat(cells) + " ".repeat(cells) + "\b".repeat(cells);
    }
    this.echo(erasure);
  }
}

// An arrow's or a function key's sequence moves nothing on a line being
// typed: it is left out whole. The index of its last character.
function endOfEscape(characters, at) {
  const next = characters[at + 1];
  if (next === "[") {
    let end = at + 2;
    while (end < characters.length && !/[\x40-\x7e]/.test(characters[end])) {
      ++end;
    }
    return end;
  }
  return next === "O" ? at + 2 : at + 1;
}

// The cells of the terminal that a character takes: two for the wide
// characters of East Asian scripts (U+FF12 among them), none for a mark
// that combines with the one before it, one for the rest.
function cellsOf(codePoint) {
  if (within(combining, codePoint)) {
    return 0;
  }
  return within(wide, codePoint) ? 2 : 1;
}

const combining = [
  [0x0300, 0x036f], [0x1ab0, 0x1aff], [0x1dc0, 0x1dff], [0x200b, 0x200f],
  [0x20d0, 0x20ff], [0xfe00, 0xfe0f], [0xfe20, 0xfe2f],
];
const wide = [
  [0x1100, 0x115f], [0x2e80, 0x303e], [0x3041, 0x33ff], [0x3400, 0x4dbf],
  [0x4e00, 0x9fff], [0xa000, 0xa4cf], [0xac00, 0xd7a3], [0xf900, 0xfaff],
  [0xfe30, 0xfe4f], [0xff00, 0xff60], [0xffe0, 0xffe6], [0x1f300, 0x1f64f],
  [0x1f900, 0x1f9ff], [0x20000, 0x3fffd],
];

function within(ranges, codePoint) {
  return ranges.some(([first, last]) => codePoint >= first && codePoint <= last);
}
