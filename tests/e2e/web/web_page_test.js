// The exported web page in a real browser: Debian's chromium, headless, driven
// by puppeteer-core. A crossword of the built-in dictionary and a themed one
// of own words are exported and solved by typing every answer as a person
// would (Russian letters, Ё for Е, a word on the Latin layout); the page must
// say «Кроссворд решён!», keep the letters over a reload, mark a wrong letter,
// reveal letters and words, start afresh, reach every control by keyboard,
// fit a phone's width and take typing there, fetch nothing and log no error.
// On a 20-word crossword 20 columns wide: a table of ways to type into a word
// that holds letters already (by keys and as a phone types), composed input,
// everything inside a laptop's window at 1366 × 768 and 1366 × 657 with every
// message, finger-sized squares on a phone with the current clue in view, and
// a print to PDF of one page, with and without the letters.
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

// `fresh`: the page starts empty at every load, whatever an earlier page kept.
async function open(browser, file, viewport, fresh = false) {
  const page = await browser.newPage();
  if (fresh) await page.evaluateOnNewDocument(() => { try { window.localStorage.clear(); } catch (e) { /* about:blank */ } });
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
  // A seed whose answers hold Е in more than two words, one of which is typed as Ё.
  run('generate', '--words', '12', '--seed', '8', '--out', crs);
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
  // No-break spaces: the time never breaks as «3 / с.».
  check(/^Кроссворд решён! Время: (\d+\u00a0мин\u00a0)?\d+\u00a0с\.$/.test(solvedText), `solved message: «${solvedText}»`);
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
    frame: document.querySelector('.board').getBoundingClientRect().width,
    square: document.querySelector('.sq').getBoundingClientRect().width,
  }));
  check(widths.page <= 390, `the page is ${widths.page} px wide on a 390 px phone`);
  check(widths.frame >= 360 && widths.frame <= 390, `the grid's frame is ${widths.frame} px wide on a 390 px phone`);
  check(widths.square >= 28, `squares of ${widths.square} px on a phone`);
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

// The page's own account of the words: each word's squares as [row, col].
async function wordsOf(page) {
  return page.evaluate(() => {
    const d = JSON.parse(document.getElementById('crossword').textContent);
    return d.words.map((w) => ({
      number: w.number,
      across: w.across,
      squares: w.squares,
      places: w.squares.map((s) => [Math.floor(d.squares[s] / d.cols), d.squares[s] % d.cols]),
    }));
  });
}

async function lettersOf(page, squareIndexes) {
  return page.$$eval('.sq', (els, wanted) => wanted.map((s) => els[s].querySelector('.ch').textContent), squareIndexes);
}

// A letter of the alphabet other than `ch`, for a typo.
function otherThan(ch) {
  return ch === 'Щ' ? 'Ж' : 'Щ';
}

// How a person types an answer into a word that may hold letters already. Each
// case puts letters into some of the word's squares first (by clicking the
// square and typing: a square pointed at takes the letter), then does its
// steps; the word must read the answer, and no square outside it may change.
const TYPING_CASES = [
  {
    name: 'the whole word over a first square given by a crossing',
    given: (a) => ({ 0: a[0] }),
    steps: (a) => [['choose'], ['type', a]],
  },
  {
    name: 'the whole word with two middle squares filled',
    given: (a) => ({ 2: a[2], 3: a[3] }),
    steps: (a) => [['choose'], ['type', a]],
  },
  {
    name: 'only the missing letters after a filled first square',
    given: (a) => ({ 0: a[0] }),
    steps: (a) => [['choose'], ['type', a.slice(1)]],
  },
  {
    name: 'only the missing letters around two filled middle squares',
    given: (a) => ({ 2: a[2], 3: a[3] }),
    steps: (a) => [['choose'], ['type', a.slice(0, 2) + a.slice(4)]],
  },
  {
    name: 'Backspace takes back a typo, the word goes on',
    given: () => ({}),
    steps: (a) => [['choose'], ['type', a.slice(0, 2) + otherThan(a[2])], ['key', 'Backspace'], ['type', a.slice(2)]],
  },
  {
    name: 'Backspace after a letter that stood there keeps it',
    given: (a) => ({ 1: a[1] }),
    steps: (a) => [['choose'], ['type', a.slice(0, 2) + otherThan(a[2])], ['key', 'Backspace'],
      ['key', 'Backspace'], ['type', a.slice(1)]],
  },
  {
    name: 'a wrong letter overtyped by clicking its square',
    given: (a) => Object.fromEntries(Array.from(a).map((ch, i) => [i, i === 2 ? otherThan(ch) : ch])),
    steps: (a) => [['click', 2], ['type', a[2]]],
  },
  {
    name: 'a full word with a wrong letter typed over whole',
    given: (a) => Object.fromEntries(Array.from(a).map((ch, i) => [i, i === 3 ? otherThan(ch) : ch])),
    steps: (a) => [['choose'], ['type', a]],
  },
  {
    name: 'the whole word over a wrong letter that «Проверить» marked',
    given: (a) => ({ 1: otherThan(a[1]) }),
    steps: (a) => [['check'], ['choose'], ['type', a]],
  },
];

