// The exported web page in a real browser: Debian's chromium, headless, driven
// by puppeteer-core. A crossword of the built-in dictionary and a themed one
// of own words are exported and solved by typing every answer as a person
// would (Russian letters, Ё for Е, a word on the Latin layout); the page must
// say «Кроссворд решён!», keep the letters over a reload, mark a wrong letter,
// reveal letters and words, start afresh, reach every control by keyboard,
// fit a phone's width and take typing there, fetch nothing and log no error.
//
// usage: node web_page_test.js ZORESLOV_CLI WORD_LIST [--screenshots DIR]
// Exit 77 (skipped) when puppeteer-core or chromium is not installed.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const CHROMIUM = '/usr/bin/chromium';
let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (e) {
  console.log('SKIPPED: puppeteer-core is not installed (bash tests/e2e/web/install.sh)');
  process.exit(77);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log('SKIPPED: chromium is not installed (bash tests/e2e/web/install.sh)');
  process.exit(77);
}

const [cli, wordList] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const shotsAt = process.argv.indexOf('--screenshots');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zoreslov-web-'));
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : work;

let failures = 0;
function check(condition, what) {
  if (!condition) {
    failures++;
    console.log('FAILED: ' + what);
  }
}

function run(...args) {
  return execFileSync(cli, args, { cwd: work, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// The solution as `show` prints it: rows of letters, '.' for paper, cropped to
// the words as the page's grid is. An account of the answers independent of
// the page's own data.
function solutionOf(crs) {
  const rows = [];
  for (const line of run('show', crs).split('\n')) {
    if (line === '') break;
    rows.push(Array.from(line));
  }
  return rows;
}

// The Latin key that carries each Russian letter on the standard layout.
const LATIN_KEY = {};
Array.from('ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ').forEach((ch, i) => {
  LATIN_KEY[ch] = Array.from('qwertyuiop[]asdfghjkl;\'zxcvbnm,.')[i];
});

async function squares(page) {
  return page.$$eval('.sq', (els) =>
    els.map((el) => ({
      row: Number(el.style.gridRowStart) - 1,
      col: Number(el.style.gridColumnStart) - 1,
      text: el.querySelector('.ch').textContent,
      classes: el.className,
    })));
}

async function statusText(page) {
  return page.$eval('#status', (el) => el.textContent);
}

async function wordIndexes(page) {
  return page.$$eval('[data-word]', (els) => els.map((el) => Number(el.dataset.word)));
}

// Selects word `w` by its clue and returns its squares' expected letters.
async function selectByClue(page, w, solution) {
  await page.click(`[data-word="${w}"] button`);
  await page.keyboard.press('Home');
  const all = await squares(page);
  return all.filter((s) => s.classes.includes('in-word')).map((s) => solution[s.row][s.col]);
}

async function open(browser, file, viewport) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warn') page.problems.push(m.type() + ': ' + m.text()); });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  page.requests = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.on('dialog', (d) => d.accept());
  await page.setViewport(viewport);
  await page.goto('file://' + file);
  return page;
}

function checkQuiet(page, file, what) {
  const away = page.requests.filter((u) => u !== 'file://' + file);
  check(away.length === 0, `${what}: the page fetched ${away.join(', ')}`);
  check(page.problems.length === 0, `${what}: the console shows ${page.problems.join(' | ')}`);
}

async function solveBuiltIn(browser) {
  const crs = path.join(work, 'builtin.crs');
  const html = path.join(work, 'builtin.html');
  run('generate', '--words', '12', '--seed', '7', '--out', crs);
  run('export', crs, '--html', html);
  run('export', crs, '--html', path.join(work, 'again.html'));
  check(fs.readFileSync(html).equals(fs.readFileSync(path.join(work, 'again.html'))),
    'the same crossword gave two different pages');
  const solution = solutionOf(crs);
  const page = await open(browser, html, { width: 1366, height: 768 });

  const words = await wordIndexes(page);
  check(words.length === 12, `12 clues expected, found ${words.length}`);
  const answers = [];
  let latinTyped = false, yoTyped = false;
  // Every word but the last, each typed from its first square.
  for (const w of words.slice(0, -1)) {
    const letters = await selectByClue(page, w, solution);
    answers.push(letters.join(''));
    if (!latinTyped) {
      for (const ch of letters) await page.keyboard.type(LATIN_KEY[ch] || ch);
      latinTyped = true;
    } else if (!yoTyped && letters.includes('Е')) {
      await page.keyboard.type(letters.join('').toLowerCase().replace(/е/g, 'ё'));
      yoTyped = true;
    } else {
      await page.keyboard.type(letters.join('').toLowerCase());
    }
  }
  check(yoTyped, 'no answer with Е to type as Ё');

  // A wrong letter in the last word is marked by «Проверить».
  const last = words[words.length - 1];
  const lastLetters = await selectByClue(page, last, solution);
  answers.push(lastLetters.join(''));
  const wrongLetter = lastLetters[0] === 'Ж' ? 'Ш' : 'Ж';
  await page.keyboard.type(wrongLetter);
  await page.click('#check');
  let all = await squares(page);
  const marked = all.filter((s) => s.classes.includes('wrong'));
  check(marked.length === 1 && marked[0].text === wrongLetter, `one wrong square marked, found ${JSON.stringify(marked)}`);
  check((await statusText(page)).includes('Неверных букв: 1'), 'the check does not report the wrong letter');
  check(!(await statusText(page)).includes('решён'), 'solved with a wrong letter');
  await page.screenshot({ path: path.join(shots, 'web-page-1366x768.png') });

  await selectByClue(page, last, solution);
  await page.keyboard.type(lastLetters.join(''));
  const solvedText = await statusText(page);
  check(/^Кроссворд решён! Время: (\d+ мин )?\d+ с\.$/.test(solvedText), `solved message: «${solvedText}»`);
  all = await squares(page);
  check(all.every((s) => s.text === solution[s.row][s.col]), 'the grid does not hold the solution');
  check(all.every((s) => !s.classes.includes('wrong')), 'a mark stayed on a corrected square');
  await page.screenshot({ path: path.join(shots, 'web-page-solved-1366x768.png') });

  // The answers stand in the file only obfuscated.
  const text = fs.readFileSync(html, 'utf8');
  for (const answer of answers) check(!text.includes(answer), `the page holds the answer ${answer} as text`);

  // A reload keeps the letters and the finish.
  await page.reload();
  all = await squares(page);
  check(all.every((s) => s.text === solution[s.row][s.col]), 'the letters were not kept over a reload');
  check((await statusText(page)).startsWith('Кроссворд решён!'), 'the finish was not kept over a reload');

  // «Начать заново» clears everything, for good.
  await page.click('#restart');
  all = await squares(page);
  check(all.every((s) => s.text === ''), '«Начать заново» left letters');
  check((await statusText(page)) === '', 'the finish stayed after «Начать заново»');
  await page.reload();
  all = await squares(page);
  check(all.every((s) => s.text === ''), 'letters came back after «Начать заново» and a reload');

  // Hints: one letter, then the whole word.
  const firstLetters = await selectByClue(page, words[0], solution);
  await page.click('#reveal-letter');
  all = await squares(page);
  const revealed = all.filter((s) => s.classes.includes('revealed'));
  check(revealed.length === 1 && revealed[0].text === firstLetters[0], '«Открыть букву» did not open the first letter');
  await page.click('#reveal-word');
  all = await squares(page);
  const inWord = all.filter((s) => s.classes.includes('in-word'));
  check(inWord.map((s) => s.text).join('') === firstLetters.join(''), '«Открыть слово» did not open the word');

  // Keys in the grid: arrows step, Backspace clears, Tab goes to the next word.
  const before = await page.$eval('#current-clue', (el) => el.textContent);
  await page.focus('#entry');
  await page.keyboard.press('Tab');
  const after = await page.$eval('#current-clue', (el) => el.textContent);
  check(before !== after, 'Tab did not move to the next word');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  check((await page.$eval('#current-clue', (el) => el.textContent)) === before, 'Shift+Tab did not come back');
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
  all = await squares(page);
  const current = all.find((s) => s.classes.includes('current'));
  check(current && current.text === '', 'Backspace did not clear the current square');
  const at = await page.$eval('.sq.current', (el) => el.dataset.square);
  await page.keyboard.press(firstLetters.length > 1 && (await isAcross(page)) ? 'ArrowLeft' : 'ArrowUp');
  check((await page.$eval('.sq.current', (el) => el.dataset.square)) !== at, 'the arrow did not step');

  // A second click on a square of two words turns to the crossing word.
  const crossing = await page.evaluate(() => {
    const d = JSON.parse(document.getElementById('crossword').textContent);
    const words = {};
    d.words.forEach((w) => w.squares.forEach((s) => { words[s] = (words[s] || 0) + 1; }));
    return Number(Object.keys(words).find((s) => words[s] === 2));
  });
  await page.click(`.sq[data-square="${crossing}"]`);
  const first = await page.$eval('#current-clue', (el) => el.textContent);
  await page.click(`.sq[data-square="${crossing}"]`);
  const second = await page.$eval('#current-clue', (el) => el.textContent);
  check(first !== second, 'a second click on a square did not turn to the crossing word');

  checkQuiet(page, html, 'built-in crossword');
  await page.close();
  return html;
}

async function isAcross(page) {
  return (await page.$eval('#current-clue', (el) => el.textContent)).includes('по горизонтали');
}

// Every control is reachable by Tab, and the focus comes back out of the grid.
async function keyboardReach(browser, html) {
  const page = await open(browser, html, { width: 1366, height: 768 });
  const reached = new Set();
  for (let i = 0; i < 120; i++) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => {
      const el = document.activeElement;
      if (el.id) return '#' + el.id;
      const item = el.closest('[data-word]');
      if (item) return 'clue ' + item.dataset.word;
      return el.tagName.toLowerCase();
    }));
  }
  for (const id of ['#check', '#reveal-letter', '#reveal-word', '#restart', '#entry', 'summary']) {
    check(reached.has(id), `Tab never reaches ${id}`);
  }
  for (const w of await wordIndexes(page)) check(reached.has('clue ' + w), `Tab never reaches clue ${w}`);
  checkQuiet(page, html, 'keyboard');
  await page.close();
}

