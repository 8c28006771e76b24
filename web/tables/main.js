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
  ["tables", "file", "source", "delimiter", "header", "decimal-separator", "skip-lines", "test",
    "bom", "run", "cancel", "progress", "status", "messages", "results", "chart",
    "results-table", "download-csv", "download-svg", "download-png"]
    .map((id) => [id.replace(/-(\w)/g, (_, letter) => letter.toUpperCase()), byId(id)]),
);

// The decimal separator of the browser's language, as the calculator page takes it.
function browserDecimalSeparator() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  return parts.find((part) => part.type === "decimal").value;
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
  });
}
control.tables.addEventListener("input", () => {
  file = null;
  control.source.textContent = "";
});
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
    shownRows,
  };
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

// The chart's rows from the table's: the label column is the one between line and T.
function chartRows(columns, rows, decimalSeparator) {
  const at = (name) => columns.indexOf(name);
  const labelAt = at("T") === 2 ? 1 : -1;
  const number = (text) => (text === "" ? null : Number(text.replace(decimalSeparator, ".")));
  return {
    xName: labelAt < 0 ? "line" : columns[labelAt],
    rows: rows.map((fields) => ({
      line: fields[0],
      label: labelAt < 0 ? null : fields[labelAt],
      values: ["T", "I", "R"].map((measure) => number(fields[at(measure)])),
    })),
  };
}

let workers = new Workers();
let result = null;

async function run() {
  const input = file ?? { name: "Tables", bytes: new TextEncoder().encode(control.tables.value) };
  result = null;
  control.results.hidden = true;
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
    const outcome = await workers.run(input.bytes, options(input.name), {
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