// Run with a computer's keys (key events) and as a phone's keyboard types
// (text into the typing field, taps instead of clicks).
async function typingCases(browser, html, solution, phone) {
  const page = await open(browser, html, phone
    ? { width: 390, height: 844, isMobile: true, hasTouch: true } : { width: 1366, height: 768 }, true);
  const how = phone ? 'on a phone' : 'by keys';
  const words = await wordsOf(page);
  // The longest word: long enough for every case, crossed by others.
  const w = words.reduce((best, x, i) => (x.squares.length > words[best].squares.length ? i : best), 0);
  const word = words[w];
  const answer = word.places.map(([r, c]) => solution[r][c]).join('');
  check(answer.length >= 6, `the longest word is ${answer}`);
  const typeIn = async (text) => {
    if (!phone) return page.keyboard.type(text.toLowerCase());
    for (const ch of text.toLowerCase()) await page.keyboard.sendCharacter(ch);
  };
  const press = async (selector) => (phone ? page.tap(selector) : page.click(selector));
  for (const c of TYPING_CASES) {
    await page.reload();
    for (const [i, ch] of Object.entries(c.given(answer))) {
      await press(`.sq[data-square="${word.squares[i]}"]`);
      await typeIn(ch);
    }
    const before = await lettersOf(page, Array.from({ length: (await squares(page)).length }, (_, i) => i));
    for (const [what, arg] of c.steps(answer)) {
      if (what === 'choose') await press(`[data-word="${w}"] button`);
      else if (what === 'click') await press(`.sq[data-square="${word.squares[arg]}"]`);
      else if (what === 'check') await press('#check');
      else if (what === 'key') await page.keyboard.press(arg);
      else await typeIn(arg);
    }
    const after = await lettersOf(page, before.map((_, i) => i));
    const got = word.squares.map((s) => after[s]).join('');
    check(got === answer, `typing ${how}, ${c.name}: the word reads «${got}», not «${answer}»`);
    const elsewhere = after.filter((ch, s) => !word.squares.includes(s) && ch !== before[s]);
    check(elsewhere.length === 0, `typing ${how}, ${c.name}: ${elsewhere.length} squares of other words changed`);
  }
  checkQuiet(page, html, 'typing cases ' + how);
  await page.close();
}

// A keyboard that composes a word (a phone's, an input method) shows it in the
// squares while composing, and its commit leaves it there once.
async function composedInput(browser, html, solution) {
  const page = await open(browser, html, { width: 390, height: 844, isMobile: true, hasTouch: true }, true);
  const words = await wordsOf(page);
  const w = (await wordIndexes(page))[0];
  const answer = words[w].places.map(([r, c]) => solution[r][c]).join('').toLowerCase();
  const client = await page.target().createCDPSession();
  const shown = async () => (await lettersOf(page, words[w].squares)).join('');
  for (const n of [1, 2, 3]) {
    await client.send('Input.imeSetComposition', { text: answer.slice(0, n), selectionStart: n, selectionEnd: n });
    const now = await shown();
    check(now === answer.slice(0, n).toUpperCase(), `composing «${answer.slice(0, n)}» shows «${now}»`);
  }
  // A composition taken back to two letters shows two.
  await client.send('Input.imeSetComposition', { text: answer.slice(0, 2), selectionStart: 2, selectionEnd: 2 });
  check((await shown()) === answer.slice(0, 2).toUpperCase(), `a shortened composition shows «${await shown()}»`);
  await client.send('Input.insertText', { text: answer.slice(0, 3) });
  check((await shown()) === answer.slice(0, 3).toUpperCase(), `the committed composition shows «${await shown()}»`);
  await page.keyboard.sendCharacter(answer.slice(3));
  check((await shown()) === answer.toUpperCase(), `after the commit the word reads «${await shown()}»`);
  checkQuiet(page, html, 'composed input');
  await page.close();
}

