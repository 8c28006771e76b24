// A worker of the page for many tables: computes its share of the rows of an input with the
// batch command's own reading and rows, and posts them batch by batch.
//   in:  {type: "run", bytes, options, share, shares}: the input's bytes, the options, which
//        share of the rows (the batch k goes to the worker k % shares)
//        {type: "notes", notes}: the rows' notes of every share, in input order
//   out: {type: "head", head}, then {type: "batch", batch} for each of its batches, then
//        {type: "done"}; {type: "messages", text} for "notes"
import createTablesModule from "tables-module";

const loaded = createTablesModule();

self.onmessage = async ({ data }) => {
  const tables = await loaded;
  if (data.type === "notes") {
    self.postMessage({ type: "messages", text: tables.notesMessages(data.notes) });
    return;
  }
  const run = new tables.ShareRun(data.bytes, data.options, data.share, data.shares);
  try {
    self.postMessage({ type: "head", head: run.head() });
    for (let batch = run.next(); batch !== null; batch = run.next()) {
      self.postMessage({ type: "batch", batch }, [batch.output.buffer]);
    }
  } finally {
    run.delete();
  }
  self.postMessage({ type: "done" });
};
