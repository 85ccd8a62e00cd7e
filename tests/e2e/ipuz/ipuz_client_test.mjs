// Reads the program's ipuz files with a crossword parser from npm
// (@xwordly/xword-parser, installed by install.sh beside this file) and
// compares what that parser sees with what `zoreslov-cli show` prints for
// the crossword file the ipuz was made from: the grid (squares, blocks and
// letters), the number in each square, and both clue lists. Crosswords of the
// random layout, where words touch, and themed ones are both covered. The
// ipuz read back by `show` must print exactly as the crossword file does.
//
//   node tests/e2e/ipuz/ipuz_client_test.mjs build/cli/zoreslov-cli resources/examples/solar_system.txt
//
// Exit code 77 (skipped) when the parser is not installed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
// The package's CommonJS entry fails under require: its ES module is imported.
const parserEntry = join(here, 'node_modules/@xwordly/xword-parser/dist/index.mjs');
if (!existsSync(parserEntry)) {
  console.error(`нет ${parserEntry}: сначала bash tests/e2e/ipuz/install.sh`);
  process.exit(77);
}
const { parse } = await import(pathToFileURL(parserEntry).href);

const [cli, wordList] = process.argv.slice(2);
if (!cli || !wordList) {
  console.error('использование: node ipuz_client_test.mjs ПУТЬ/zoreslov-cli СПИСОК.txt');
  process.exit(2);
}

const run = (...args) => execFileSync(cli, args, { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
const failures = [];
const expect = (ok, what) => { if (!ok) failures.push(what); };

// `show --sheet`: the grid as # and ., where each word starts, the clue lists.
function readSheet(text) {
  const lines = text.split('\n');
  const grid = [];
  let i = 1;
  while (lines[i] !== '') grid.push(lines[i++]);
  const starts = [];
  const clues = { across: [], down: [] };
  let section = null;
  for (const line of lines.slice(i)) {
    const start = line.match(/^(\d+) по (горизонтали|вертикали): строка (\d+), столбец (\d+)$/);
    if (start) starts.push({ number: +start[1], row: +start[3] - 1, column: +start[4] - 1 });
    if (line === 'По горизонтали:') section = clues.across;
    else if (line === 'По вертикали:') section = clues.down;
    else if (line === 'Общие буквы:') section = null;
    const clue = section && line.match(/^(\d+)\. (.*) \(\d+ (?:буква|буквы|букв)\)$/);
    if (clue) section.push({ number: +clue[1], text: clue[2] });
  }
  return { grid, starts, clues };
}

function check(name, crs, ipuz) {
  run('export', crs, '--ipuz', ipuz);
  const puzzle = parse(readFileSync(ipuz), { filename: 'crossword.ipuz' });
  const shown = run('show', crs);
  const letters = shown.split('\n\n')[0].split('\n');
  const sheet = readSheet(run('show', crs, '--sheet'));

  const height = sheet.grid.length;
  const width = sheet.grid[0].length;
  expect(puzzle.grid.width === width && puzzle.grid.height === height,
    `${name}: сетка ${puzzle.grid.width} × ${puzzle.grid.height}, а show показывает ${width} × ${height}`);
  // The number of a square is the smallest number of the words starting in it.
  const numbers = new Map();
  for (const { number, row, column } of sheet.starts) {
    const key = `${row},${column}`;
    numbers.set(key, Math.min(number, numbers.get(key) ?? Infinity));
  }
  for (let row = 0; row < height; ++row) {
    const lettersRow = [...letters[row]];
    for (let column = 0; column < width; ++column) {
      const cell = puzzle.grid.cells[row]?.[column];
      const where = `${name}: строка ${row + 1}, столбец ${column + 1}`;
      if (!cell) { expect(false, `${where}: парсер не дал клетки`); continue; }
      const square = sheet.grid[row][column] === '.';
      expect(cell.isBlack === !square, `${where}: isBlack ${cell.isBlack}, а в show ${sheet.grid[row][column]}`);
      if (!square) continue;
      expect(cell.solution === lettersRow[column], `${where}: буква ${cell.solution}, а в show ${lettersRow[column]}`);
      expect(cell.number === numbers.get(`${row},${column}`),
        `${where}: номер ${cell.number}, а в show ${numbers.get(`${row},${column}`)}`);
    }
  }
  for (const direction of ['across', 'down']) {
    const got = puzzle.clues[direction].map(({ number, text }) => `${number}. ${text}`);
    const wanted = sheet.clues[direction].map(({ number, text }) => `${number}. ${text}`);
    expect(JSON.stringify(got) === JSON.stringify(wanted),
      `${name}: вопросы ${direction}:\n  парсер: ${got.join(' | ')}\n  show:   ${wanted.join(' | ')}`);
  }
  expect(run('show', ipuz) === shown, `${name}: show ${ipuz} печатает не то же, что show ${crs}`);
}

const work = mkdtempSync(join(tmpdir(), 'zoreslov-ipuz-'));
try {
  let checked = 0;
  for (const seed of [1, 2, 3, 4, 5, 6, 7, 8]) {
    const words = seed % 2 ? '20' : '12';
    const crs = join(work, `random-${seed}.crs`);
    run('generate', '--words', words, '--seed', String(seed), '--out', crs);
    check(`случайная сетка, seed ${seed}`, crs, join(work, `random-${seed}.ipuz`));
    ++checked;
  }
  for (const seed of [1, 2]) {
    const crs = join(work, `themed-${seed}.crs`);
    run('generate', '--words', '20', '--seed', String(seed), '--dictionary', wordList, '--themed', '--out', crs);
    check(`тематический, seed ${seed}`, crs, join(work, `themed-${seed}.ipuz`));
    ++checked;
  }
  if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  console.log(`${checked} кроссвордов: сетка, номера и вопросы совпадают`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
