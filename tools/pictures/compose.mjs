// Composes Tallamor's pictures from the Twemoji artwork (and flag-icons as a
// fallback for flags) plus shapes and text of our own.
//
//   node compose.mjs <twemoji svg folder> <flag-icons folder> <program folder> <work folder>
//
// trophy1.svg goes to the work folder: the build draws it into trophy1.jpg.
//
// Every picture is plain SVG that Qt's SVG renderer draws: paths, shapes and
// text, no filters, masks or style sheets. The emoji are nested as groups.
import fs from 'node:fs';
import path from 'node:path';

const [twemojiDir, flagIconsDir, outDir, workDir] = process.argv.slice(2);
if (!twemojiDir || !flagIconsDir || !outDir || !workDir) {
  console.error('usage: node compose.mjs <twemoji folder> <flag-icons folder> <program folder> <work folder>');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
fs.mkdirSync(workDir, { recursive: true });

// ---------------------------------------------------------------- artwork
const cache = new Map();
const UNSUPPORTED = /<(clipPath|mask|filter|use|style|linearGradient|radialGradient|image)\b/;

// The inner content of an SVG file, checked for features the renderer lacks.
function innerOf(file) {
  const text = fs.readFileSync(file, 'utf8');
  if (UNSUPPORTED.test(text)) throw new Error(`${file} uses SVG features the program cannot draw`);
  const open = text.indexOf('>', text.indexOf('<svg'));
  const close = text.lastIndexOf('</svg>');
  if (open < 0 || close < 0) throw new Error(`${file} is not an SVG picture`);
  return text.slice(open + 1, close).replace(/\sid="[^"]*"/g, '');
}

function viewBoxOf(file) {
  const m = /viewBox="([^"]+)"/.exec(fs.readFileSync(file, 'utf8'));
  return m ? m[1].trim().split(/[\s,]+/).map(Number) : [0, 0, 36, 36];
}

function twemoji(code) {
  if (!cache.has(code)) cache.set(code, innerOf(path.join(twemojiDir, `${code}.svg`)));
  return cache.get(code);
}

// An emoji centred at (x, y), `size` units wide.
function emoji(code, x, y, size, { rotate = 0, flip = false } = {}) {
  const s = size / 36;
  return `<g transform="translate(${f(x)} ${f(y)}) rotate(${rotate}) scale(${f(flip ? -s : s)} ${f(s)}) translate(-18 -18)">` +
    twemoji(code) + '</g>';
}

const f = (n) => Number(n.toFixed(2)).toString();

// ---------------------------------------------------------------- drawing helpers
const FONT = 'font-family="Arial" font-weight="bold"';

function svg(w, h, body, { width = w, height = h } = {}) {
  return `<?xml version="1.0" encoding="UTF-8"?>\n` +
    `<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="${width}" height="${height}" ` +
    `viewBox="0 0 ${w} ${h}">\n${body}\n</svg>\n`;
}

function text(str, x, y, size, fill, { anchor = 'middle', stroke = null, strokeWidth = 0, italic = false } = {}) {
  const s = stroke ? ` stroke="${stroke}" stroke-width="${strokeWidth}" stroke-linejoin="round"` : '';
  const it = italic ? ' font-style="italic"' : '';
  return `<text x="${f(x)}" y="${f(y)}" ${FONT}${it} font-size="${f(size)}" text-anchor="${anchor}" fill="${fill}"${s}>` +
    `${str}</text>`;
}

function rect(x, y, w, h, fill, { rx = 0, stroke = null, strokeWidth = 0, dash = null } = {}) {
  const s = stroke ? ` stroke="${stroke}" stroke-width="${strokeWidth}"` : '';
  const d = dash ? ` stroke-dasharray="${dash}"` : '';
  return `<rect x="${f(x)}" y="${f(y)}" width="${f(w)}" height="${f(h)}" rx="${f(rx)}" fill="${fill}"${s}${d}/>`;
}

