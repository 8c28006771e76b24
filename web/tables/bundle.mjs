// Bundles the page for many tables into one classic script: its modules, the charting library,
// and the workers' script (their module and the WebAssembly inside it) as a text from which the
// page makes them, since a page opened from file:// may start no worker from a file.
//   node bundle.mjs TABLES_MODULE_JS OUT_JS
import { build } from "esbuild";
import { fileURLToPath } from "node:url";

const [tablesModule, outfile] = process.argv.slice(2);
const source = (name) => fileURLToPath(new URL(name, import.meta.url));

const worker = await build({
  entryPoints: [source("worker.js")],
  bundle: true,
  format: "iife",
  minify: true,
  write: false,
  alias: { "tables-module": tablesModule },
  logLevel: "warning",
});

const workerSource = {
  name: "worker-source",
  setup(bundler) {
    bundler.onResolve({ filter: /^worker-source$/ }, () => ({ path: "worker", namespace: "worker" }));
    bundler.onLoad({ filter: /.*/, namespace: "worker" }, () => ({
      contents: worker.outputFiles[0].text,
      loader: "text",
    }));
  },
};

await build({
  entryPoints: [source("main.js")],
  bundle: true,
  format: "iife",
  minify: true,
  outfile,
  plugins: [workerSource],
  logLevel: "warning",
});
