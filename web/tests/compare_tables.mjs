// Runs the tables of tables.txt and a number of random tables through the native run_tables
// and through the page's WebAssembly module under Node, and compares the texts line by line:
// the three result texts and the message of a failed Run.
//   node compare_tables.mjs NATIVE_RUN_TABLES SITE_DIR [RANDOM_TABLES]
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

import { mulberry32 } from "./harness.mjs";

const [nativeRunner, siteDir, randomCount = "10000"] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const module = await require(join(process.cwd(), siteDir, "threeway.js"))();


// Entries as people type them, with some of the forms that stop a Run.
function randomEntry(random, separator) {
  const roll = random();
  const integer = (limit) => String(Math.floor(random() * limit));
  if (roll < 0.35) return integer(1000);
  if (roll < 0.45) return "";
  if (roll < 0.55) return "0";
  if (roll < 0.7) return (random() * 100).toFixed(1 + integer(4)).replace(".", separator);
  // Rare: a table of mixed signs may keep the fit going to its pass bound.
  if (roll < 0.703) return "-" + integer(50);
  if (roll < 0.82) return integer(10) + "e" + (integer(80) - 40);
  if (roll < 0.92) return integer(2 ** 26);
  if (roll < 0.98) return " " + integer(100) + " ";
  return ["word", "1e", "--1", "1" + (separator === "." ? "," : ".") + "5"][integer(4)];
}

function randomTables(count) {
  const random = mulberry32(20261212);
  const tables = [];
  for (let t = 0; t < count; ++t) {
    const separator = random() < 0.8 ? "." : ",";
    const cells = Array.from({ length: 8 }, () => randomEntry(random, separator));
    tables.push(separator + " " + cells.join("\t"));
  }
  return tables;
}

function runNative(tables) {
  const run = spawnSync(nativeRunner, { input: tables.join("\n") + "\n", encoding: "utf8" });
  if (run.status !== 0) throw new Error(`${nativeRunner} failed: ${run.stderr}`);
  return run.stdout.split("\n").slice(0, -1);
}

function runModule(table) {
  const entries = module.splitPastedRow(table.slice(2));
  const outcome = module.runMeasures(entries, table[0]);
  return outcome.results.map((text) => text ?? "-").join("\t") + "\t" + (outcome.error ?? "");
}

const listed = readFileSync(new URL("tables.txt", import.meta.url), "utf8").split("\n");
const tables = [...listed.filter((line) => line !== ""), ...randomTables(Number(randomCount))];

let start = performance.now();
const native = runNative(tables);
const nativeMs = performance.now() - start;
start = performance.now();
const wasm = tables.map(runModule);
const wasmMs = performance.now() - start;

let failed = 0;
tables.forEach((table, i) => {
  if (native[i] === wasm[i]) return;
  if (++failed <= 10) {
    console.log(`differs: ${JSON.stringify(table)}\n  native: ${native[i]}\n  wasm:   ${wasm[i]}`);
  }
});
const failures = tables.filter((_, i) => /\t[^\t]+$/.test(native[i])).length;
console.log(
  `${tables.length} tables (${listed.length - 1} listed, ${randomCount} random; ${failures} ` +
    `failed Runs among them): native ${nativeMs.toFixed(0)} ms, WebAssembly ` +
    `${wasmMs.toFixed(0)} ms`,
);
console.log(`${tables.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