// A letter tile: a raised rounded square with a big white letter.
const TILE_COLOURS = ['#E53935', '#1E88E5', '#43A047', '#FB8C00', '#8E24AA', '#00ACC1', '#F4511E', '#3949AB'];
const DARKER = {
  '#E53935': '#A52724', '#1E88E5': '#135EA0', '#43A047': '#2C6E2F', '#FB8C00': '#B36400',
  '#8E24AA': '#5E1772', '#00ACC1': '#00717F', '#F4511E': '#A93512', '#3949AB': '#253172',
};
function tile(letter, cx, cy, size, colour, rotate = 0) {
  const h = size / 2;
  const r = size * 0.18;
  const lower = letter !== letter.toUpperCase();
  const baseline = lower ? size * 0.2 : size * 0.25;
  return `<g transform="translate(${f(cx)} ${f(cy)}) rotate(${rotate})">` +
    rect(-h, -h + size * 0.07, size, size, DARKER[colour] ?? '#333333', { rx: r }) +
    rect(-h, -h, size, size, colour, { rx: r, stroke: '#FFFFFF', strokeWidth: size * 0.04 }) +
    text(letter, 0, baseline, size * 0.68, '#FFFFFF') + '</g>';
}

function tiles(word, cx, cy, size, gap, { colours = TILE_COLOURS, rotations = [] } = {}) {
  const n = word.length;
  const step = size + gap;
  let out = '';
  for (let i = 0; i < n; ++i)
    out += tile(word[i], cx - ((n - 1) * step) / 2 + i * step, cy, size, colours[i % colours.length], rotations[i] ?? 0);
  return out;
}

// A thick arrow along a quadratic curve, with a filled head at its end.
function curvedArrow(x1, y1, cx, cy, x2, y2, colour, width, { dash = null } = {}) {
  const angle = Math.atan2(y2 - cy, x2 - cx);
  const head = width * 2.6;
  const bx = x2 - Math.cos(angle) * head * 0.9;
  const by = y2 - Math.sin(angle) * head * 0.9;
  const px = Math.cos(angle + Math.PI / 2) * head * 0.6;
  const py = Math.sin(angle + Math.PI / 2) * head * 0.6;
  const d = dash ? ` stroke-dasharray="${dash}"` : '';
  return `<path d="M${f(x1)} ${f(y1)} Q${f(cx)} ${f(cy)} ${f(bx)} ${f(by)}" fill="none" stroke="${colour}" ` +
    `stroke-width="${f(width)}" stroke-linecap="round"${d}/>` +
    `<path d="M${f(x2)} ${f(y2)} L${f(bx + px)} ${f(by + py)} L${f(bx - px)} ${f(by - py)} Z" fill="${colour}" ` +
    `stroke="${colour}" stroke-width="${f(width * 0.4)}" stroke-linejoin="round"/>`;
}

// ---------------------------------------------------------------- themes
const THEMES = [
  { // Default: children and stars
    sky: '#FFF7DC', ground: '#FFD873', edge: '#F29D12',
    mascots: ['1f9d2', '1f467', '1f606', '1f914', '1f466', '1f60a'], scale: 1,
    deco: ['2b50', '2728'],
  },
  { // Dinosaur: a green valley with palms and a volcano
    sky: '#E2F5CF', ground: '#9CCB63', edge: '#4E8A24',
    mascots: ['1f995', '1f996', '1f995', '1f996', '1f995', '1f996'], scale: 1.25,
    deco: ['1f334', '1f30b', '1f95a'],
  },
  { // Nature's Creatures: a meadow under a blue sky
    sky: '#DDF0FF', ground: '#A9DE7A', edge: '#2F86CF',
    mascots: ['1f989', '1f41d', '1f98b', '1f438', '1f41e', '1f422'], scale: 1.15,
    deco: ['1f33b', '1f337', '2600'],
  },
];

