// Times the slowest known table, zeros in 000 and 111 (222,222 passes of the fit), through the
// page's module under Node and through the native benchmark, and gives their ratio in CPU time;
// fails beyond three times.
//   node bench_run.mjs SITE_DIR NATIVE_MEASURES_BENCH
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const [siteDir, nativeBench] = process.argv.slice(2);
const module = await createRequire(import.meta.url)(resolve(siteDir, "threeway.js"))();
// The native benchmark's table: 1 in every cell but 000 and 111.
const table = ["", "1", "1", "1", "1", "1", "1", ""];

const runs = 30;
const cpuMs = [];
for (let run = 0; run < runs; ++run) {
  const start = process.cpuUsage();
  const outcome = module.runMeasures(table, ".");
  const used = process.cpuUsage(start);
  if (outcome.error !== null) throw new Error(outcome.error);
  cpuMs.push((used.user + used.system) / 1000);
}
const wasmMs = cpuMs.sort((a, b) => a - b)[Math.floor(runs / 2)];

const report = JSON.parse(execFileSync(nativeBench,
  ["--benchmark_filter=BM_RunZerosIn000And111", "--benchmark_format=json"], { encoding: "utf8" }));
const { cpu_time: nativeMs, time_unit: unit } = report.benchmarks[0];
if (unit !== "ms") throw new Error(`the native benchmark reports in ${unit}`);
const ratio = wasmMs / nativeMs;

console.log(`zeros in 000 and 111, CPU time of one Run: WebAssembly ${wasmMs.toFixed(2)} ms ` +
  `(median of ${runs}), native ${nativeMs.toFixed(2)} ms: ${ratio.toFixed(2)} times`);
// The page must stay within three times the native Run on this table.
process.exit(ratio < 3 ? 0 : 1);
