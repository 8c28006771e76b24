// Runs 200 tables of counts with bootstrap intervals through the page's rows in WebAssembly under
// Node and through the native threeway-measures, and holds the outputs byte for byte: 150
// tables of three binary dimensions (the window's steps) and 50 of four (the engine's), each
// with the percentile and the BCa interval.
//   node compare_bootstrap.mjs NATIVE_THREEWAY_MEASURES BOOTSTRAP_ROWS_JS
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [nativeCommand, rowsScript] = process.argv.slice(2);
const resamples = "200";
const seed = "20261212";

// A small deterministic generator (an LCG of Knuth's MMIX), so that a failure can be replayed.
function generator(state) {
  let s = BigInt(state);
  return () => {
    s = (s * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(s >> 11n) / 2 ** 53;
  };
}

// Counts from empty cells and small tables, whose resamples empty more cells, to large ones. Four
// dimensions get no small counts: resamples that empty cells take the engine's fit to its pass
// bound, which costs time and checks nothing more.
function table(random, cells) {
  const scales = cells > 8 ? [30, 1000] : [5, 30, 1000];
  const scale = scales[Math.floor(random() * scales.length)];
  return Array.from({ length: cells }, () => Math.floor(random() * (scale + 1)));
}

function tableFile(dimensions, count, random) {
  const cells = 2 ** dimensions;
  const codes = Array.from({ length: cells }, (_, k) => k.toString(2).padStart(dimensions, "0"));
  const rows = Array.from({ length: count }, () => table(random, cells).join(","));
  return ["n," + codes.join(",")].concat(rows.map((row, k) => `t${k},${row}`)).join("\n") + "\n";
}

const directory = mkdtempSync(join(tmpdir(), "compare-bootstrap-"));
const random = generator(7);
let failures = 0;
for (const [dimensions, count] of [
  [3, 150],
  [4, 50],
]) {
  const file = join(directory, `tables${dimensions}.csv`);
  writeFileSync(file, tableFile(dimensions, count, random));
  for (const kind of ["percentile", "bca"]) {
    const run = (program, args) =>
      execFileSync(program, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    let native;
    try {
      native = run(nativeCommand, ["--bootstrap", resamples, "--seed", seed, "--interval", kind, file]);
    } catch (error) {
      native = error.stdout;  // exit status 1: some rows have no intervals
    }
    const module = run(process.execPath, [rowsScript, file, resamples, seed, kind]);
    const nativeLines = native.split("\n");
    const moduleLines = module.split("\n");
    const differing = nativeLines.filter((line, k) => line !== moduleLines[k]);
    const rows = nativeLines.length - 2;
    if (differing.length > 0 || nativeLines.length !== moduleLines.length || rows !== count) {
      ++failures;
      console.log(`FAIL ${dimensions} dimensions, ${kind}: ${differing.length} lines differ`);
      console.log(`  native: ${differing[0]}`);
    } else {
      // A row without error, its last field, has every interval.
      const complete = nativeLines.slice(1).filter((line) => line.endsWith(",")).length;
      console.log(`${dimensions} dimensions, ${kind}: ${rows} rows the same, ${complete} without error`);
    }
  }
}
process.exit(failures === 0 ? 0 : 1);
