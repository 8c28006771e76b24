// A worker of the page for many tables: computes its share of the rows of an input with the
// batch command's own reading and rows, and posts them batch by batch.
//   in:  {type: "run", bytes, options, share, shares}: the input's bytes, the options, which
//        share of the rows (the batch k goes to the worker k % shares); long input
//        (options.longInput) is computed whole by the worker of share 0
//        {type: "notes", notes}: the rows' notes of every share, in input order
//        {type: "columns", bytes, options}: the names of the input's header columns
//        {type: "bootstrap", options}: why the bootstrap's options are refused
//   out: {type: "head", head}, then {type: "batch", batch} for each of its batches, then
//        {type: "done"}; {type: "messages", text} for "notes"; {type: "columns", names};
//        {type: "bootstrap", error} ("" when they are taken)
import createTablesModule from "tables-module";

const loaded = createTablesModule();

function runLong(tables, data) {
  const { head, batch } = tables.longRun(data.bytes, data.options);
  self.postMessage({ type: "head", head });
  self.postMessage({ type: "batch", batch }, [batch.output.buffer]);
}

function runShare(tables, data) {
  const run = new tables.ShareRun(data.bytes, data.options, data.share, data.shares);
  try {
    self.postMessage({ type: "head", head: run.head() });
    for (let batch = run.next(); batch !== null; batch = run.next()) {
      self.postMessage({ type: "batch", batch }, [batch.output.buffer]);
    }
  } finally {
    run.delete();
  }
}

self.onmessage = async ({ data }) => {
  const tables = await loaded;
  if (data.type === "notes") {
    self.postMessage({ type: "messages", text: tables.notesMessages(data.notes) });
  } else if (data.type === "columns") {
    self.postMessage({ type: "columns", names: tables.headerColumns(data.bytes, data.options) });
  } else if (data.type === "bootstrap") {
    self.postMessage({ type: "bootstrap", error: tables.bootstrapSettingsError(data.options) });
  } else {
    (data.options.longInput ? runLong : runShare)(tables, data);
    self.postMessage({ type: "done" });
  }
};