// The panel every activity picture stands on: sky, a rolling ground and a
// coloured rim, with two small decorations of the theme in the top corners.
function backdrop(w, h, theme, { groundTop = 0.78 } = {}) {
  const g = h * groundTop;
  let out = rect(4, 4, w - 8, h - 8, theme.sky, { rx: 26 });
  out += `<path d="M6 ${f(g)} Q${f(w * 0.25)} ${f(g - h * 0.07)} ${f(w * 0.5)} ${f(g)} T${f(w - 6)} ${f(g - h * 0.02)} ` +
    `L${f(w - 6)} ${f(h - 30)} Q${f(w - 6)} ${f(h - 6)} ${f(w - 30)} ${f(h - 6)} L30 ${f(h - 6)} Q6 ${f(h - 6)} 6 ${f(h - 30)} Z" ` +
    `fill="${theme.ground}"/>`;
  out += rect(4, 4, w - 8, h - 8, 'none', { rx: 26, stroke: theme.edge, strokeWidth: 8 });
  return out;
}

function corners(w, h, theme, size) {
  const [a, b] = theme.deco;
  return emoji(a, size * 0.75 + 8, size * 0.75 + 8, size) + emoji(b, w - size * 0.75 - 8, size * 0.75 + 8, size);
}

// ---------------------------------------------------------------- activity pictures
// Words: hear the word, then spell it.
function wordsPicture(t, theme) {
  const w = 480, h = 400;
  let b = backdrop(w, h, theme) + corners(w, h, theme, 44);
  b += emoji('1f50a', 120, 150, 130);
  b += emoji('1f3b5', 238, 100, 48, { rotate: -10 });
  if (t === 0) b += emoji('1f442', 350, 150, 150);
  else b += emoji(theme.mascots[0], 352, 150, 170, { flip: true });
  b += tiles('WORD', w / 2, 310, 86, 16);
  return svg(w, h, b);
}

// Sentence Complete: a sentence with a gap and the word that fills it.
function sentenceCompletePicture(t, theme) {
  const w = 360, h = 480;
  let b = backdrop(w, h, theme, { groundTop: 0.8 });
  b += rect(34, 34, 292, 250, '#8FA7B8', { rx: 14 });
  b += rect(30, 28, 292, 250, '#FFFFFF', { rx: 14, stroke: '#5C7A90', strokeWidth: 4 });
  b += '<path d="M72 30 V276" stroke="#F28B82" stroke-width="3"/>';
  for (const y of [110, 200]) b += `<path d="M40 ${y + 10} H312" stroke="#9EC3E6" stroke-width="3"/>`;
  b += text('The sun', 88, 110, 50, '#263238', { anchor: 'start' });
  b += text('is', 88, 200, 50, '#263238', { anchor: 'start' });
  b += rect(140, 150, 120, 64, '#FFF59D', { rx: 12, stroke: '#F57F17', strokeWidth: 5, dash: '12 8' });
  b += text('?', 200, 200, 52, '#F57F17');
  b += text('.', 272, 200, 50, '#263238', { anchor: 'start' });
  b += tiles('hot', 196, 356, 60, 8, { colours: ['#43A047', '#1E88E5', '#E53935'] });
  b += curvedArrow(250, 322, 300, 270, 232, 224, '#F57F17', 9);
  b += emoji(theme.mascots[1], 64, 412, 84 * theme.scale);
  b += emoji('270f', 300, 428, 56);
  return svg(w, h, b);
}

// Word Scramble: jumbled letters that the child puts back in order.
function scramblePicture(t, theme) {
  const themed = t !== 0;
  const w = themed ? 480 : 400, h = themed ? 360 : 440;
  let b = backdrop(w, h, theme);
  const cy = themed ? 150 : 170;
  const size = themed ? 84 : 90;
  b += `<path d="M${w / 2 - 150} ${cy + 70} Q${w / 2} ${cy - 160} ${w / 2 + 150} ${cy + 70}" fill="none" stroke="#B0BEC5" ` +
    'stroke-width="6" stroke-dasharray="14 10" stroke-linecap="round"/>';
  b += tile('T', w / 2 - 120, cy - 10, size, '#E53935', -18);
  b += tile('A', w / 2, cy - 60, size, '#1E88E5', 14);
  b += tile('C', w / 2 + 120, cy + 10, size, '#43A047', -8);
  b += curvedArrow(w / 2 - 160, cy + 80, w / 2 - 40, cy + 150, w / 2 + 60, cy + 110, '#FB8C00', 9);
  b += curvedArrow(w / 2 + 160, cy - 70, w / 2 + 60, cy - 170, w / 2 - 50, cy - 120, '#8E24AA', 9);
  if (themed) {
    b += emoji(theme.mascots[2], 72, h - 84, 110);
    b += tiles('CAT', w / 2 + 40, h - 62, 56, 6);
  } else {
    b += emoji(theme.mascots[2], w / 2, h - 78, 110);
    b += corners(w, h, theme, 40);
  }
  return svg(w, h, b);
}

