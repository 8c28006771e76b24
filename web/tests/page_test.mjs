// Drives the built page in Debian's headless Chromium, in English and in German, as a person
// would: keys, clicks and pastes, on a wide screen, a phone and under the browser's zoom. Prints
// one line per check and a count line; exits non-zero when a check fails. With --screenshots,
// writes the page as each of those screens shows it into DIR.
//   node page_test.mjs SITE_DIR [--screenshots DIR]
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { check, finishChecks, launch } from "./harness.mjs";

const [siteArgument, option, screenshotDir] = process.argv.slice(2);
const siteDir = resolve(siteArgument);
const pageUrl = pathToFileURL(`${siteDir}/index.html`).href;
const require = createRequire(import.meta.url);
const layout = (await require(`${siteDir}/threeway.js`)()).layout();

const cells = ["000", "001", "010", "011", "100", "101", "110", "111"];
const tenToEighty = ["10", "20", "30", "40", "50", "60", "70", "80"];
// The window's focus ring without Quit, from the box of cell 000.
const focusRing = ["Text8", "Text7", "Text6", "Text1", "Text5", "Text3", "Text2", "Text4",
  "Command1", "Text9(0)", "Text10(1)", "Text11(1)"];
// The labels of T, I and R, in that order.
const resultLabelIds = ["Label5", "Label6(0)", "Label6(1)"];

// The browser's zoom of a 1280x800 screen: the CSS viewport shrinks by the factor and the device
// pixel ratio grows by it.
const zoomed = (zoom) => ({ width: 1280 / zoom, height: 800 / zoom, deviceScaleFactor: zoom });
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const wide = { width: 1000, height: 700 };

// Of a page or of one element.
async function screenshot(shown, name, options = {}) {
  if (option !== "--screenshots") return;
  await mkdir(screenshotDir, { recursive: true });
  await shown.screenshot({ path: join(screenshotDir, name), ...options });
}


// A plain static host for the site on the loopback address, as any web server would be.
async function serveSite() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
    ".png": "image/png" };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    try {
      const body = await readFile(join(siteDir, path === "/" ? "index.html" : path));
      response.writeHead(200, { "Content-Type": types[extname(path || ".html")] ?? "text/html" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
  return server;
}

// A fresh tab on the page, ready to type in; every request it made is kept.
async function open(browser, viewport = wide, url = pageUrl) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.requests = [];
  page.on("request", (request) => page.requests.push(request.url()));
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return page;
}

const byId = (page, id) => page.$(`[id="${id}"]`);
const values = (page, ids) =>
  page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), ids);
const entryIds = layout.entryBoxes.map((entry) => entry.box);
const resultIds = layout.resultBoxes.map((result) => result.box);
const focused = (page) => page.evaluate(() => document.activeElement.id);

// Types the eight entries from the box of 000 on, Tab after each, and presses Run with Space.
async function typeTableAndRun(page, entries) {
  await (await byId(page, "Text8")).focus();
  for (const entry of entries) {
    await page.keyboard.type(entry);
    await page.keyboard.press("Tab");
  }
  assert.equal(await focused(page), "Command1");
  await page.keyboard.press("Space");
}

async function errorReport(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById("error-report");
    return {
      title: document.getElementById("error-title").textContent,
      open: dialog.open,
      modal: dialog.matches(":modal"),
      message: document.getElementById("error-message").textContent,
      button: dialog.querySelector("button").textContent,
      focusInside: dialog.contains(document.activeElement),
    };
  });
}

// Closes the report as action does and waits until the page has handled its close event, which
// comes in a task of its own.
async function closeReport(page, action) {
  await page.evaluate(() => {
    window.reportClosed = new Promise((resolve) => document.getElementById("error-report")
      .addEventListener("close", () => setTimeout(resolve), { once: true }));
  });
  await action();
  await page.evaluate(() => window.reportClosed);
  assert.equal((await errorReport(page)).open, false);
}

// The nodes of an accessibility tree in document order.
const accessibleNodes = (node) => [node, ...(node.children ?? []).flatMap(accessibleNodes)];

