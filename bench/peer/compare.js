// Places the benchmark's lists with the peer, crossword-layout-generator, and
// prints its figures beside ours (written by bench_themed).
//   node compare.js OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const clg = require("crossword-layout-generator");

const outDir = process.argv[2] || ".";

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const n = v.length;
  return n === 0 ? 0 : n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Cells of the placed words; crossings are cells of two words, touching pairs
// are letter cells side by side that are not consecutive letters of one word.
function measure(result) {
  const cells = new Map();
  const next = new Set();
  let placed = 0;
  for (const w of result) {
    if (w.orientation !== "across" && w.orientation !== "down") continue;
    ++placed;
    const letters = [...w.answer];
    for (let i = 0; i < letters.length; ++i) {
      const x = w.startx + (w.orientation === "across" ? i : 0);
      const y = w.starty + (w.orientation === "down" ? i : 0);
      const key = x + "," + y;
      cells.set(key, (cells.get(key) || 0) + 1);
      if (i + 1 < letters.length) {
        const nx = x + (w.orientation === "across" ? 1 : 0);
        const ny = y + (w.orientation === "down" ? 1 : 0);
        next.add(key + ">" + nx + "," + ny);
      }
    }
  }
  let crossings = 0;
  let touching = 0;
  let minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
  for (const [key, count] of cells) {
    if (count > 1) ++crossings;
    const [x, y] = key.split(",").map(Number);
    minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    for (const [dx, dy] of [[1, 0], [0, 1]]) {
      const other = (x + dx) + "," + (y + dy);
      if (cells.has(other) && !next.has(key + ">" + other)) ++touching;
    }
  }
  return { placed, crossings, touching, cols: maxX - minX + 1, rows: maxY - minY + 1 };
}

for (const size of [20, 60]) {
  if (!fs.existsSync(path.join(outDir, `zoreslov${size}.json`))) continue;
  const lists = JSON.parse(fs.readFileSync(path.join(outDir, `lists${size}.json`), "utf8"));
  const ours = JSON.parse(fs.readFileSync(path.join(outDir, `zoreslov${size}.json`), "utf8"));
  const times = [], crossings = [], cols = [], rows = [], placed = [];
  let allPlaced = 0, allOn20 = 0, touchingLists = 0, over20 = 0;
  for (const list of lists) {
    const input = list.words.map((w) => ({ clue: w.clue, answer: w.answer }));
    // The peer logs every word it weighs; silence it while it works.
    const log = console.log;
    console.log = () => {};
    const start = process.hrtime.bigint();
    const layout = clg.generateLayout(input);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    console.log = log;
    const m = measure(layout.result);
    crossings.push(m.crossings);
    placed.push(m.placed);
    cols.push(m.cols);
    rows.push(m.rows);
    if (m.placed === size) ++allPlaced;
    if (m.placed === size && m.cols <= 20 && m.rows <= 20) ++allOn20;
    if (m.cols > 20 || m.rows > 20) ++over20;
    if (m.touching > 0) ++touchingLists;
  }
  const ourCrossings = median(ours.map((o) => o.crossings));
  const peerCrossings = median(crossings);
  console.log(
    `peer (crossword-layout-generator), ${size} words, ${lists.length} lists: median ${median(times).toFixed(2)} ms; ` +
      `every word placed ${allPlaced}/${lists.length}, of which on 20 x 20: ${allOn20}/${lists.length} ` +
      `(${((100 * allOn20) / lists.length).toFixed(0)} %); median words placed ${median(placed)}; ` +
      `over 20 rows or columns: ${over20}; ` +
      `median crossings ${peerCrossings}; median grid ${median(cols)} x ${median(rows)} ` +
      `(max ${Math.max(...cols)} x ${Math.max(...rows)}); lists with touching words ${touchingLists}`);
  console.log(`crossings, ЗОРЕСЛОВ / peer (medians): ${ourCrossings} / ${peerCrossings} = ` +
              `${(ourCrossings / peerCrossings).toFixed(2)}`);
}