// The second Word Scramble picture: a whirlwind tossing letters about.
function scrambleSecondPicture(theme) {
  const w = 360, h = 470;
  let b = backdrop(w, h, theme, { groundTop: 0.82 });
  b += emoji('1f32a', 180, 250, 240);
  b += tile('S', 70, 90, 64, '#E53935', -25);
  b += tile('P', 290, 110, 60, '#1E88E5', 20);
  b += tile('E', 60, 250, 56, '#43A047', 15);
  b += tile('L', 300, 270, 58, '#8E24AA', -15);
  b += tile('L', 180, 70, 52, '#FB8C00', 8);
  b += emoji('2728', 110, 170, 40) + emoji('2728', 260, 190, 36);
  b += emoji(theme.mascots[5], 180, 418, 70);
  return svg(w, h, b);
}

// Sentence Correct: pick the word that is spelled right.
function sentenceCorrectPicture(t, theme) {
  const w = 440, h = 400;
  let b = backdrop(w, h, theme) + corners(w, h, theme, 40);
  const card = (y, word, colour, mark) =>
    rect(66, y + 6, 250, 84, '#90A4AE', { rx: 16 }) +
    rect(60, y, 250, 84, '#FFFFFF', { rx: 16, stroke: colour, strokeWidth: 7 }) +
    text(word, 185, y + 60, 56, '#263238') + emoji(mark, 352, y + 42, 70);
  b += card(70, 'frend', '#E53935', '274c');
  b += card(190, 'friend', '#43A047', '2705');
  b += emoji('1f449', 40, 232, 54);
  b += emoji(theme.mascots[3], 120, 338, 84 * theme.scale);
  b += emoji('2753', 200, 332, 50);
  return svg(w, h, b);
}

// Word Search: a grid of letters with a word found in it.
function wordSearchPicture(t, theme) {
  const w = 360, h = 460;
  let b = backdrop(w, h, theme, { groundTop: 0.84 });
  const grid = ['BXQOL', 'MCATP', 'RJUWE', 'SUNKD', 'HYGFO'];
  const cell = 58, x0 = 35, y0 = 40;
  b += rect(x0 - 8, y0 - 8, cell * 5 + 16, cell * 5 + 16, '#FFFFFF', { rx: 14, stroke: '#5C7A90', strokeWidth: 4 });
  b += rect(x0 + cell + 2, y0 + cell + 5, cell * 3 - 4, cell - 10, '#C8F7C5', { rx: 24, stroke: '#2E7D32', strokeWidth: 5 });
  b += rect(x0 + 5, y0 + cell * 3 + 6, cell * 3 - 10, cell - 12, 'none', { rx: 22, stroke: '#F57F17', strokeWidth: 5 });
  grid.forEach((row, r) => [...row].forEach((ch, c) => {
    const found = (r === 1 && c >= 1 && c <= 3);
    b += text(ch, x0 + c * cell + cell / 2, y0 + r * cell + cell * 0.72, 40, found ? '#1B5E20' : '#37474F');
  }));
  b += emoji('1f50d', 270, 355, 110);
  b += emoji(theme.mascots[4], 90, 392, 90 * theme.scale);
  return svg(w, h, b);
}

