// Morphological analysis for the dictionary builder: reads words, one a line,
// on stdin and prints "word<TAB>lemma:GRAMMEMES;…<TAB>genitive<TAB>locative" for each, where GRAMMEMES
// are OpenCorpora's (NOUN,anim,masc,sing,nomn). Only the analyser's
// dictionary parses count: a guess from the ending would let a non-word in.
"use strict";
const path = require("path");
const Az = require("az");

const input = [];
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => input.push(chunk));
process.stdin.on("end", () => {
  const dicts = path.join(path.dirname(require.resolve("az/package.json")), "dicts");
  Az.Morph.init(dicts, (err) => {
    if (err) {
      console.error(String(err));
      process.exit(1);
    }
    const out = [];
    for (const word of input.join("").split("\n")) {
      if (!word) continue;
      const seen = new Set();
      // The genitive and locative of the first nominative noun reading, for
      // clues such as "Столица Перу", "Город в Италии".
      let cases = ["", ""];
      for (const parse of Az.Morph(word, { typos: 0, stutter: 0 })) {
        if (parse.parser !== "Dictionary") continue;
        const tag = parse.tag.toString().split(/[ ,]/).join(",");
        seen.add(parse.normalize().word + ":" + tag);
        if (!cases[0] && parse.tag.NOUN && parse.tag.nomn) {
          const gent = parse.inflect(["gent"]);
          const loct = parse.inflect(["loct"]);
          if (gent && loct) cases = [gent.word, loct.word];
        }
      }
      out.push([word, [...seen].join(";"), cases[0], cases[1]].join("\t"));
    }
    process.stdout.write(out.join("\n") + "\n");
  });
});
