// The page for many tables: the input pasted, opened or dropped, the options, the run on the
// workers with its progress, and the results as a table, a chart and downloads.
import { drawChart, pngBlob, svgText } from "./chart.js";
import { showTable } from "./results-table.js";
import { save } from "./save.js";
import { Cancelled, Workers } from "./workers.js";

const shownRows = 1000;
// Progress is announced at most this often, so that a screen reader can keep up.
const announceMs = 2000;
const byId = (id) => document.getElementById(id);
const control = Object.fromEntries(
  ["tables", "file", "source", "delimiter", "header", "decimal-separator", "skip-lines", "form",
    "long-columns", "dimensions", "count", "groups", "test", "bootstrap", "confidence", "seed",
    "interval", "bom", "run", "cancel", "progress",
    "status", "messages", "results", "chart", "results-table", "download-csv", "download-svg",
    "download-png"]
    .map((id) => [id.replace(/-(\w)/g, (_, letter) => letter.toUpperCase()), byId(id)]),
);

// The decimal separator of the browser's language, as the calculator page takes it.
function browserDecimalSeparator() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  return parts.find((part) => part.type === "decimal").value;
}

const longForm = () => control.form.value === "long";
const chosenColumns = (fieldset) =>
  [...fieldset.querySelectorAll("input:checked")].map((box) => box.value);

// One check box for each column, those chosen before still chosen.
function showColumnBoxes(fieldset, names) {
  const chosen = new Set(chosenColumns(fieldset));
  fieldset.replaceChildren(fieldset.querySelector("legend"), ...names.map((name) => {
    const box = document.createElement("input");
    box.type = "checkbox";
    box.value = name;
    box.checked = chosen.has(name);
    const label = document.createElement("label");
    label.append(box, ` ${name}`);
    return label;
  }));
}

function showCountChoices(names) {
  const chosen = control.count.value;
  const none = new Option("None: each row counts 1", "");
  control.count.replaceChildren(none, ...names.map((name) => new Option(name, name)));
  control.count.value = names.includes(chosen) ? chosen : "";
}

// The long form's choices are the columns of the input's header, as the batch code reads it.
async function showLongColumns() {
  control.longColumns.hidden = !longForm();
  if (!longForm()) return;
  const input = currentInput();
  const names = await workers.headerColumns(input.bytes, options(input.name));
  showColumnBoxes(control.dimensions, names);
  showCountChoices(names);
  showColumnBoxes(control.groups, names);
}

let typing = null;
function showLongColumnsSoon() {
  clearTimeout(typing);
  typing = setTimeout(showLongColumns, 300);
}

// A file opened or dropped is the input, read as bytes for the batch code's own decoding, until
// the text area is edited.
let file = null;
function useFile(chosen) {
  chosen.arrayBuffer().then((buffer) => {
    file = { name: chosen.name, bytes: new Uint8Array(buffer) };
    control.tables.value = "";
    control.source.textContent = `The input is the file ${chosen.name} ` +
      `(${buffer.byteLength.toLocaleString()} bytes); text typed or pasted above replaces it.`;
    showLongColumns();
  });
}
const currentInput = () =>
  file ?? { name: "Tables", bytes: new TextEncoder().encode(control.tables.value) };
control.tables.addEventListener("input", () => {
  file = null;
  control.source.textContent = "";
  showLongColumnsSoon();
});
for (const reading of [control.form, control.delimiter, control.skipLines]) {
  reading.addEventListener("change", showLongColumns);
}
control.file.addEventListener("change", () => {
  if (control.file.files.length > 0) useFile(control.file.files[0]);
});
control.tables.addEventListener("dragover", (event) => event.preventDefault());
control.tables.addEventListener("drop", (event) => {
  if (event.dataTransfer.files.length === 0) return;
  event.preventDefault();
  useFile(event.dataTransfer.files[0]);
});

function options(name) {
  return {
    name,
    delimiter: control.delimiter.value,
    decimalSeparator: control.decimalSeparator.value,
    tabDecimalSeparator: browserDecimalSeparator(),
    header: control.header.checked,
    skipLines: Math.max(0, Math.trunc(Number(control.skipLines.value) || 0)),
    byteOrderMark: control.bom.checked,
    test: control.test.checked,
    longInput: longForm()
      ? { dimensions: chosenColumns(control.dimensions), count: control.count.value,
        groups: chosenColumns(control.groups) }
      : null,
    bootstrap: Number(control.bootstrap.value),
    confidence: Number(control.confidence.value),
    seed: Number(control.seed.value),
    interval: control.interval.value,
    shownRows,
  };
}

// Why the long form's choices cannot run, as the command refuses them; null when they can.
function longChoicesRefused({ dimensions, count, groups }) {
  if (dimensions.length < 2 || dimensions.length > 8) {
    return `Choose two to eight dimensions, not ${dimensions.length}.`;
  }
  const named = [...dimensions, ...groups, ...(count === "" ? [] : [count])];
  const twice = named.find((name, k) => named.indexOf(name) !== k);
  return twice === undefined ? null : `The column "${twice}" has two roles; each column has one.`;
}

