// Solving an exported crossword in the browser. The page holds the grid and
// both clue lists as HTML; this script makes them solvable. The crossword's
// data stands in the JSON block #crossword: the squares (row·cols + column,
// in reading order, as the .sq elements), the words (number, direction and
// their squares) and the answers, XOR-ed with a seeded key stream so that they
// cannot be read off the page by accident. It is no secret: this script
// decodes them.
(function () {
  'use strict';

  var data = JSON.parse(document.getElementById('crossword').textContent);
  var gridEl = document.getElementById('grid');
  var squareEls = gridEl.querySelectorAll('.sq');
  var entry = document.getElementById('entry');
  var statusEl = document.getElementById('status');
  var currentClueEl = document.getElementById('current-clue');
  var timerEl = document.getElementById('timer');
  var clueEls = document.querySelectorAll('[data-word]');
  var boardEl = document.querySelector('.board');
  var promptEl = document.querySelector('.prompt');
  var printLettersEl = document.getElementById('print-letters');
  var count = data.squares.length;
  if (!data.words.length) return;

  // The key stream: xorshift32 from the page's seed, one 16-bit value per square.
  function decodeSolution() {
    var x = data.seed >>> 0 || 0x9e3779b9;
    var out = [];
    for (var i = 0; i < count; i++) {
      x ^= x << 13; x >>>= 0;
      x ^= x >>> 17;
      x ^= x << 5; x >>>= 0;
      var code = parseInt(data.solution.substr(4 * i, 4), 16) ^ (x & 0xffff);
      out.push(code ? normalise(String.fromCharCode(code)) : '');
    }
    return out;
  }

  // Ё is read as Е wherever a letter is compared or entered.
  function normalise(ch) {
    ch = ch.toUpperCase();
    return ch === 'Ё' ? 'Е' : ch;
  }

  // The standard Russian layout: the letter on the key that types the Latin character.
  var LATIN = 'qwertyuiop[]asdfghjkl;\'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:"ZXCVBNM<>~';
  var RUSSIAN = 'ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЕ';
  var KEY_CODES = {
    BracketLeft: '[', BracketRight: ']', Semicolon: ';', Quote: '\'', Comma: ',', Period: '.', Backquote: '`'
  };

  // The Russian letter a typed character stands for, or '' for anything else.
  function letterOf(ch) {
    if (/^[а-яёА-ЯЁ]$/.test(ch)) return normalise(ch);
    var i = LATIN.indexOf(ch);
    return i < 0 ? '' : RUSSIAN.charAt(i % RUSSIAN.length);
  }

  // A key pressed on a Latin layout counts by its place on the keyboard.
  function letterOfKey(event) {
    var byPlace = '';
    var m = /^Key([A-Z])$/.exec(event.code || '');
    if (m) byPlace = m[1].toLowerCase();
    else if (KEY_CODES[event.code]) byPlace = KEY_CODES[event.code];
    if (byPlace && !/^[а-яёА-ЯЁ]$/.test(event.key)) return letterOf(byPlace);
    return letterOf(event.key);
  }

  var solution = decodeSolution();
  var squareAt = {};
  data.squares.forEach(function (place, s) { squareAt[place] = s; });
  // wordsOf[s] = [across word or -1, down word or -1]
  var wordsOf = data.squares.map(function () { return [-1, -1]; });
  data.words.forEach(function (w, wi) {
    w.squares.forEach(function (s) { wordsOf[s][w.across ? 0 : 1] = wi; });
  });
  // Tab walks the words in the order of the clue lists.
  var wordOrder = Array.prototype.map.call(clueEls, function (el) { return Number(el.dataset.word); });

  var letters = [];
  var revealed = [];
  var wrong = [];
  var current = 0;
  var across = true;
  var elapsed = 0;
  var solved = false;
  var revealedCount = 0;
  var storageKey = 'zoreslov-crossword-' + data.id;
  var storageWorks = true;

  function resetState() {
    letters = solution.map(function () { return ''; });
    revealed = solution.map(function () { return false; });
    wrong = solution.map(function () { return false; });
    elapsed = 0;
    solved = false;
    revealedCount = 0;
  }

  function load() {
    resetState();
    var saved = null;
    try {
      saved = JSON.parse(window.localStorage.getItem(storageKey) || 'null');
    } catch (e) {
      storageWorks = false;
    }
    if (!saved || typeof saved.letters !== 'string' || saved.letters.length !== count) return;
    for (var s = 0; s < count; s++) {
      var ch = letterOf(saved.letters.charAt(s));
      letters[s] = ch;
      revealed[s] = ch !== '' && typeof saved.revealed === 'string' && saved.revealed.charAt(s) === '1';
    }
    elapsed = Math.max(0, Math.floor(Number(saved.elapsed) || 0));
    revealedCount = Math.max(0, Math.floor(Number(saved.revealedCount) || 0));
    solved = isSolved();
  }

  function save() {
    if (!storageWorks) return;
    try {
      window.localStorage.setItem(storageKey, JSON.stringify({
        letters: letters.map(function (ch) { return ch || ' '; }).join(''),
        revealed: revealed.map(function (r) { return r ? '1' : '0'; }).join(''),
        elapsed: elapsed,
        revealedCount: revealedCount
      }));
    } catch (e) {
      storageWorks = false;
      say('Браузер не даёт сохранить буквы: после перезагрузки страницы их не будет.');
    }
  }

  function say(text) {
    statusEl.textContent = text;
    statusEl.classList.toggle('solved', solved && text.indexOf('Кроссворд решён!') === 0);
  }

  function isSolved() {
    for (var s = 0; s < count; s++) {
      if (solution[s] && letters[s] !== solution[s]) return false;
      if (!letters[s]) return false;
    }
    return true;
  }

  function plural(n, one, few, many) {
    var lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    if (last === 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
  }

  function timeText(seconds) {
    var m = Math.floor(seconds / 60), s = seconds % 60;
    return m + ':' + (s < 10 ? '0' : '') + s;
  }

  // No-break spaces: a time never breaks between a number and its unit.
  var NBSP = '\u00a0';

  function durationText(seconds) {
    var h = Math.floor(seconds / 3600), m = Math.floor(seconds / 60) % 60, s = seconds % 60;
    var parts = [];
    if (h) parts.push(h + NBSP + 'ч');
    if (h || m) parts.push(m + NBSP + 'мин');
    parts.push(s + NBSP + 'с');
    return parts.join(NBSP);
  }

  function solvedText() {
    var text = 'Кроссворд решён! Время: ' + durationText(elapsed) + '.';
    if (revealedCount) {
      text += ' Открыто ' + plural(revealedCount, 'буква', 'буквы', 'букв') + ':' + NBSP + revealedCount + '.';
    }
    return text;
  }

  // The word being solved. Two words of one direction can share a square (the
  // last letter of one, the first of the next), so the square alone does not
  // say which; the word chosen, or being typed, is kept while the square is
  // one of its own.
  var chosen = -1;

  function holdsCurrent(wi) {
    return wi >= 0 && data.words[wi].across === across && data.words[wi].squares.indexOf(current) >= 0;
  }

  function currentWord() {
    if (holdsCurrent(chosen)) return chosen;
    var pair = wordsOf[current];
    return pair[across ? 0 : 1] >= 0 ? pair[across ? 0 : 1] : pair[across ? 1 : 0];
  }

  // How the letters typed since the caret was put somewhere are read. A word
  // chosen as a whole (by its clue, by Tab, at opening) starts at its first
  // square with the reading open: a person types either the whole answer,
  // over the letters the crossings gave, or only the missing letters. The
  // first square met that already holds a letter tells which: the same letter
  // there means the whole answer (it just moves on), another letter the
  // missing ones (it and the rest go into the empty squares in order). A
  // square pointed at (clicked, reached by an arrow) takes the next letter
  // itself, over the one there, and the letters go on square by square.
  var OPEN = 'open', WHOLE = 'whole', MISSING = 'missing';
  var run = OPEN;
  var pastEnd = false;  // the word's last square is written: more letters go nowhere
  // What each letter of the current run did, for Backspace to take back.
  var typed = [];

  function pointAt(reading) {
    run = reading;
    pastEnd = false;
    typed = [];
  }

  function render() {
    var wi = currentWord();
    var inWord = {};
    if (wi >= 0) data.words[wi].squares.forEach(function (s) { inWord[s] = true; });
    for (var s = 0; s < count; s++) {
      var el = squareEls[s];
      el.querySelector('.ch').textContent = letters[s];
      el.classList.toggle('in-word', !!inWord[s]);
      el.classList.toggle('current', s === current);
      el.classList.toggle('wrong', wrong[s]);
      el.classList.toggle('revealed', revealed[s]);
    }
    clueEls.forEach(function (el) {
      var on = Number(el.dataset.word) === wi;
      el.classList.toggle('selected', on);
      if (on) {
        el.setAttribute('aria-current', 'true');
      } else {
        el.removeAttribute('aria-current');
      }
    });
    if (wi >= 0) {
      var item = document.querySelector('[data-word="' + wi + '"]');
      currentClueEl.textContent = data.words[wi].number + ' ' +
        (data.words[wi].across ? 'по горизонтали' : 'по вертикали') + ': ' +
        item.querySelector('.clue-text').textContent + ' ' +
        item.querySelector('.clue-len').textContent.replace(' ', NBSP);
    }
    entry.style.left = squareEls[current].offsetLeft + 'px';
    entry.style.top = squareEls[current].offsetTop + 'px';
    timerEl.textContent = timeText(elapsed);
  }

  function scrollClueIntoView() {
    var el = document.querySelector('.clue-list .selected');
    var list = el && el.closest('.clue-lists');
    // Only the list's own scroll, where it has one: the page stays where the person is.
    if (!list || list.scrollHeight <= list.clientHeight) return;
    var item = el.getBoundingClientRect(), box = list.getBoundingClientRect();
    if (item.top < box.top || item.bottom > box.bottom) list.scrollTop += item.top - box.top - box.height / 3;
  }

  // Brings the current word into view, or at least its current square: sideways
  // in the grid's frame, and down or up the page under the current clue, which
  // stays at the top of a narrow window. On a wide window all is in view already.
  var settled = false;  // nothing is scrolled while the page opens

  function keepInView() {
    var sq = squareEls[current].getBoundingClientRect();
    var box = { left: sq.left, right: sq.right, top: sq.top, bottom: sq.bottom };
    var wi = currentWord();
    if (wi >= 0) {
      data.words[wi].squares.forEach(function (s) {
        var r = squareEls[s].getBoundingClientRect();
        box.left = Math.min(box.left, r.left);
        box.right = Math.max(box.right, r.right);
        box.top = Math.min(box.top, r.top);
        box.bottom = Math.max(box.bottom, r.bottom);
      });
    }
    var frame = boardEl.getBoundingClientRect();
    if (boardEl.scrollWidth > boardEl.clientWidth) {
      var along = box.right - box.left <= frame.width - 16 ? box : sq;
      if (along.left < frame.left + 8 || along.right > frame.right - 8) {
        boardEl.scrollLeft += (along.left + along.right) / 2 - (frame.left + frame.right) / 2;
      }
    }
    if (!settled) return;  // the page itself stays at its top while it opens
    var view = window.visualViewport;
    var top = view ? view.offsetTop : 0;
    var bottom = top + (view ? view.height : window.innerHeight);
    if (window.getComputedStyle(promptEl).position === 'sticky') {
      top = Math.max(top, promptEl.getBoundingClientRect().bottom);
    }
    // Out of view, the word comes to the middle of what is visible, with
    // the grid around it.
    var upright = box.bottom - box.top <= bottom - top - 16 ? box : sq;
    if (upright.top < top + 8 || upright.bottom > bottom - 8) {
      window.scrollBy(0, (upright.top + upright.bottom) / 2 - (top + bottom) / 2);
    }
  }

  function select(square, direction) {
    current = square;
    if (direction !== undefined) across = direction;
    if (wordsOf[current][across ? 0 : 1] < 0) across = !across;
    if (!holdsCurrent(chosen)) chosen = -1;
    pointAt(WHOLE);
    render();
    scrollClueIntoView();
    keepInView();
  }

  // A word chosen as a whole: the caret at its first square, the reading open.
  function selectWord(wi) {
    chosen = wi;
    var w = data.words[wi];
    select(w.squares[0], w.across);
    pointAt(OPEN);
  }

  function changed() {
    var wasSolved = solved;
    solved = isSolved();
    save();
    render();
    keepInView();
    if (solved && !wasSolved) say(solvedText());
    else if (!solved && wasSolved) say('');
  }

  function setLetter(s, ch) {
    letters[s] = ch;
    wrong[s] = false;
    revealed[s] = false;
  }

  // One typed letter at the caret, read by the run (above). A letter marked
  // wrong by «Проверить» counts as missing: it is there to be typed over.
  function put(ch) {
    if (solved || pastEnd) return;
    chosen = currentWord();
    var w = data.words[chosen].squares;
    var open = function (s) { return !letters[s] || wrong[s]; };
    var emptyFrom = function (from) {
      for (var j = from; j < w.length; j++) {
        if (open(w[j])) return j;
      }
      return -1;
    };
    var step = { from: current, run: run, square: -1, wrote: false };
    var at = w.indexOf(current);
    var there = open(current) ? '' : letters[current];
    if (there && run === OPEN) {
      // With no empty square left there is nothing missing: the word is typed over.
      run = there === ch || emptyFrom(at) < 0 ? WHOLE : MISSING;
    }
    if (there && run === MISSING && emptyFrom(at) >= 0) at = emptyFrom(at);
    step.square = w[at];
    step.wrote = letters[w[at]] !== ch || wrong[w[at]];
    setLetter(w[at], ch);
    typed.push(step);
    var next = at + 1;
    if (run === MISSING) {
      next = emptyFrom(next);
      if (next < 0) next = w.length;
    }
    if (next < w.length) current = w[next];
    else {
      current = w[at];
      pastEnd = true;
    }
    changed();
  }

  // Backspace takes back the last letter typed: the caret returns to where it
  // was, and the square is emptied unless the letter only moved over one that
  // stood there. With nothing typed, it empties the current square, or the
  // one before it when that is empty.
  function erase(backwards) {
    if (solved) return;
    if (backwards && typed.length) {
      var step = typed.pop();
      if (step.wrote) setLetter(step.square, '');
      current = step.from;
      run = step.run;
      pastEnd = false;
      changed();
      return;
    }
    if (backwards && !letters[current]) {
      chosen = currentWord();
      var w = data.words[chosen];
      var i = w.squares.indexOf(current);
      if (i > 0) current = w.squares[i - 1];
    }
    setLetter(current, '');
    pointAt(WHOLE);
    changed();
  }

  // Arrows: along the word's direction they step to the next square; across
  // it they first turn to the crossing word when there is one.
  function move(dRow, dCol) {
    var horizontal = dCol !== 0;
    if (horizontal !== across && wordsOf[current][horizontal ? 0 : 1] >= 0) {
      select(current, horizontal);
      return;
    }
    var place = data.squares[current];
    var row = Math.floor(place / data.cols) + dRow, col = place % data.cols + dCol;
    while (row >= 0 && row < data.rows && col >= 0 && col < data.cols) {
      var s = squareAt[row * data.cols + col];
      if (s !== undefined) { select(s, horizontal); return; }
      row += dRow;
      col += dCol;
    }
  }

  // Tab and Shift+Tab: the next or previous word in the order of the lists,
  // across first; past the last one the focus leaves the grid as usual, so
  // every control stays reachable.
  function nextWord(step) {
    var at = wordOrder.indexOf(currentWord());
    var to = at + step;
    if (to < 0 || to >= wordOrder.length) return false;
    selectWord(wordOrder[to]);
    return true;
  }

  function onKeyDown(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
    var handled = true;
    switch (event.key) {
      case 'ArrowLeft': move(0, -1); break;
      case 'ArrowRight': move(0, 1); break;
      case 'ArrowUp': move(-1, 0); break;
      case 'ArrowDown': move(1, 0); break;
      case 'Backspace': erase(true); break;
      case 'Delete': erase(false); break;
      case 'Enter': select(current, !across); break;
      case 'Home': selectWord(currentWord()); break;
      case 'End': select(data.words[currentWord()].squares.slice(-1)[0]); break;
      case 'Tab': handled = nextWord(event.shiftKey ? -1 : 1); break;
      case 'Escape': document.getElementById('check').focus(); break;
      default:
        if (event.key.length !== 1) return;  // composition and other keys: the input event
        var ch = letterOfKey(event);
        if (ch) put(ch);
    }
    if (handled) event.preventDefault();
  }

  // Typing that comes without a usable key (phone keyboards, input methods,
  // pasted text) lands in the entry field: its letters are taken in order.
  // A keyboard that composes a word shows it in the squares as it grows:
  // each change goes back to the state before the word and lays the word
  // out afresh; the end of the composition keeps it.
  var beforeComposing = null;

  function snapshot() {
    return {
      letters: letters.slice(), wrong: wrong.slice(), revealed: revealed.slice(), current: current,
      chosen: chosen, across: across, run: run, pastEnd: pastEnd, typed: typed.slice(), solved: solved
    };
  }

  function restore(state) {
    letters = state.letters.slice();
    wrong = state.wrong.slice();
    revealed = state.revealed.slice();
    current = state.current;
    chosen = state.chosen;
    across = state.across;
    run = state.run;
    pastEnd = state.pastEnd;
    typed = state.typed.slice();
    solved = state.solved;
  }

  function putText(text) {
    for (var i = 0; i < text.length; i++) {
      var ch = letterOf(text.charAt(i));
      if (ch) put(ch);
    }
  }

  function onInput(event) {
    if (beforeComposing) {
      restore(beforeComposing);
      putText(entry.value);
      changed();
      return;
    }
    if (event.isComposing) return;
    takeTyped(event.inputType);
  }

  function takeTyped(inputType) {
    var text = entry.value;
    entry.value = '';
    if (inputType === 'deleteContentBackward' && !text) {
      erase(true);
      return;
    }
    putText(text);
  }

  function focusEntry() {
    entry.focus({ preventScroll: true });
  }

  gridEl.addEventListener('click', function (event) {
    var el = event.target.closest('.sq');
    if (!el) return;
    var s = Number(el.dataset.square);
    if (s === current && entry === document.activeElement) select(s, !across);
    else select(s);
    focusEntry();
  });
  // A tap keeps the focus in the entry field, so a phone's keyboard stays open.
  gridEl.addEventListener('mousedown', function (event) { event.preventDefault(); });

  clueEls.forEach(function (el) {
    el.querySelector('button').addEventListener('click', function () {
      selectWord(Number(el.dataset.word));
      focusEntry();
    });
  });

  entry.addEventListener('keydown', onKeyDown);
  entry.addEventListener('input', onInput);
  entry.addEventListener('compositionstart', function () { beforeComposing = snapshot(); });
  entry.addEventListener('compositionend', function () {
    if (beforeComposing) restore(beforeComposing);
    beforeComposing = null;
    takeTyped('');
    changed();
  });
  entry.addEventListener('focus', function () { gridEl.classList.add('focused'); });
  entry.addEventListener('blur', function () { gridEl.classList.remove('focused'); });

  document.getElementById('check').addEventListener('click', function () {
    var wrongCount = 0, empty = 0;
    for (var s = 0; s < count; s++) {
      wrong[s] = !!letters[s] && !!solution[s] && letters[s] !== solution[s];
      if (wrong[s]) wrongCount++;
      if (!letters[s]) empty++;
    }
    render();
    if (solved) say(solvedText());
    else if (wrongCount) say('Неверных букв: ' + wrongCount + '. Они отмечены красным и зачёркнуты.');
    else if (empty) say('Ошибок нет. Осталось заполнить ' + empty + ' ' + plural(empty, 'клетку', 'клетки', 'клеток') + '.');
  });

  function reveal(squares) {
    var opened = 0;
    squares.forEach(function (s) {
      if (solution[s] && letters[s] !== solution[s]) {
        letters[s] = solution[s];
        revealed[s] = true;
        wrong[s] = false;
        opened++;
      }
    });
    revealedCount += opened;
    return opened;
  }

  document.getElementById('reveal-letter').addEventListener('click', function () {
    var w = data.words[currentWord()];
    var target = letters[current] !== solution[current] ? current : -1;
    for (var i = 0; target < 0 && i < w.squares.length; i++) {
      if (letters[w.squares[i]] !== solution[w.squares[i]]) target = w.squares[i];
    }
    if (target < 0) {
      say('В этом слове все буквы верны.');
      return;
    }
    reveal([target]);
    current = target;
    pointAt(WHOLE);
    changed();
  });

  document.getElementById('reveal-word').addEventListener('click', function () {
    if (!reveal(data.words[currentWord()].squares)) say('Это слово уже разгадано верно.');
    changed();
  });

  document.getElementById('restart').addEventListener('click', function () {
    if (!window.confirm('Стереть все буквы и начать кроссворд заново?')) return;
    resetState();
    try { window.localStorage.removeItem(storageKey); } catch (e) { /* nothing kept: nothing to remove */ }
    say('');
    selectWord(wordOrder[0]);
    save();
    focusEntry();
  });

  // Printing: the empty grid to solve on paper, or with the letters when the
  // box is ticked; the browser's own print command follows the box too.
  printLettersEl.addEventListener('change', function () {
    document.body.classList.toggle('print-letters', printLettersEl.checked);
  });
  document.getElementById('print').addEventListener('click', function () { window.print(); });

  // Browsers whose keyboard covers the page instead of shrinking it move only
  // the visible part over the page; the current clue follows that part's top.
  if (window.visualViewport) {
    var followView = function () {
      promptEl.style.top = Math.max(0, Math.round(window.visualViewport.offsetTop)) + 'px';
    };
    window.visualViewport.addEventListener('resize', followView);
    window.visualViewport.addEventListener('scroll', followView);
  }

  // The time counts while the page is in view and the crossword unsolved.
  window.setInterval(function () {
    if (solved || document.hidden) return;
    elapsed++;
    timerEl.textContent = timeText(elapsed);
    if (elapsed % 5 === 0) save();
  }, 1000);
  window.addEventListener('pagehide', save);

  load();
  document.body.classList.add('scripted');
  document.body.classList.toggle('print-letters', printLettersEl.checked);
  // The first word of the lists, and the focus in the grid: typing works at once.
  selectWord(wordOrder[0]);
  focusEntry();
  settled = true;
  if (solved) say(solvedText());
  else if (!storageWorks) say('Браузер не даёт сохранять буквы: после перезагрузки страницы их не будет.');
})();
