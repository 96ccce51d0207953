// Writes Standard MIDI files (format 1) from readable note lists.
//
//   node write_midi.mjs <output folder> <name>.notes ...
//
// A note list:
//   # a comment, from a # that follows a blank to the end of the line
//   tempo 120                  quarter notes per minute
//   time 3/4                   time signature
//   track name=Melody program=73 channel=0 velocity=100 volume=100 pan=64 reverb=40
//   G4/4 A4/8. B4/16 | C5+E5+G5/2 r/4 38/8
// A note is a pitch and a length: C4 is middle C, sharps with #, flats with b;
// a number is a MIDI key (for drums on channel 9); chords join pitches with +;
// r is a rest. Lengths: 1 whole, 2 half, 4 quarter, 8, 16, 32; a dot adds half,
// t makes a triplet. Bar lines | are for the reader only. Each track starts at
// the beginning of the piece.
import fs from 'node:fs';
import path from 'node:path';

const TICKS = 480;

function fail(file, line, message) {
  console.error(`${file}:${line}: ${message}`);
  process.exit(1);
}

function pitchOf(text, file, line) {
  if (/^\d+$/.test(text)) return Number(text);
  const m = /^([A-Ga-g])(#|b)?(-?\d)$/.exec(text);
  if (!m) fail(file, line, `not a pitch: ${text}`);
  const base = { c: 0, d: 2, e: 4, f: 5, g: 7, a: 9, b: 11 }[m[1].toLowerCase()];
  const shift = m[2] === '#' ? 1 : m[2] === 'b' ? -1 : 0;
  const key = (Number(m[3]) + 1) * 12 + base + shift;
  if (key < 0 || key > 127) fail(file, line, `pitch out of range: ${text}`);
  return key;
}

function lengthOf(text, file, line) {
  const m = /^(1|2|4|8|16|32)(\.?)(t?)$/.exec(text);
  if (!m) fail(file, line, `not a length: ${text}`);
  let ticks = (TICKS * 4) / Number(m[1]);
  if (m[2]) ticks *= 1.5;
  if (m[3]) ticks = (ticks * 2) / 3;
  return Math.round(ticks);
}

function parse(file) {
  const piece = { tempo: 120, time: [4, 4], tracks: [] };
  let track = null;
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, index) => {
    const line = index + 1;
    const text = raw.replace(/(^|\s)#.*$/, '').trim();
    if (!text) return;
    const words = text.split(/\s+/);
    if (words[0] === 'tempo') { piece.tempo = Number(words[1]); return; }
    if (words[0] === 'time') { piece.time = words[1].split('/').map(Number); return; }
    if (words[0] === 'track') {
      track = { name: 'Track', program: 0, channel: 0, velocity: 100, volume: 100, pan: 64, reverb: 40, at: 0, notes: [] };
      for (const pair of words.slice(1)) {
        const [key, value] = pair.split('=');
        if (!(key in track) || value === undefined) fail(file, line, `unknown track setting: ${pair}`);
        track[key] = key === 'name' ? value : Number(value);
      }
      piece.tracks.push(track);
      return;
    }
    if (!track) fail(file, line, 'notes before the first track');
    for (const word of words) {
      if (word === '|') continue;
      const slash = word.lastIndexOf('/');
      if (slash < 0) fail(file, line, `a note needs a length: ${word}`);
      const length = lengthOf(word.slice(slash + 1), file, line);
      const what = word.slice(0, slash);
      if (what !== 'r') {
        for (const p of what.split('+'))
          track.notes.push({ key: pitchOf(p, file, line), start: track.at, length });
      }
      track.at += length;
    }
  });
  if (!piece.tracks.some((t) => t.notes.length)) fail(file, 0, 'the piece has no notes');
  return piece;
}

function varLen(n) {
  const bytes = [n & 0x7f];
  while ((n >>= 7) > 0) bytes.unshift((n & 0x7f) | 0x80);
  return bytes;
}

function chunk(type, data) {
  const header = Buffer.alloc(8);
  header.write(type, 0, 'ascii');
  header.writeUInt32BE(data.length, 4);
  return Buffer.concat([header, Buffer.from(data)]);
}

// Events as [tick, order, bytes]; at one tick note-offs come before note-ons.
// The track ends at `end` or at its last event.
function trackChunk(events, end = 0) {
  events.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  const data = [];
  let last = 0;
  for (const [tick, , bytes] of events) {
    data.push(...varLen(tick - last), ...bytes);
    last = tick;
  }
  data.push(...varLen(Math.max(0, end - last)), 0xff, 0x2f, 0);
  return chunk('MTrk', data);
}

function smf(piece) {
  const end = Math.max(...piece.tracks.map((t) => t.at));
  const usPerQuarter = Math.round(60000000 / piece.tempo);
  const [num, den] = piece.time;
  const conductor = trackChunk([
    [0, 0, [0xff, 0x51, 3, (usPerQuarter >> 16) & 0xff, (usPerQuarter >> 8) & 0xff, usPerQuarter & 0xff]],
    [0, 0, [0xff, 0x58, 4, num, Math.log2(den), 24, 8]],
  ], end);
  const chunks = [conductor];
  for (const t of piece.tracks) {
    const ch = t.channel & 0x0f;
    const name = [...Buffer.from(t.name, 'ascii')];
    const events = [
      [0, 0, [0xff, 0x03, name.length, ...name]],
      [0, 1, [0xb0 | ch, 7, t.volume]],
      [0, 1, [0xb0 | ch, 10, t.pan]],
      [0, 1, [0xb0 | ch, 91, t.reverb]],
    ];
    if (ch !== 9) events.push([0, 2, [0xc0 | ch, t.program]]);
    for (const n of t.notes) {
      // Notes sound for most of their length so repeated notes stay apart.
      const off = n.start + Math.max(1, Math.round(n.length * 0.92));
      events.push([n.start, 4, [0x90 | ch, n.key, t.velocity]]);
      events.push([off, 3, [0x80 | ch, n.key, 0]]);
    }
    chunks.push(trackChunk(events, end));
  }
  const header = [0, 1, (chunks.length >> 8) & 0xff, chunks.length & 0xff, (TICKS >> 8) & 0xff, TICKS & 0xff];
  return Buffer.concat([chunk('MThd', header), ...chunks]);
}

const [outDir, ...files] = process.argv.slice(2);
if (!outDir || files.length === 0) {
  console.error('usage: node write_midi.mjs <output folder> <name>.notes ...');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
for (const file of files)
  fs.writeFileSync(path.join(outDir, `${path.basename(file, '.notes')}.mid`), smf(parse(file)));