// Join Letters: each small letter finds its capital.
function joinLettersPicture(t, theme) {
  const w = 480, h = 360;
  let b = backdrop(w, h, theme, { groundTop: 0.86 });
  const xs = [110, 240, 370];
  b += tiles('ABC', 240, 78, 84, 46, { colours: ['#1E88E5', '#1E88E5', '#1E88E5'] });
  b += tiles('cab', 240, 262, 78, 52, { colours: ['#FB8C00', '#FB8C00', '#FB8C00'] });
  b += curvedArrow(xs[0], 218, xs[0] + 80, 160, xs[2] - 8, 128, '#E53935', 7, { dash: '14 9' });
  b += curvedArrow(xs[1], 218, xs[1] - 60, 170, xs[0] + 10, 128, '#43A047', 7, { dash: '14 9' });
  b += curvedArrow(xs[2], 218, xs[2] - 20, 175, xs[1] + 12, 128, '#8E24AA', 7, { dash: '14 9' });
  b += emoji(theme.mascots[5], 50, 302, 70 * theme.scale);
  b += emoji('1f517', 432, 305, 54);
  return svg(w, h, b);
}

const ACTIVITY_PICTURES = [wordsPicture, sentenceCompletePicture, scramblePicture, sentenceCorrectPicture,
  wordSearchPicture, joinLettersPicture];

// ---------------------------------------------------------------- other pictures
// The splash picture: the program's name, drawn on a blue window.
function titlePicture() {
  const w = 800, h = 440;
  let b = '';
  b += text('Tallamor', w / 2 + 8, 238, 170, '#00008B', { italic: true });
  b += text('Tallamor', w / 2, 230, 170, '#FFE000', { italic: true, stroke: '#B34700', strokeWidth: 5 });
  b += text('Spelling practice for children', w / 2, 300, 38, '#FFFFFF', { italic: true });
  b += tiles('ABC', 150, 380, 60, 10);
  b += emoji('1f995', 360, 378, 78) + emoji('1f438', 450, 382, 66) + emoji('1f98b', 532, 378, 62);
  b += emoji('270f', 650, 380, 70) + emoji('1f3c6', 730, 380, 66);
  b += emoji('2b50', 70, 70, 60) + emoji('2b50', 735, 60, 48) + emoji('2728', 640, 100, 44) + emoji('2728', 150, 120, 40);
  return svg(w, h, b);
}

// The program icon: a letter tile with a star, readable at 16 pixels.
function iconPicture() {
  const w = 64, h = 64;
  let b = rect(2, 2, 60, 60, '#1E3CFF', { rx: 12 });
  b += tile('T', 29, 34, 38, '#E53935', -8);
  b += emoji('2b50', 50, 14, 22);
  return svg(w, h, b, { width: 256, height: 256 });
}

// Clock digits: lit segments of a scoreboard on a black face, with the
// unlit segments faintly visible.
const SEGMENTS = { a: [30, 14, 70, 14], b: [76, 20, 76, 47], c: [76, 53, 76, 80], d: [30, 86, 70, 86],
  e: [24, 53, 24, 80], f: [24, 20, 24, 47], g: [30, 50, 70, 50] };
const DIGIT_SEGMENTS = ['abcdef', 'bc', 'abdeg', 'abcdg', 'bcfg', 'acdfg', 'acdefg', 'abc', 'abcdefg', 'abcdfg'];
function segment([x1, y1, x2, y2], fill) {
  const t = 6.5;
  const pts = y1 === y2
    ? [[x1 - 2, y1], [x1 + t - 2, y1 - t], [x2 - t + 2, y1 - t], [x2 + 2, y1], [x2 - t + 2, y1 + t], [x1 + t - 2, y1 + t]]
    : [[x1, y1 - 2], [x1 + t, y1 + t - 2], [x1 + t, y2 - t + 2], [x1, y2 + 2], [x1 - t, y2 - t + 2], [x1 - t, y1 + t - 2]];
  return `<polygon points="${pts.map(([x, y]) => `${f(x)},${f(y)}`).join(' ')}" fill="${fill}"/>`;
}
function digitPicture(n) {
  let b = rect(0, 0, 100, 100, '#101010', { rx: 10 }) + rect(3, 3, 94, 94, 'none', { rx: 8, stroke: '#3A3A3A', strokeWidth: 3 });
  for (const [name, seg] of Object.entries(SEGMENTS))
    b += segment(seg, DIGIT_SEGMENTS[n].includes(name) ? '#FFD21A' : '#3B3110');
  return svg(100, 100, b, { width: 48, height: 48 });
}