// A phone: the grid fits the width, a tap gives the typing field the focus
// (where the on-screen keyboard types), and text typed there fills squares.
async function phone(browser, html) {
  const page = await open(browser, html,
    { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const widths = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    grid: document.getElementById('grid').getBoundingClientRect().width,
  }));
  check(widths.page <= 390, `the page is ${widths.page} px wide on a 390 px phone`);
  check(widths.grid >= 300 && widths.grid <= 390, `the grid is ${widths.grid} px wide on a 390 px phone`);
  await page.tap('.sq[data-square="0"]');
  check(await page.evaluate(() => document.activeElement.id === 'entry'), 'a tap did not give the typing field the focus');
  await page.keyboard.sendCharacter('д');
  await page.keyboard.sendCharacter('Ё');
  const typed = await page.$$eval('.sq', (els) => els.map((el) => el.querySelector('.ch').textContent).join(''));
  check(typed.startsWith('ДЕ') || typed.includes('Д') && typed.includes('Е'), `the phone's typing did not fill squares: «${typed}»`);
  await page.screenshot({ path: path.join(shots, 'web-page-390x844.png') });
  // 200 % zoom on a 1366 × 768 screen leaves 683 × 384 CSS pixels.
  await page.setViewport({ width: 683, height: 384 });
  const wide = await page.evaluate(() => document.documentElement.scrollWidth);
  check(wide <= 683, `at 200 % zoom the page is ${wide} px wide in 683`);
  checkQuiet(page, html, 'phone');
  await page.close();
}