function rectInside(rect, width, height) {
  return rect.top >= 0 && rect.left >= 0 && rect.bottom <= height + 0.5 && rect.right <= width + 0.5;
}

// On a laptop everything of the page is in the window, with every message the
// status line gives; the lists stand beside the grid; the focus is in the grid
// at open, so typing works at once.
async function laptop(browser, html, solution, size) {
  const page = await open(browser, html, size, true);
  const what = `${size.width} × ${size.height}`;
  const words = await wordsOf(page);
  const order = await wordIndexes(page);
  check(await page.evaluate(() => document.activeElement.id === 'entry'), `${what}: the focus is not in the grid at open`);
  const first = words[order[0]];
  const firstLetter = solution[first.places[0][0]][first.places[0][1]];
  await page.keyboard.type(firstLetter.toLowerCase());
  check((await lettersOf(page, [first.squares[0]]))[0] === firstLetter, `${what}: typing right after opening did nothing`);

  const layout = () => page.evaluate(() => {
    const box = (sel) => {
      const r = document.querySelector(sel).getBoundingClientRect();
      return { top: r.top, left: r.left, bottom: r.bottom, right: r.right, width: r.width, height: r.height };
    };
    return {
      grid: box('#grid'), clue: box('#current-clue'), controls: box('.controls'), status: box('#status'),
      lists: box('.clue-lists'), printing: box('.printing'), help: box('.help'),
      status_text: document.getElementById('status').textContent,
      scroll: document.documentElement.scrollHeight, wide: document.documentElement.scrollWidth,
      square: document.querySelector('.sq').getBoundingClientRect().width,
    };
  });
  const fits = async (when) => {
    const l = await layout();
    for (const part of ['grid', 'clue', 'controls', 'status', 'printing', 'help']) {
      check(rectInside(l[part], size.width, size.height), `${what}, ${when}: ${part} is out of the window: ${JSON.stringify(l[part])}`);
    }
    check(l.scroll <= size.height && l.wide <= size.width, `${what}, ${when}: the page scrolls (${l.wide} × ${l.scroll})`);
    return l;
  };
  const l = await fits('at open');
  check(l.lists.left >= l.grid.right, `${what}: the clue lists are not beside the grid`);
  check(l.square >= 24, `${what}: squares of ${l.square} px`);
  await numbersApart(page, what);

  // Every message of the status line, each seen inside the window.
  const messages = [];
  const saw = async (when) => {
    const m = await fits(when);
    messages.push(m.status_text);
    check(m.status_text !== '' && m.status.height > 0, `${what}, ${when}: no message`);
  };
  const typeWord = async (wi, text) => {
    await page.click(`[data-word="${wi}"] button`);
    await page.keyboard.type(text.toLowerCase());
  };
  const answerOf = (wi) => words[wi].places.map(([r, c]) => solution[r][c]).join('');
  for (const wi of order.slice(1, 8)) await typeWord(wi, answerOf(wi));
  await typeWord(order[0], otherThan(answerOf(order[0])[0]));
  await page.click('#check');
  await saw('a wrong letter checked');
  if (size.height === 768) await page.screenshot({ path: path.join(shots, 'web-page-20-1366x768.png') });
  await typeWord(order[0], answerOf(order[0]));
  await page.click('#check');
  await saw('no mistakes checked');
  await page.click(`[data-word="${order[0]}"] button`);
  await page.click('#reveal-letter');
  await saw('a letter asked for in a right word');
  await page.click('#reveal-word');
  await saw('a word asked for that is right');
  for (const wi of order.slice(8)) await typeWord(wi, answerOf(wi));
  await saw('solved');
  check(messages[messages.length - 1].startsWith('Кроссворд решён!'), `${what}: not solved: «${messages.join(' | ')}»`);
  check(new Set(messages).size === messages.length, `${what}: a message repeats: ${messages.join(' | ')}`);
  checkQuiet(page, html, what);
  await page.close();
}