function iconOnly(code, { rotate = 0, flip = false } = {}) {
  return svg(36, 36, emoji(code, 18, 18, 34, { rotate, flip }), { width: 48, height: 48 });
}

// A bold green arrow pointing right.
function arrowPicture() {
  const b = '<path d="M4 13 H19 V5 L33 18 L19 31 V23 H4 Z" fill="#2E9E3E" stroke="#FFFFFF" stroke-width="2" ' +
    'stroke-linejoin="round"/><path d="M4 13 H19 V5 L33 18 L19 31 V23 H4 Z" fill="none" stroke="#1B5E20" ' +
    'stroke-width="1" stroke-linejoin="round"/>';
  return svg(36, 36, b, { width: 48, height: 48 });
}

// The door with a green arrow going out.
function exitOutPicture() {
  let b = emoji('1f6aa', 15, 18, 32);
  b += '<path d="M19 16 H27 V11 L35 19 L27 27 V22 H19 Z" fill="#2E9E3E" stroke="#FFFFFF" stroke-width="1.4" ' +
    'stroke-linejoin="round"/>';
  return svg(36, 36, b, { width: 48, height: 48 });
}

// Binoculars: two barrels with shining lenses and a bridge.
function binocularPicture() {
  let b = rect(4, 10, 11, 22, '#37474F', { rx: 4 }) + rect(21, 10, 11, 22, '#37474F', { rx: 4 });
  b += rect(6, 4, 7, 9, '#546E7A', { rx: 2 }) + rect(23, 4, 7, 9, '#546E7A', { rx: 2 });
  b += rect(14, 14, 8, 7, '#263238', { rx: 2 });
  b += '<circle cx="9.5" cy="27" r="4" fill="#64B5F6" stroke="#90A4AE" stroke-width="1"/>';
  b += '<circle cx="26.5" cy="27" r="4" fill="#64B5F6" stroke="#90A4AE" stroke-width="1"/>';
  b += '<circle cx="8.3" cy="25.8" r="1.3" fill="#FFFFFF"/><circle cx="25.3" cy="25.8" r="1.3" fill="#FFFFFF"/>';
  return svg(36, 36, b, { width: 48, height: 48 });
}

// The sign-in pictures: a child waving hello, in the two top corners.
function signinPicture(face, flip) {
  let b = rect(0, 0, 120, 120, '#FFF3C4', { rx: 18 });
  b += emoji(face, flip ? 72 : 48, 70, 76, { flip });
  b += emoji('1f44b', flip ? 24 : 96, 40, 38, { flip, rotate: flip ? 12 : -12 });
  return svg(120, 120, b, { width: 96, height: 96 });
}

// The Hall of Fame name plate: polished brass with four screws.
function platePicture() {
  let b = rect(2, 2, 296, 86, '#A87A1F', { rx: 12, stroke: '#5E420C', strokeWidth: 3 });
  b += rect(10, 10, 280, 70, '#F3D77E', { rx: 8, stroke: '#C49A35', strokeWidth: 3 });
  b += rect(16, 14, 268, 16, '#FAE9B4', { rx: 6 });
  for (const [x, y] of [[20, 20], [280, 20], [20, 70], [280, 70]])
    b += `<circle cx="${x}" cy="${y}" r="5" fill="#C9A048" stroke="#6B4E12" stroke-width="1.5"/>` +
      `<path d="M${x - 3} ${y} H${x + 3}" stroke="#6B4E12" stroke-width="1.5"/>`;
  return svg(300, 90, b, { width: 300, height: 90 });
}

// The marker laid over the chosen flag: a bright frame with a star.
function flagPointerPicture() {
  let b = rect(1.2, 1.2, 33.6, 23.6, 'none', { rx: 3, stroke: '#222222', strokeWidth: 3.2 });
  b += rect(1.2, 1.2, 33.6, 23.6, 'none', { rx: 3, stroke: '#FFEB3B', strokeWidth: 2 });
  b += emoji('2b50', 31, 5, 11);
  return svg(36, 26, b, { width: 72, height: 52 });
}