// Every control's box in CSS pixels, its computed font size and whether its text overflows it;
// the page's width and the device pixel ratio.
async function measure(page) {
  return page.evaluate(() => {
    const controls = {};
    for (const control of document.querySelectorAll("#form1 > *, #error-report button")) {
      const box = control.getBoundingClientRect();
      controls[control.id] = { tag: control.tagName, left: box.left, right: box.right,
        top: box.top, bottom: box.bottom, width: box.width, height: box.height,
        fontSize: parseFloat(getComputedStyle(control).fontSize),
        textOverflows: control.tagName === "DIV" && control.scrollWidth > control.clientWidth,
        shown: box.width > 0 };
    }
    return { controls, clientWidth: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth, ratio: devicePixelRatio,
      transform: getComputedStyle(document.getElementById("form1")).transform };
  });
}

const textControls = (measured) =>
  Object.entries(measured.controls).filter(([, control]) => control.tag !== "IMG" &&
    control.shown);

function assertNothingOverflows(measured) {
  assert.ok(measured.scrollWidth <= measured.clientWidth,
    `scrolls sideways: ${measured.scrollWidth} > ${measured.clientWidth}`);
  for (const [id, control] of Object.entries(measured.controls)) {
    if (!control.shown) continue;
    assert.ok(control.left >= 0 && control.right <= measured.clientWidth, `${id} sticks out`);
    assert.ok(!control.textOverflows, `${id}: its text overflows it`);
  }
}

// Picture, the eight boxes beside their codes, the results beside their labels ("millibits of
// information" under T), Run, the explanation: each below the one before.
function assertOneColumn(measured) {
  const c = measured.controls;
  const column = ["Image1", ...entryIds, ...resultIds, "Command1", "Label10"];
  column.slice(1).forEach((id, i) =>
    assert.ok(c[id].top >= c[column[i]].bottom, `${id} is not below ${column[i]}`));
  const labelIds = cells.map((cell) => layout.controls.find((row) => row.text === cell).name);
  [...entryIds, ...resultIds].forEach((id, i) => {
    const label = c[[...labelIds, ...resultLabelIds][i]];
    const middle = (control) => (control.top + control.bottom) / 2;
    assert.ok(Math.abs(middle(label) - middle(c[id])) < 2 && label.right <= c[id].left,
      `${id} is not beside its label`);
  });
  assert.ok(c.Label9.top >= c["Text9(0)"].bottom && c.Label9.bottom <= c["Text10(1)"].top);
}

function assertReadableAndTouchable(measured) {
  for (const [id, control] of textControls(measured)) {
    assert.ok(control.fontSize >= 16, `${id}: ${control.fontSize} px text`);
    if (control.tag === "INPUT" || control.tag === "BUTTON") {
      assert.ok(control.width >= 44 && control.height >= 44,
        `${id}: a target of ${control.width}x${control.height}`);
    }
  }
}