// Two numbers in one square stand apart, at every size of square.
async function numbersApart(page, what) {
  const gaps = await page.$$eval('.sq', (els) => els.filter((el) => el.querySelectorAll('.num').length === 2).map((el) => {
    const [a, b] = Array.from(el.querySelectorAll('.num')).map((n) => n.getBoundingClientRect());
    return b.left - a.right;
  }));
  check(gaps.every((g) => g >= 2), `${what}: two numbers in a square ${Math.min(...gaps)} px apart`);
  return gaps.length;
}

// A phone: squares of a 20-column crossword keep a finger's size and the grid
// scrolls sideways in its frame, not the page; the current clue stays in view
// while typing; a tapped clue brings its word into view.
async function phoneWide(browser, html, solution) {
  const page = await open(browser, html,
    { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 }, true);
  const m = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    square: Math.min(...Array.from(document.querySelectorAll('.sq')).map((el) => el.getBoundingClientRect().width)),
    frame: document.querySelector('.board').clientWidth,
    grid: document.getElementById('grid').scrollWidth,
  }));
  check(m.page <= 390, `20 columns: the page is ${m.page} px wide on a 390 px phone`);
  check(m.square >= 28, `20 columns: squares of ${m.square} px on a phone`);
  check(m.grid > m.frame, `20 columns: the grid (${m.grid} px) does not scroll in its frame (${m.frame} px)`);
  check((await numbersApart(page, 'phone')) > 0, 'no square with two numbers to measure');
  await page.screenshot({ path: path.join(shots, 'web-page-20-390x844.png') });

  const words = await wordsOf(page);
  const order = await wordIndexes(page);
  const inView = () => page.evaluate(() => {
    const inside = (r) => r.top >= 0 && r.bottom <= window.innerHeight && r.left >= 0 && r.right <= window.innerWidth;
    const frame = document.querySelector('.board').getBoundingClientRect();
    const sq = document.querySelector('.sq.current').getBoundingClientRect();
    const clue = document.getElementById('current-clue').getBoundingClientRect();
    return {
      clue: inside(clue),
      square: inside(sq) && sq.left >= frame.left - 0.5 && sq.right <= frame.right + 0.5 && sq.top >= clue.bottom - 0.5,
    };
  });
  // The last clue of the lists, tapped far down the page; then its word typed.
  const last = order[order.length - 1];
  await page.$eval(`[data-word="${last}"] button`, (el) => el.scrollIntoView());
  await page.tap(`[data-word="${last}"] button`);
  let v = await inView();
  check(v.square, 'phone: after tapping a clue its word is not in view');
  for (const [r, c] of words[last].places) {
    await page.keyboard.sendCharacter(solution[r][c].toLowerCase());
    v = await inView();
    check(v.clue && v.square, `phone: typing ${solution[r][c]}, the current clue or square went out of view`);
  }
  await page.screenshot({ path: path.join(shots, 'web-page-20-390x844-typing.png') });
  // A word whose squares lie right of the frame's first view, typed after a tap on its clue.
  const right = order.find((wi) => words[wi].places.some(([, c]) => c >= 15));
  if (right !== undefined) {
    await page.$eval('.board', (el) => { el.scrollLeft = 0; });
    await page.tap(`[data-word="${right}"] button`);
    for (const [r, c] of words[right].places) {
      await page.keyboard.sendCharacter(solution[r][c].toLowerCase());
      v = await inView();
      check(v.clue && v.square, `phone: typing at column ${c}, the current clue or square went out of view`);
    }
  }
  checkQuiet(page, html, 'phone, 20 columns');
  await page.close();
}