// The trophy of the Hall of Fame on the window's brown, with golden rays.
function trophyPicture() {
  const w = 400, h = 400;
  let b = rect(0, 0, w, h, '#804000');
  for (let i = 0; i < 16; i += 2) {
    const a1 = (i / 16) * 2 * Math.PI, a2 = ((i + 1) / 16) * 2 * Math.PI;
    b += `<path d="M200 200 L${f(200 + 300 * Math.cos(a1))} ${f(200 + 300 * Math.sin(a1))} ` +
      `L${f(200 + 300 * Math.cos(a2))} ${f(200 + 300 * Math.sin(a2))} Z" fill="#9A5512"/>`;
  }
  b += '<circle cx="200" cy="200" r="150" fill="#A8621B"/>';
  b += emoji('1f3c6', 200, 200, 260);
  b += emoji('2728', 70, 80, 60) + emoji('2728', 330, 90, 50) + emoji('2b50', 335, 320, 50) + emoji('2b50', 65, 315, 44);
  return svg(w, h, b);
}

// The 24 flags of the Hall of Fame in its order; Twemoji first, flag-icons
// when Twemoji has no picture.
const FLAG_CODES = ['au', 'at', 'br', 'ca', 'dk', 'fi', 'fr', 'de', 'ie', 'it', 'jp', 'mx',
  'nl', 'no', 'nz', 'pt', 'ru', 'es', 'se', 'ch', 'tr', 'gb', 'is', 'us'];
function flagPicture(code) {
  const point = (ch) => (0x1f1e6 + ch.charCodeAt(0) - 97).toString(16);
  const file = path.join(twemojiDir, `${point(code[0])}-${point(code[1])}.svg`);
  if (fs.existsSync(file)) {
    // The Twemoji flags lie in the band y 5..31 of their 36 x 36 box.
    return svg(36, 26, `<g transform="translate(0 -5)">${innerOf(file)}</g>`, { width: 72, height: 52 });
  }
  const fallback = path.join(flagIconsDir, 'flags', '4x3', `${code}.svg`);
  const [x, y, w, h] = viewBoxOf(fallback);
  const sx = 36 / w, sy = 26 / h;
  return svg(36, 26, `<g transform="scale(${f(sx)} ${f(sy)}) translate(${-x} ${-y})">${innerOf(fallback)}</g>`,
    { width: 72, height: 52 });
}

// ---------------------------------------------------------------- output
const pictures = new Map();
THEMES.forEach((theme, t) => ACTIVITY_PICTURES.forEach((draw, i) => pictures.set(`mnugra${i + 6 * t}.svg`, draw(t, theme))));
pictures.set('mnugra_h.svg', scrambleSecondPicture(THEMES[0]));
pictures.set('titlepage.svg', titlePicture());
pictures.set('tallamor.svg', iconPicture());
pictures.set('question.svg', iconOnly('2753'));
pictures.set('arrow.svg', arrowPicture());
pictures.set('ear.svg', iconOnly('1f442'));
pictures.set('face_left.svg', iconOnly('1f615', { rotate: -14 }));
pictures.set('face_right.svg', iconOnly('1f615', { rotate: 14, flip: true }));
pictures.set('exit.svg', iconOnly('1f6aa'));
pictures.set('exit2.svg', exitOutPicture());
pictures.set('hint.svg', iconOnly('1f4a1'));
pictures.set('print.svg', iconOnly('1f5a8'));
pictures.set('binocular.svg', binocularPicture());
pictures.set('clock.svg', iconOnly('23f0'));
for (let n = 0; n < 10; ++n) pictures.set(`digit${n}.svg`, digitPicture(n));
pictures.set('signin1.svg', signinPicture('1f9d2', false));
pictures.set('signin2.svg', signinPicture('1f467', true));
pictures.set('plate.svg', platePicture());
pictures.set('flag_pointer.svg', flagPointerPicture());
FLAG_CODES.forEach((code, k) => pictures.set(`flag${k + 1}.svg`, flagPicture(code)));
for (const [name, content] of pictures) {
  const file = path.join(outDir, name);
  fs.writeFileSync(file, content);
}
fs.writeFileSync(path.join(workDir, 'trophy1.svg'), trophyPicture());