const english = await launch("en-US");
const german = await launch("de-DE");
try {
  let englishResults;

  await check("loads from the site alone, titled with the caption, focus in cell 000", async () => {
    const page = await open(english);
    // The module's code comes inline, as a data: URL.
    const outside = page.requests.filter((url) =>
      !url.startsWith(pathToFileURL(siteDir).href + "/") && !url.startsWith("data:"));
    assert.deepEqual(outside, []);
    assert.equal(await page.evaluate(() => document.querySelector("title").textContent),
      layout.caption);
    assert.equal(await focused(page), "Text8");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Cell 000");
    await page.close();
  });

  await check("served by a static host, it works the same and asks only that host", async () => {
    const server = await serveSite();
    try {
      const origin = `http://127.0.0.1:${server.address().port}`;
      const page = await open(english, undefined, `${origin}/`);
      await typeTableAndRun(page, tenToEighty);
      assert.deepEqual(await values(page, resultIds), ["-1.22", "0.95", "-0.27"]);
      const outside = page.requests.filter((url) =>
        !url.startsWith(origin + "/") && !url.startsWith("data:"));
      assert.deepEqual(outside, []);
      await page.close();
    } finally {
      server.close();
    }
  });

  await check("1280x800 at 100 %: every control at its twips rectangle over 15; no Quit",
    async () => {
      const page = await open(english, zoomed(1));
      const placed = await page.evaluate(() => {
        const origin = document.getElementById("form1").getBoundingClientRect();
        return [...document.getElementById("form1").children].map((control) => {
          const box = control.getBoundingClientRect();
          return { id: control.id, left: box.left - origin.left, top: box.top - origin.top,
            width: box.width, height: box.height, text: control.textContent };
        });
      });
      const shown = new Map(placed.map((control) => [control.id, control]));
      for (const row of layout.controls.filter((row) => row.name !== "Command2")) {
        const control = shown.get(row.name);
        assert.ok(control, `${row.name} is missing`);
        // The picture keeps its own pixel size.
        const size = row.kind === "picture" ? [112, 155] : [row.width / 15, row.height / 15];
        const expected = [row.left / 15, row.top / 15, ...size];
        const actual = [control.left, control.top, control.width, control.height];
        actual.forEach((value, i) =>
          assert.ok(Math.abs(value - expected[i]) < 0.5, `${row.name}: ${actual} not ${expected}`));
        if (row.kind === "label" || row.kind === "button") assert.equal(control.text, row.text);
      }
      assert.equal(placed.length, layout.controls.length - 1);
      assert.ok(placed.every((control) => control.text !== "Quit"));
      await page.close();
    });

  await check("1280x800 at 100, 200, 400 % zoom: never scaled, text grows, one column when narrow",
    async () => {
      const measured = [];
      for (const zoom of [1, 2, 4]) {
        const page = await open(english, zoomed(zoom));
        await typeTableAndRun(page, tenToEighty);
        const m = await measure(page);
        assert.equal(m.ratio, zoom);
        assert.equal(m.transform, "none", `scaled at ${zoom * 100} %`);
        assertNothingOverflows(m);
        if (zoom > 1) assertOneColumn(m);
        measured.push(m);
        await screenshot(page, `web-1280x800-zoom-${zoom * 100}.png`, { fullPage: true });
        await page.close();
      }
      // In device pixels, every text is larger at each step of the zoom.
      for (const [id] of textControls(measured[0])) {
        const sizes = measured.map((m) => m.controls[id].fontSize * m.ratio);
        assert.ok(sizes[0] < sizes[1] && sizes[1] < sizes[2], `${id}: ${sizes.join(", ")}`);
      }
    });

  await check("en-US: 10 to 80 typed and Run give -1.22, 0.95, -0.27", async () => {
    const page = await open(english);
    await typeTableAndRun(page, tenToEighty);
    englishResults = await values(page, resultIds);
    assert.deepEqual(englishResults, ["-1.22", "0.95", "-0.27"]);
    await screenshot(await page.$("#form1"), "web-screenshot.png");
    await page.close();
  });

  await check("de-DE: 10 to 80 give the same texts with decimal commas", async () => {
    const page = await open(german);
    await typeTableAndRun(page, tenToEighty);
    assert.deepEqual(await values(page, resultIds), ["-1,22", "0,95", "-0,27"]);
    await page.close();
  });

  await check("de-DE reads 2,5 as en-US reads 2.5", async () => {
    const table = ["1", "2", "2.5", "4", "5", "6", "7", "8"];
    const pageEn = await open(english);
    const pageDe = await open(german);
    await typeTableAndRun(pageEn, table);
    await typeTableAndRun(pageDe, table.map((entry) => entry.replace(".", ",")));
    const inEnglish = await values(pageEn, resultIds);
    assert.deepEqual(await values(pageDe, resultIds),
      inEnglish.map((text) => text.replace(".", ",")));
    assert.ok(inEnglish.some((text) => text.includes(".")), inEnglish.join(" "));
    await pageEn.close();
    await pageDe.close();
  });

  for (const [screen, viewport] of [["wide", wide], ["390x844", phone]]) {
    await check(`${screen}: Tab and Shift+Tab go round the window's ring`, async () => {
      const page = await open(english, viewport);
      const forward = [];
      for (let i = 0; i < focusRing.length; ++i) {
        await page.keyboard.press("Tab");
        forward.push(await focused(page));
      }
      // Past the last control the focus leaves the page for the browser, then comes back.
      assert.deepEqual(forward.slice(0, -1), focusRing.slice(1));
      await (await byId(page, "Text11(1)")).focus();
      const backward = [];
      for (let i = 1; i < focusRing.length; ++i) {
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        backward.push(await focused(page));
      }
      assert.deepEqual(backward, focusRing.slice(0, -1).reverse());
      await page.close();
    });

    await check(`${screen}: accessible names, Cell 000 to Cell 111 beside their labels, T, I, R, Run`,
      async () => {
        const page = await open(english, viewport);
        const named = accessibleNodes(await page.accessibility.snapshot())
          .filter((node) => node.role === "textbox" || node.role === "button")
          .map((node) => `${node.role} ${node.name}`);
        assert.deepEqual(named, [...cells.map((cell) => `textbox Cell ${cell}`), "button Run",
          "textbox T in millibits", "textbox I in millibits", "textbox R in millibits"]);
        // The box named after a cell is the one cell box on the row of that cell's label.
        const rows = await page.evaluate(() => [...document.querySelectorAll("#form1 > *")].map(
          (control) => {
            const box = control.getBoundingClientRect();
            return { top: box.top, bottom: box.bottom, middle: (box.top + box.bottom) / 2,
              text: control.textContent, name: control.getAttribute("aria-label") };
          }));
        for (const cell of cells) {
          const label = rows.find((row) => row.text === cell);
          const beside = rows.filter((row) => row.name?.startsWith("Cell ") &&
            row.top <= label.middle && label.middle <= row.bottom);
          assert.deepEqual(beside.map((row) => row.name), [`Cell ${cell}`]);
        }
        await page.close();
      });
  }

  await check("a failed Run after a good one: no stale result, the focus on the box at fault",
    async () => {
      const page = await open(english);
      await typeTableAndRun(page, tenToEighty);
      // "80" in 111 mistyped as "8O".
      await page.click('[id="Text4"]', { count: 3 });
      await page.keyboard.type("8O");
      await page.click('[id="Command1"]');
      assert.deepEqual(await errorReport(page), { title: layout.caption, open: true, modal: true,
        message: 'Type mismatch: the entry for 111 ("8O") is not a number.', button: "OK",
        focusInside: true });
      assert.deepEqual(await values(page, resultIds), ["", "", ""]);
      const invalid = () => page.evaluate(() =>
        [...document.querySelectorAll("[aria-invalid]")].map((box) =>
          `${box.id} ${box.getAttribute("aria-invalid")}`));
      assert.deepEqual(await invalid(), ["Text4 true"]);
      await closeReport(page, () => page.keyboard.press("Enter"));
      assert.equal(await focused(page), "Text4");
      assert.deepEqual(await page.evaluate(() => {
        const box = document.activeElement;
        return [box.value, box.selectionStart, box.selectionEnd];
      }), ["8O", 0, 2]);
      // Assistive technology hears the box as invalid until it is edited.
      const nodes = accessibleNodes(await page.accessibility.snapshot());
      assert.equal(nodes.find((node) => node.name === "Cell 111")?.invalid, "true");
      await page.keyboard.type("80");
      assert.deepEqual(await invalid(), []);
      assert.deepEqual(await values(page, entryIds), tenToEighty);
      await page.close();
    });

  await check("a failed Run that no entry caused: nothing stale, the focus back on Run", async () => {
    const page = await open(english);
    await typeTableAndRun(page, tenToEighty);
    await page.evaluate((ids) => ids.forEach((id) => (document.getElementById(id).value = "")),
      entryIds);
    await (await byId(page, "Text8")).focus();
    await page.keyboard.press("Enter"); // presses nothing in a box
    assert.equal((await errorReport(page)).open, false);
    await page.click('[id="Command1"]');
    assert.equal((await errorReport(page)).message,
      "Division by zero: the entries add up to zero.");
    assert.deepEqual(await values(page, resultIds), ["", "", ""]);
    await closeReport(page, () => page.keyboard.press("Escape"));
    assert.equal(await focused(page), "Command1");
    assert.equal(await page.evaluate(() => document.querySelectorAll("[aria-invalid]").length), 0);
    await page.close();
  });

  await check("a fit that never converges after a good Run: its T shown, I and R empty",
    async () => {
      const page = await open(german);
      await typeTableAndRun(page, tenToEighty);
      const earlier = await values(page, resultIds);
      await page.evaluate((ids) => ["1", "-3", "-7", "-6", "-8", "-2", "-7", "6"].forEach(
        (entry, cell) => (document.getElementById(ids[cell]).value = entry)), entryIds);
      await page.click('[id="Command1"]');
      assert.equal((await errorReport(page)).message,
        "The fit did not converge in 10000000 passes.");
      const [t, i, r] = await values(page, resultIds);
      assert.match(t, /^-?\d+(,\d+)?$/);
      assert.notEqual(t, earlier[0]);
      assert.deepEqual([i, r], ["", ""]);
      await closeReport(page, () => page.click("#error-ok"));
      assert.equal(await focused(page), "Command1");
      await page.close();
    });

  await check("a pasted spreadsheet row fills the eight boxes; other text pastes as usual",
    async () => {
      const page = await open(english);
      const paste = async (id, text) => {
        await page.evaluate((text) => navigator.clipboard.writeText(text), text);
        await (await byId(page, id)).focus();
        await page.keyboard.press("End");
        await page.keyboard.down("Control");
        await page.keyboard.press("v");
        await page.keyboard.up("Control");
      };
      await paste("Text6", "1\t2\t3,5\t4\t5\t\t7\t8\r\n");
      assert.deepEqual(await values(page, entryIds), ["1", "2", "3,5", "4", "5", "", "7", "8"]);
      await paste("Text6", "0\n0\n0\n0\n0\n0\n0\n9");
      assert.deepEqual(await values(page, entryIds), ["0", "0", "0", "0", "0", "0", "0", "9"]);
      await paste("Text5", "1\t2");
      // Two fields are no row: the text goes into the box at the caret.
      assert.deepEqual(await values(page, entryIds), ["0", "0", "0", "0", "01\t2", "0", "0",
        "9"]);
      // A failed Run marks 100; the row pasted over it is an edit that takes the mark away.
      await page.click('[id="Command1"]');
      await closeReport(page, () => page.click("#error-ok"));
      assert.equal(await page.evaluate(() =>
        document.getElementById("Text5").getAttribute("aria-invalid")), "true");
      // A year and eight values, nine fields; eight values between spaces.
      await paste("Text5", "2001\t10\t20\t30\t40\t50\t60\t70\t80\r\n");
      assert.deepEqual(await values(page, entryIds), tenToEighty);
      assert.equal(await page.evaluate(() => document.querySelectorAll("[aria-invalid]").length), 0);
      await paste("Text8", "1 2  3 4 5 6 7   8");
      assert.deepEqual(await values(page, entryIds), ["1", "2", "3", "4", "5", "6", "7", "8"]);
      await page.close();
    });

  await check("390x844: one column, text of 16 px and more, targets of 44x44, no sideways scroll",
    async () => {
      const page = await open(english, phone);
      await typeTableAndRun(page, tenToEighty);
      assert.deepEqual(await values(page, resultIds), ["-1.22", "0.95", "-0.27"]);
      let m = await measure(page);
      assert.equal(m.transform, "none");
      assertNothingOverflows(m);
      assertOneColumn(m);
      assertReadableAndTouchable(m);
      await screenshot(page, "web-phone.png");
      await screenshot(page, "web-phone-whole.png", { fullPage: true });
      // The report, too.
      await (await byId(page, "Text6")).click({ count: 3 });
      await page.keyboard.type("x");
      await page.click('[id="Command1"]');
      assert.ok((await errorReport(page)).open);
      m = await measure(page);
      assertNothingOverflows(m);
      assertReadableAndTouchable(m);
      await screenshot(page, "web-phone-report.png");
      await page.close();
    });

  // Figures, not checks: time to a page ready to type in, and the slowest table's Run.
  const readyTimes = [];
  for (let load = 0; load < 5; ++load) {
    const page = await open(english);
    readyTimes.push(await page.evaluate(() => performance.getEntriesByName("ready")[0].startTime));
    await page.close();
  }
  const page = await open(english);
  const worstRun = await page.evaluate((ids) => {
    ["0", "5", "5", "5", "5", "5", "5", "0"].forEach((entry, cell) =>
      (document.getElementById(ids[cell]).value = entry));
    const times = [];
    for (let run = 0; run < 5; ++run) {
      const start = performance.now();
      document.getElementById("Command1").click();
      times.push(performance.now() - start);
    }
    return times;
  }, entryIds);
  await page.close();
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  console.log(`ready to type in: median ${median(readyTimes).toFixed(0)} ms of 5 loads ` +
    `(${readyTimes.map((time) => time.toFixed(0)).join(", ")})`);
  console.log(`Run of 0,5,5,5,5,5,5,0 in the page: median ${median(worstRun).toFixed(1)} ms of 5`);
} finally {
  await english.close();
  await german.close();
}

finishChecks();