// Why the bootstrap's choices cannot run, in the engine's words where it has them; null when
// they can.
async function bootstrapRefused(runOptions) {
  const { bootstrap, seed } = runOptions;
  if (!Number.isInteger(bootstrap) || bootstrap < 0) {
    return "Bootstrap resamples: a whole number from 100 to 1,000,000, or 0 for none.";
  }
  if (bootstrap === 0) return null;
  if (!Number.isSafeInteger(seed) || seed < 0) {
    return "The seed is a whole number from 0 to 9,007,199,254,740,991.";
  }
  return (await workers.bootstrapError(runOptions)) || null;
}

function setRunning(running) {
  const focusOnRun = document.activeElement === control.run;
  const focusOnCancel = document.activeElement === control.cancel;
  control.run.disabled = running;
  control.cancel.disabled = !running;
  control.progress.hidden = !running;
  if (running && focusOnRun) control.cancel.focus();
  if (!running && focusOnCancel) control.run.focus();
}

function showMessages(text) {
  // The command's lines, without its name before each.
  const lines = text.split("\n").filter((line) => line !== "")
    .map((line) => line.replace(/^threeway-measures: /, ""));
  control.messages.replaceChildren(...lines.map((line) => {
    const item = document.createElement("li");
    item.textContent = line;
    return item;
  }));
  control.messages.hidden = lines.length === 0;
}

// The chart's rows from the table's: each row named by its label or groups (the columns before
// shape or T, but line), else by its line; the measures' intervals where the output has them.
function chartRows(columns, rows, decimalSeparator) {
  const at = (name) => columns.indexOf(name);
  const firstMeasure = at("shape") >= 0 ? at("shape") : at("T");
  const keyColumns = columns.slice(0, firstMeasure).filter((name) => name !== "line");
  const number = (text) => (text === "" ? null : Number(text.replace(decimalSeparator, ".")));
  const hasIntervals = at("T_low") >= 0;
  const name = (fields) => keyColumns.length > 0
    ? keyColumns.map((column) => fields[at(column)]).join(", ")
    : at("line") >= 0 ? fields[at("line")] : fields[at("shape")];
  return {
    xName: keyColumns.length > 0 ? keyColumns.join(", ") : at("line") >= 0 ? "line" : "table",
    rows: rows.map((fields, k) => ({
      key: String(k),
      name: name(fields),
      values: ["T", "I", "R"].map((measure) => number(fields[at(measure)])),
      intervals: hasIntervals
        ? ["T", "I", "R"].map((measure) =>
          [number(fields[at(`${measure}_low`)]), number(fields[at(`${measure}_high`)])])
        : [],
    })),
  };
}

let workers = new Workers();
let result = null;

async function run() {
  const input = currentInput();
  const runOptions = options(input.name);
  const refused = (runOptions.longInput && longChoicesRefused(runOptions.longInput)) ||
    (await bootstrapRefused(runOptions));
  result = null;
  control.results.hidden = true;
  if (refused) {
    control.status.textContent = refused;
    return;
  }
  showMessages("");
  control.progress.value = 0;
  control.progress.removeAttribute("max");
  control.status.textContent = "Reading the input…";
  setRunning(true);
  const started = performance.now();
  let rows = 0;
  let rowsDone = 0;
  let announced = started;
  const announce = () => {
    control.status.textContent =
      `${rowsDone.toLocaleString()} of ${rows.toLocaleString()} rows done`;
  };
  try {
    const outcome = await workers.run(input.bytes, runOptions, {
      onHead: (head) => {
        rows = head.rows;
        control.progress.max = Math.max(rows, 1);
        announce();
      },
      onProgress: (done) => {
        rowsDone = done;
        control.progress.value = done;
        if (performance.now() - announced >= announceMs) {
          announced = performance.now();
          announce();
        }
      },
    });
    const notes = outcome.notes.length > 0 ? await workers.notesMessages(outcome.notes) : "";
    const seconds = (performance.now() - started) / 1000;
    showResults(input.name, outcome);
    showMessages(outcome.head.messages + notes);
    control.status.textContent = `${rows.toLocaleString()} ${rows === 1 ? "row" : "rows"} done` +
      (outcome.failedRows > 0 ? `, ${outcome.failedRows.toLocaleString()} of them failed` : "") +
      ` (${seconds.toFixed(1)} s).`;
  } catch (error) {
    control.status.textContent = error instanceof Cancelled
      ? `Cancelled after ${rowsDone.toLocaleString()} of ${rows.toLocaleString()} rows.`
      : `The run stopped: ${error.message}`;
  } finally {
    setRunning(false);
  }
}

function showResults(name, outcome) {
  const { head } = outcome;
  const shown = outcome.shown.slice(0, shownRows);
  result = {
    name: name.replace(/\.[^.]*$/, "") + "-measures",
    csv: new Blob([head.output, ...outcome.outputs], { type: "text/csv" }),
  };
  showTable(control.resultsTable, head.columns, shown, head.rows);
  const chart = chartRows(head.columns, shown, head.decimalSeparator);
  result.chart = drawChart(chart.rows, chart.xName);
  control.chart.replaceChildren(result.chart);
  control.results.hidden = false;
}

control.run.addEventListener("click", run);
control.cancel.addEventListener("click", () => workers.cancel());
control.downloadCsv.addEventListener("click", () => save(result.csv, result.name + ".csv"));
control.downloadSvg.addEventListener("click", () =>
  save(new Blob([svgText(result.chart)], { type: "image/svg+xml" }), result.name + ".svg"));
control.downloadPng.addEventListener("click", async () =>
  save(await pngBlob(result.chart), result.name + ".png"));

document.documentElement.dataset.ready = "true";