// A themed crossword of own words solves the same way.
async function solveThemed(browser) {
  const crs = path.join(work, 'themed.crs');
  const html = path.join(work, 'themed.html');
  run('generate', '--words', '10', '--seed', '3', '--dictionary', wordList, '--themed', '--out', crs);
  run('export', crs, '--html', html);
  const solution = solutionOf(crs);
  const page = await open(browser, html, { width: 1366, height: 768 });
  for (const w of await wordIndexes(page)) {
    const letters = await selectByClue(page, w, solution);
    await page.keyboard.type(letters.join(''));
  }
  check((await statusText(page)).startsWith('Кроссворд решён!'), 'the themed crossword was not solved');
  checkQuiet(page, html, 'themed crossword');
  await page.close();
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
    userDataDir: path.join(work, 'profile'),
  });
  try {
    const html = await solveBuiltIn(browser);
    await keyboardReach(browser, html);
    await phone(browser, html);
    await solveThemed(browser);
  } finally {
    await browser.close();
  }
  if (shotsAt < 0) fs.rmSync(work, { recursive: true, force: true });
  else console.log('screenshots in ' + shots);
  if (failures) process.exit(1);
  console.log('web page: all checks passed');
})().catch((e) => {
  console.log('FAILED: ' + (e && e.stack || e));
  process.exit(1);
});
