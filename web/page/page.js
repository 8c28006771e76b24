"use strict";
// Builds the window's controls from the module's layout table and wires the Run to the module.

(function () {
  const twipsPerPixel = 15;
  const px = (twips) => twips / twipsPerPixel + "px";

  // The decimal separator of the browser's language, as the window takes its locale's.
  function decimalSeparator() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return parts.find((part) => part.type === "decimal").value;
  }

  function createControl(row) {
    let control;
    switch (row.kind) {
      case "picture":
        // At its own pixel size, never stretched, as in the window.
        control = document.createElement("img");
        control.src = "helix.png";
        control.alt = "";
        return control;
      case "label":
        control = document.createElement("div");
        control.className = "label";
        control.textContent = row.text;
        break;
      case "textbox":
        control = document.createElement("input");
        control.type = "text";
        control.autocomplete = "off";
        control.spellcheck = false;
        break;
      case "button":
        control = document.createElement("button");
        control.type = "button";
        control.textContent = row.text;
        break;
    }
    control.style.setProperty("--width", px(row.width));
    control.style.setProperty("--height", px(row.height));
    if (row.font !== "none") control.classList.add("font-" + row.font);
    return control;
  }

  function buildWindow(layout, form) {
    form.style.setProperty("--client-width", px(layout.widthTwips));
    form.style.setProperty("--client-height", px(layout.heightTwips));
    const controls = new Map();
    // Labels and the picture first, then the focusable controls in the window's tab order,
    // which is then the document's.
    const rows = layout.controls
      .filter((row) => row.name !== "Command2") // no Quit: closing the tab ends the page
      .map((row, created) => ({ row, created }));
    const focusable = (row) => row.kind === "textbox" || row.kind === "button";
    rows.sort((a, b) => {
      if (focusable(a.row) !== focusable(b.row)) return focusable(a.row) ? 1 : -1;
      return focusable(a.row) ? a.row.tabIndex - b.row.tabIndex : a.created - b.created;
    });
    for (const { row } of rows) {
      const control = createControl(row);
      control.id = row.name;
      // The window's rectangle for a wide screen; the named area of the one column for a
      // narrow one ("Text9(0)" becomes "Text9-0").
      control.style.setProperty("--left", px(row.left));
      control.style.setProperty("--top", px(row.top));
      control.style.gridArea = row.name.replace(/\((\d+)\)$/, "-$1");
      form.append(control);
      controls.set(row.name, control);
    }
    const entries = new Map(
      layout.entryBoxes.map((entry) => {
        const box = controls.get(entry.box);
        box.setAttribute("aria-label", "Cell " + entry.cellCode);
        return [entry.cellCode, box];
      }),
    );
    const results = layout.resultBoxes.map((result) => {
      const box = controls.get(result.box);
      box.setAttribute("aria-label", result.accessibleName);
      return box;
    });
    return { entries, results, run: controls.get("Command1") };
  }

  createThreewayModule().then((module) => {
    const layout = module.layout();
    // The caption titles the page and, as the window's message box, the report of a failed Run.
    document.querySelector("title").textContent = layout.caption;
    document.getElementById("error-title").textContent = layout.caption;
    const { entries, results, run } = buildWindow(layout, document.getElementById("form1"));
    const boxes = [...entries.values()]; // cells 000 to 111
    const separator = decimalSeparator();
    const report = document.getElementById("error-report");

    // The box that the last failed Run named stays marked until it is edited.
    const edited = (box) => box.removeAttribute("aria-invalid");
    let fault = null;

    run.addEventListener("click", () => {
      const outcome = module.runMeasures(
        boxes.map((box) => box.value),
        separator,
      );
      // The page goes on after the report, so a failed Run empties what it did not write: no
      // earlier result may stand beside entries that gave none.
      outcome.results.forEach((text, measure) => (results[measure].value = text ?? ""));
      if (outcome.error === null) return;
      fault = outcome.cellCode === null ? null : entries.get(outcome.cellCode);
      fault?.setAttribute("aria-invalid", "true");
      document.getElementById("error-message").textContent = outcome.error;
      report.showModal();
    });

    // The box at fault, its text selected to be typed over; else where the Run started.
    report.addEventListener("close", () => {
      if (fault === null) {
        run.focus();
        return;
      }
      fault.focus();
      fault.select();
    });

    // A spreadsheet row or column of eight cells fills the eight boxes; any other text pastes
    // into the box as usual.
    for (const box of boxes) {
      box.addEventListener("input", () => edited(box));
      box.addEventListener("paste", (event) => {
        const fields = module.splitPastedRow(event.clipboardData.getData("text/plain"));
        if (fields === null) return;
        event.preventDefault();
        fields.forEach((field, cell) => {
          boxes[cell].value = field;
          edited(boxes[cell]);
        });
      });
    }

    boxes[0].focus();
    performance.mark("ready");
    document.documentElement.dataset.ready = "true";
  });
})();