function pdfText(buffer, name) {
  const file = path.join(work, name);
  fs.writeFileSync(file, buffer);
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}

function pdfPages(buffer) {
  const file = path.join(work, 'pages.pdf');
  fs.writeFileSync(file, buffer);
  return Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
}

// Printing: one A4 page with the grid and both lists, nothing of the screen's
// controls, no letters; with the box ticked, the letters too, those marked
// wrong among them.
async function printing(browser, html, solution) {
  const page = await open(browser, html, { width: 1366, height: 768 }, true);
  const order = await wordIndexes(page);
  const words = await wordsOf(page);
  const fresh = await page.pdf({ format: 'A4' });
  // Letters typed, one of them wrong and marked.
  for (const wi of order.slice(0, 4)) {
    await page.click(`[data-word="${wi}"] button`);
    await page.keyboard.type(words[wi].places.map(([r, c]) => solution[r][c]).join('').toLowerCase());
  }
  const wrongAt = words[order[5]].squares[0];
  await page.click(`.sq[data-square="${wrongAt}"]`);
  await page.keyboard.type('ъ');
  await page.click('#check');
  const clean = await page.pdf({ format: 'A4' });
  const cleanText = pdfText(clean, 'clean.pdf');
  check(pdfPages(clean) === 1, `the print of 20 words takes ${pdfPages(clean)} pages`);
  for (const heading of ['По горизонтали', 'По вертикали']) check(cleanText.includes(heading), `the print has no «${heading}»`);
  const clues = await page.$$eval('.clue-text', (els) => els.map((el) => el.textContent));
  const flat = cleanText.replace(/\s+/g, ' ');
  const missing = clues.filter((c) => !flat.includes(c.split(' ').slice(0, 3).join(' ')));
  check(missing.length === 0, `the print lacks the clues ${missing.join(' | ')}`);
  for (const gone of ['Время', 'Проверить', 'Распечатать', 'Как разгадывать', 'Неверных']) {
    check(!cleanText.includes(gone), `the print shows «${gone}»`);
  }
  check(cleanText === pdfText(fresh, 'fresh.pdf'), 'the clean print differs from the print of the page before typing');

  await page.click('#print-letters');
  const full = await page.pdf({ format: 'A4' });
  const fullText = pdfText(full, 'letters.pdf');
  check(pdfPages(full) === 1, `the print with letters takes ${pdfPages(full)} pages`);
  const count = (text, ch) => text.split(ch).length - 1;
  check(count(fullText, 'Ъ') === count(cleanText, 'Ъ') + 1, 'the letter marked wrong is not in the print with letters');
  check(fullText.length > cleanText.length, 'the print with letters shows no letters');
  fs.writeFileSync(path.join(shots, 'web-page-print.pdf'), clean);
  fs.writeFileSync(path.join(shots, 'web-page-print-letters.pdf'), full);
  checkQuiet(page, html, 'printing');
  await page.close();
}

// A crossword of 20 words whose grid is 20 columns wide and at least 18 rows
// tall: the widest a phone meets, the tallest a laptop's window does; with a
// square that starts two words of different numbers.
function wideCrossword() {
  const crs = path.join(work, 'wide.crs');
  const html = path.join(work, 'wide.html');
  for (let seed = 1; seed < 60; seed++) {
    run('generate', '--words', '20', '--seed', String(seed), '--out', crs, '--force');
    const solution = solutionOf(crs);
    if (solution[0].length === 20 && solution.length >= 18) {
      run('export', crs, '--html', html);
      if (fs.readFileSync(html, 'utf8').includes('class="num num2"')) return { html, solution };
    }
  }
  throw new Error('no seed below 60 gives a grid of 20 columns and 18 rows with a square of two numbers');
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
    const wide = wideCrossword();
    for (const phone of [false, true]) await typingCases(browser, wide.html, wide.solution, phone);
    await composedInput(browser, wide.html, wide.solution);
    for (const height of [768, 657]) await laptop(browser, wide.html, wide.solution, { width: 1366, height });
    await phoneWide(browser, wide.html, wide.solution);
    await printing(browser, wide.html, wide.solution);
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
