// The page's side of the workers: each computes its share of the rows of an input, and the page
// gets their output back in input order. Cancel stops them at once and starts fresh ones.
import workerSource from "worker-source";

const workerUrl = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));
// One for each of the two cores this is made for; each reads the whole input, which costs
// little beside the rows.
const workerCount = 2;

export class Cancelled extends Error {}

export class Workers {
  constructor() {
    this.start();
  }

  // Fresh workers load their module while the page waits for input.
  start() {
    this.workers = Array.from({ length: workerCount }, () => new Worker(workerUrl));
    this.reject = null;
  }

  // Runs the input: wide rows on every worker, long input on the first, since its groups'
  // tables need all of its rows, and reading them is most of the work. Calls onHead(head) once, with the rows to come, and onProgress(rowsDone)
  // as batches arrive; resolves to {head, outputs, shown, failedRows, notes}, the outputs and
  // notes of the batches in input order and the fields of the rows shown by row.
  run(bytes, options, { onHead, onProgress }) {
    return new Promise((resolve, reject) => {
      this.reject = reject;
      const outputs = [];
      const notes = [];
      const shown = [];
      let head = null;
      let rowsDone = 0;
      let failedRows = 0;
      let finished = 0;
      const running = options.longInput ? this.workers.slice(0, 1) : this.workers;
      running.forEach((worker, share) => {
        worker.onerror = (event) => {
          event.preventDefault();
          reject(new Error(event.message));
        };
        worker.onmessage = ({ data }) => {
          if (data.type === "head" && head === null) {
            head = data.head;
            onHead(head);
          } else if (data.type === "batch") {
            const batch = data.batch;
            outputs[batch.index] = batch.output;
            notes[batch.index] = batch.notes;
            batch.shown.forEach((fields, k) => (shown[batch.firstRow + k] = fields));
            rowsDone += batch.rows;
            failedRows += batch.failedRows;
            onProgress(rowsDone);
          } else if (data.type === "done" && ++finished === running.length) {
            this.reject = null;
            resolve({ head, outputs, shown, failedRows, notes: notes.flat() });
          }
        };
        worker.postMessage({ type: "run", bytes, options, share, shares: running.length });
      });
    });
  }

  // The first worker's answer of the given type to a message; it comes after any run.
  ask(message, answerType) {
    const worker = this.workers[0];
    return new Promise((resolve) => {
      const answer = ({ data }) => {
        if (data.type !== answerType) return;
        worker.removeEventListener("message", answer);
        resolve(data);
      };
      worker.addEventListener("message", answer);
      worker.postMessage(message);
    });
  }

  // What the rows' notes, in input order, say on standard error.
  async notesMessages(notes) {
    return (await this.ask({ type: "notes", notes }, "messages")).text;
  }

  // The names of the columns of the input's header row, as the batch code reads it.
  async headerColumns(bytes, options) {
    return (await this.ask({ type: "columns", bytes, options }, "columns")).names;
  }

  // Why the engine refuses the options' bootstrap settings, in its words; "" when it takes them.
  async bootstrapError(options) {
    return (await this.ask({ type: "bootstrap", options }, "bootstrap")).error;
  }

  cancel() {
    for (const worker of this.workers) worker.terminate();
    this.reject?.(new Cancelled());
    this.start();
  }
}
