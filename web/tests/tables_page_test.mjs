// Drives the page for many tables in Debian's headless Chromium as a person would, and holds
// its downloads against the native threeway-measures on the same files and options, byte for
// byte. Prints one line per check and a count line, and the timings; exits non-zero when a
// check fails. With --screenshots, writes the page with 30 years and their chart into DIR.
//   node tables_page_test.mjs SITE_DIR NATIVE_THREEWAY_MEASURES [--screenshots DIR]
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { check, finishChecks, launch, mulberry32 } from "./harness.mjs";

const [siteArgument, nativeCommand, option, screenshotDir] = process.argv.slice(2);
const siteDir = resolve(siteArgument);
const tablesUrl = pathToFileURL(`${siteDir}/tables.html`).href;
const calculatorUrl = pathToFileURL(`${siteDir}/index.html`).href;
const work = await mkdtemp(join(tmpdir(), "tables-page-"));

const random = mulberry32(20261216);
const counts = (limit) => Array.from({ length: 8 }, () => String(Math.floor(random() * limit)));
const codes = ["000", "001", "010", "011", "100", "101", "110", "111"];

function utf16le(text) {
  return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, "utf16le")]);
}

// Wide rows with labels, some quoted, and the failures a sheet holds.
const wideWithLabels = ["journal," + codes.join(","),
  ...Array.from({ length: 150 }, (_, k) =>
    (k % 10 === 4 ? `"Annals, Series ${k}"` : `Journal ${k}`) + "," + counts(500).join(",")),
  "Delta,12,7,n/a,4,5,6,7,8", "Gamma,1,2,3", "Dominant,23,0,8,48,50000,3,9,887",
  "Frequencies,0.5,1.5,2,3,4,5,6,7.25"].join("\n") + "\n";
// A German spreadsheet's export: semicolons, decimal commas, CRLF, a trailing delimiter, and a
// thousands separator that must be refused.
const germanExport = ["Jahr;" + codes.join(";") + ";",
  ...Array.from({ length: 40 }, (_, k) =>
    `${2001 + k};` + counts(90).map((c) => `${c},${k % 10}`).join(";") + ";"),
  "2041;1.234;2;3;4;5;6;7;8;"].join("\r\n") + "\r\n";
// "Unicode text" of a spreadsheet: UTF-16 with tabs.
const unicodeText = utf16le(["Land\t" + codes.join("\t"),
  ...["Österreich", "Česko", "Ελλάδα", "日本"].map((land) => land + "\t" + counts(300).join("\t"))]
  .join("\r\n") + "\r\n");
// Codes in another order, a total and notes ignored.
const reorderedCodes = "country,100,total,010,001,111,000,110,011,101,notes\n" +
  Array.from({ length: 25 }, (_, k) =>
    `Country ${k},` + counts(200).slice(0, 1).join() + ",999," + counts(200).slice(1).join(",") +
    ",seen").join("\n") + "\n";
// The inputs below draw from a generator of their own, so that the others stay as they were.
const ownRandom = mulberry32(20261217);
// Long input: counts of firms by region, sector, size and age, the rows in no order, a count
// left empty (0) and, in one region, a count that is not a number.
const regions = ["North", "South", "East"];
const firmCounts = (region) => ["manufacturing", "services", "trade"].flatMap((sector) =>
  ["small", "large"].flatMap((size) => ["young", "old"].map((age) =>
    `${region},${sector},${size},${age},` +
    (ownRandom() < 0.05 ? "" : Math.floor(ownRandom() * 60)))));
const firms = "region,sector,size,age,firms\n" +
  regions.flatMap(firmCounts).sort(() => ownRandom() - 0.5).join("\n") + "\n";
const firmsWithError = firms + "West,trade,small,old,many\nWest,trade,large,old,3\n";
// Records of papers, one a line, with four binary dimensions, by field and year, tab-separated.
const papers = "field\tyear\tuniversity\tindustry\tgovernment\tforeign\n" +
  Array.from({ length: 3000 }, () => [["physics", "biology"][Math.floor(ownRandom() * 2)],
    2019 + Math.floor(ownRandom() * 3),
    ...Array.from({ length: 4 }, () => (ownRandom() < 0.4 ? 1 : 0))].join("\t")).join("\n") + "\n";
// Wide rows of 2x2x2x2 tables under a header of their codes.
const fourBits = Array.from({ length: 16 }, (_, k) => k.toString(2).padStart(4, "0"));
const fourDimensional = "year," + fourBits.join(",") + "\n" + Array.from({ length: 20 },
  (_, k) => `${2001 + k},` + Array.from({ length: 16 }, () => Math.floor(ownRandom() * 400))
    .join(",")).join("\n") + "\n";

// Tables of counts for the bootstrap: 30 years, and 1,000 rows of counts 1 to 100, whose
// resamples often empty a cell, the slowest kind for the window's fit.
const ownCounts = (low, high) => Array.from({ length: 8 },
  () => low + Math.floor(ownRandom() * (high - low + 1)));
const intervalYears = "year\t" + codes.join("\t") + "\n" + Array.from({ length: 30 },
  (_, k) => `${1991 + k}\t` + ownCounts(0, 399).join("\t")).join("\n") + "\n";
const thousandTables = "table," + codes.join(",") + "\n" + Array.from({ length: 1000 },
  (_, k) => `t${k},` + ownCounts(1, 100).join(",")).join("\n") + "\n";

const years = (count) => "year\t" + codes.join("\t") + "\n" + Array.from({ length: count },
  (_, k) => `${1991 + k}\t` + counts(400).join("\t")).join("\n") + "\n";

function native(args, input) {
  const run = spawnSync(nativeCommand, args, { input, maxBuffer: 1 << 30 });
  assert.ok(run.status !== null && run.status <= 2, `threeway-measures: ${run.stderr}`);
  return { out: run.stdout, messages: run.stderr.toString() };
}


// A fresh tab on the page; every request it made is kept, and its downloads land in a folder
// of their own.
async function open(browser, url = tablesUrl) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  page.requests = [];
  page.on("request", (request) => page.requests.push(request.url()));
  page.downloads = await mkdtemp(join(work, "downloads-"));
  page.cdp = await page.createCDPSession();
  await page.cdp.send("Browser.setDownloadBehavior",
    { behavior: "allowAndName", downloadPath: page.downloads, eventsEnabled: true });
  await page.goto(url);
  if (url === tablesUrl) {
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  }
  return page;
}

// The bytes of the file that action makes the page download.
async function download(page, action) {
  const done = new Promise((resolve) => {
    const progress = (event) => {
      if (event.state !== "completed") return;
      page.cdp.off("Browser.downloadProgress", progress);
      resolve(event.guid);
    };
    page.cdp.on("Browser.downloadProgress", progress);
  });
  await action();
  return readFile(join(page.downloads, await done));
}

const runFinished = (page) => page.waitForFunction(() =>
  !document.getElementById("run").disabled &&
  /done|stopped/.test(document.getElementById("status").textContent), { timeout: 60000 });

// The long form's columns, chosen once the page has read them from the input's header.
async function chooseLongColumns(page, { dimensions, count = "", groups = [] }) {
  await page.select("#form", "long");
  await page.waitForFunction((last) =>
    [...document.querySelectorAll("#dimensions input")].some((box) => box.value === last),
  {}, dimensions.at(-1));
  for (const [fieldset, names] of [["dimensions", dimensions], ["groups", groups]]) {
    for (const name of names) {
      await page.$eval(`#${fieldset}`, (set, name) =>
        [...set.querySelectorAll("input")].find((box) => box.value === name).click(), name);
    }
  }
  await page.select("#count", count);
}

async function setOptions(page, { delimiter = "", decimal = "", header = false, test = false,
  bom = false, skipLines = "0", long = null, bootstrap = "", confidence = "0.95", seed = "1",
  interval = "percentile" }) {
  await page.select("#delimiter", delimiter);
  await page.select("#decimal-separator", decimal);
  for (const [id, on] of [["header", header], ["test", test], ["bom", bom]]) {
    if (await page.$eval(`#${id}`, (box) => box.checked) !== on) await page.click(`#${id}`);
  }
  for (const [id, value] of [["skip-lines", skipLines], ["bootstrap", bootstrap],
    ["confidence", confidence], ["seed", seed]]) {
    await page.$eval(`#${id}`, (box, value) => (box.value = value), value);
  }
  await page.select("#interval", interval);
  if (long !== null) await chooseLongColumns(page, long);
}

// Text put in "Tables" at once, as a paste of a large block puts it.
const fillTables = (page, text) => page.$eval("#tables", (area, text) => {
  area.value = text;
  area.dispatchEvent(new Event("input"));
}, text);

async function openFile(page, name, bytes) {
  const path = join(work, name);
  await writeFile(path, bytes);
  await (await page.$("#file")).uploadFile(path);
  await page.waitForFunction((name) =>
    document.getElementById("source").textContent.includes(name), {}, name);
  return path;
}

async function runAndDownloadCsv(page) {
  await page.click("#run");
  await runFinished(page);
  return download(page, () => page.click("#download-csv"));
}

const shownMessages = (page) => page.$$eval("#messages li", (items) =>
  items.map((item) => item.textContent));
// The marks that fall outside the y axis's span, from its lowest grid line to its highest.
const marksOutsideFrame = (page) => page.$eval("#chart svg", (svg) => {
  const ys = (elements, at) => [...svg.querySelectorAll(elements)].map(at);
  const grid = ys('g[aria-label="y-grid"] line', (line) => Number(line.getAttribute("y1")));
  const marks = ys("g.row-marks > *", (mark) => mark.transform.baseVal.consolidate().matrix.f);
  return marks.filter((y) => y < Math.min(...grid) - 1e-9 || y > Math.max(...grid) + 1e-9);
});
const markCount = (page) => page.$$eval("#chart g.row-marks > *",
  (marks) => marks.length);


const english = await launch("en-US");
const german = await launch("de-DE");
try {
  // The files and options of the command's own cases: what the page downloads is its output.
  const files = [
    ["wide with labels", "journals.csv", wideWithLabels, {}, []],
    ["wide with labels and the test", "journals.csv", wideWithLabels, { test: true }, ["--test"]],
    ["a German export with the test and a byte-order mark", "jahre.csv", germanExport,
      { test: true, bom: true }, ["--test", "--bom"]],
    ["a UTF-16 file", "unicode.txt", unicodeText, {}, []],
    ["a UTF-16 file with the test and the delimiter given", "unicode.txt", unicodeText,
      { test: true, delimiter: "\t" }, ["--test", "--delimiter", "tab"]],
    ["codes in another order, columns ignored, with the test", "countries.csv", reorderedCodes,
      { test: true }, ["--test"]],
    ["codes in another order, decimal point given, a title line skipped", "countries.csv",
      "Measures by country\n" + reorderedCodes, { decimal: ".", skipLines: "1" },
      ["--decimal-separator", ".", "--skip-lines", "1"]],
    ["four dimensions, wide under a header of their codes, with the test", "papers.csv",
      fourDimensional, { test: true }, ["--test"]],
    ["long counts by region, with the test", "firms.csv", firms,
      { test: true, long: { dimensions: ["sector", "size", "age"], count: "firms",
        groups: ["region"] } },
      ["--test", "--dims", "sector,size,age", "--count", "firms", "--by", "region"]],
    ["long counts, a group at fault: its error, no pooled table", "firms.csv", firmsWithError,
      { long: { dimensions: ["sector", "size", "age"], count: "firms", groups: ["region"] } },
      ["--dims", "sector,size,age", "--count", "firms", "--by", "region"]],
    ["long records of four dimensions by two columns, tab-separated, with the test",
      "papers.txt", papers,
      { test: true, long: { dimensions: ["university", "industry", "government", "foreign"],
        groups: ["field", "year"] } },
      ["--test", "--dims", "university,industry,government,foreign", "--by", "field,year"]],
    ["wide with labels, the test and intervals", "journals.csv", wideWithLabels,
      { test: true, bootstrap: "200", seed: "7" },
      ["--test", "--bootstrap", "200", "--seed", "7"]],
    ["a German export with BCa intervals at 90 %", "jahre.csv", germanExport,
      { bootstrap: "300", confidence: "0.9", interval: "bca" },
      ["--bootstrap", "300", "--confidence", "0.9", "--interval", "bca"]],
    ["long counts by region with intervals: the groups' and the pooled row's", "firms.csv", firms,
      { bootstrap: "500", seed: "3",
        long: { dimensions: ["sector", "size", "age"], count: "firms", groups: ["region"] } },
      ["--bootstrap", "500", "--seed", "3", "--dims", "sector,size,age", "--count", "firms",
        "--by", "region"]],
    ["long records of one table, without groups", "papers.txt", papers,
      { long: { dimensions: ["university", "industry", "government"] } },
      ["--dims", "university,industry,government"]],
  ];
  for (const [name, fileName, bytes, pageOptions, args] of files) {
    await check(`${name}: the CSV is the command's, byte for byte; its messages shown`,
      async () => {
        const page = await open(english);
        const path = await openFile(page, fileName, bytes);
        await setOptions(page, pageOptions);
        const csv = await runAndDownloadCsv(page);
        const command = native([...args, path]);
        assert.ok(csv.equals(command.out),
          `page:\n${csv.toString().slice(0, 800)}\ncommand:\n${command.out.toString().slice(0, 800)}`);
        const expected = command.messages.split("\n").filter((line) => line !== "")
          .map((line) => line.replace(/^threeway-measures: /, "").replaceAll(path, fileName));
        assert.deepEqual(await shownMessages(page), expected);
        await page.close();
      });
  }

  await check("failed rows are marked with their error; one mark per row and measure", async () => {
    const page = await open(english);
    await openFile(page, "journals.csv", wideWithLabels);
    await setOptions(page, { test: true });
    await page.click("#run");
    await runFinished(page);
    const failedRows = await page.$$eval("#results-table tr.failed", (rows) =>
      rows.map((row) => [row.cells[1].textContent, row.cells[row.cells.length - 1].textContent]));
    assert.deepEqual(failedRows, [
      ["Delta", 'Type mismatch: the entry for 010 ("n/a") is not a number.'],
      ["Gamma", "The row has 4 fields; the header names 9 columns."],
    ]);
    // The failed rows have no T, I or R to mark.
    assert.equal(await markCount(page), (wideWithLabels.trim().split("\n").length - 3) * 3);
    assert.deepEqual(await marksOutsideFrame(page), []);
    await page.close();
  });

  await check("long input: groups name the table's rows and the chart's; refused choices",
    async () => {
      const page = await open(english);
      await openFile(page, "firms.csv", firms);
      await chooseLongColumns(page, { dimensions: ["sector"], count: "firms" });
      await page.click("#run");
      assert.equal(await page.$eval("#status", (status) => status.textContent),
        "Choose two to eight dimensions, not 1.");
      await chooseLongColumns(page, { dimensions: ["size"], groups: ["sector"] });
      await page.click("#run");
      assert.equal(await page.$eval("#status", (status) => status.textContent),
        'The column "sector" has two roles; each column has one.');
      await page.$eval("#groups", (set) => set.querySelector("input:checked").click());
      await chooseLongColumns(page, { dimensions: ["age"], groups: ["region"] });
      await page.click("#run");
      await runFinished(page);
      const groups = native(["--dims", "sector,size,age", "--count", "firms", "--by", "region"],
        firms).out.toString().trim().split("\n").slice(1).map((row) => row.split(",")[0]);
      assert.deepEqual(await page.$$eval("#results-table tbody th",
        (cells) => cells.map((cell) => cell.textContent)), groups);
      assert.equal(await markCount(page), groups.length * 3);
      assert.deepEqual(await marksOutsideFrame(page), []);
      const texts = await page.$$eval("#chart svg text", (all) => all.map((t) => t.textContent));
      for (const text of ["region", "(all)", ...groups]) {
        assert.ok(texts.includes(text), `no text "${text}" in the chart`);
      }
      await page.close();
    });

  await check("the chart: an image with a title and axis labels; its SVG parses, its PNG is one",
    async () => {
      const page = await open(english);
      await openFile(page, "years.txt", years(30));
      await page.click("#run");
      await runFinished(page);
      assert.equal(await markCount(page), 90);
      assert.deepEqual(await marksOutsideFrame(page), []);
      const shown = await page.$eval("#chart svg", (svg) => ({
        role: svg.getAttribute("role"), title: svg.querySelector("title").textContent,
        texts: [...svg.querySelectorAll("text")].map((text) => text.textContent) }));
      assert.equal(shown.role, "img");
      assert.equal(shown.title, "T, I and R in millibits across the rows");
      for (const text of ["year", "millibits", "1991", "2020"]) {
        assert.ok(shown.texts.some((t) => t.includes(text)), `no text "${text}" in the chart`);
      }
      const svg = (await download(page, () => page.click("#download-svg"))).toString();
      const parsed = await page.evaluate((text) => {
        const document = new DOMParser().parseFromString(text, "image/svg+xml");
        return { error: document.querySelector("parsererror")?.textContent ?? null,
          root: document.documentElement.localName,
          marks: document.querySelectorAll("g.row-marks > *").length };
      }, svg);
      assert.deepEqual(parsed, { error: null, root: "svg", marks: 90 });
      const png = await download(page, () => page.click("#download-png"));
      assert.ok(png.subarray(0, 8).equals(Buffer.from("\x89PNG\r\n\x1a\n", "latin1")));
      assert.equal(png.readUInt32BE(16), 1920); // twice the chart's width
      await page.close();
    });

  await check("intervals: a whisker per row and measure that has one, inside the frame; " +
    "settings the command refuses are refused, and no result stays", async () => {
    const page = await open(english);
    await openFile(page, "years.txt", intervalYears);
    await setOptions(page, { bootstrap: "200" });
    await page.click("#run");
    await runFinished(page);
    const rows = native(["--bootstrap", "200"], intervalYears).out.toString()
      .trim().split("\n").slice(1).map((row) => row.split("\t"));
    const intervals = rows.flatMap((fields) => [5, 7, 9].filter((k) => fields[k] !== ""));
    assert.ok(intervals.length > 30, `${intervals.length} intervals`);
    assert.equal(await page.$$eval("#chart g.whiskers > *", (rules) => rules.length),
      intervals.length);
    // Every whisker's ends within the grid lines: the y axis spans the intervals.
    const outside = await page.$eval("#chart svg", (svg) => {
      const grid = [...svg.querySelectorAll('g[aria-label="y-grid"] line')]
        .map((line) => Number(line.getAttribute("y1")));
      return [...svg.querySelectorAll("g.whiskers line")]
        .flatMap((line) => [Number(line.getAttribute("y1")), Number(line.getAttribute("y2"))])
        .filter((y) => y < Math.min(...grid) - 1e-9 || y > Math.max(...grid) + 1e-9);
    });
    assert.deepEqual(outside, []);
    assert.equal(await markCount(page), 90);
    if (option === "--screenshots") {
      await mkdir(screenshotDir, { recursive: true });
      // The results: the chart above the table of the 30 years.
      await page.setViewport({ width: 1100, height: 2400 });
      await (await page.$("#results")).screenshot({ path: join(screenshotDir, "web-tables.png") });
    }
    for (const [settings, refusal] of [
      [{ bootstrap: "10" }, "The number of resamples must be from 100 to 1000000."],
      [{ bootstrap: "2.5" }, "Bootstrap resamples: a whole number from 100 to 1,000,000, or 0 " +
        "for none."],
      [{ bootstrap: "200", confidence: "1" }, "The confidence level must lie between 0 and 1."],
      [{ bootstrap: "200", seed: "-1" }, "The seed is a whole number from 0 to " +
        "9,007,199,254,740,991."]]) {
      await setOptions(page, settings);
      await page.click("#run");
      await page.waitForFunction((text) =>
        document.getElementById("status").textContent === text, {}, refusal);
      // No result of the run before stays beside the refusal.
      assert.equal(await page.$eval("#results", (results) => results.hidden), true);
    }
    await page.close();
  });

  await check("keyboard only, de-DE: paste a block, the test, Run, Download CSV", async () => {
    const page = await open(german);
    const [header, ...rows] = years(12).split("\n");
    const block = [header, ...rows.map((row) => row.replace(/\t(\d+)\t/g, "\t$1,5\t"))]
      .join("\n");
    await page.evaluate((text) => navigator.clipboard.writeText(text), block);
    const focusedName = () => page.evaluate(() => {
      const element = document.activeElement;
      return element.labels?.[0]?.textContent ?? element.textContent;
    });
    const tabTo = async (name) => {
      for (let presses = 0; presses < 20; ++presses) {
        await page.keyboard.press("Tab");
        if (await focusedName() === name) return;
      }
      assert.fail(`Tab never reaches "${name}"`);
    };
    await tabTo("Tables");
    await page.keyboard.down("Control");
    await page.keyboard.press("v");
    await page.keyboard.up("Control");
    assert.equal(await page.$eval("#tables", (area) => area.value), block);
    await tabTo("Likelihood-ratio test");
    await page.keyboard.press("Space");
    await tabTo("Run");
    await page.keyboard.press("Enter");
    await runFinished(page);
    await tabTo("Download CSV");
    const csv = await download(page, () => page.keyboard.press("Enter"));
    // A German browser reads a pasted block with decimal commas.
    assert.ok(csv.equals(native(["--test", "--decimal-separator", ","], block).out),
      csv.toString().slice(0, 400));
    assert.match(csv.toString(), /\t-?\d+,\d+\t/);
    await page.close();
  });

  await check("every control has its accessible name; progress is announced", async () => {
    const page = await open(english);
    await page.type("#tables", "10,20,30,40,50,60,70,80");
    await page.click("#run");
    await runFinished(page);
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      (node.children ?? []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    const named = (role, name) => nodes.some((node) => node.role === role && node.name === name);
    for (const [role, name] of [["textbox", "Tables"], ["button", "Open a file"],
      ["checkbox", "Likelihood-ratio test"], ["spinbutton", "Bootstrap resamples"],
      ["button", "Run"], ["button", "Cancel"], ["button", "Download CSV"],
      ["button", "Download chart (SVG)"], ["button", "Download chart (PNG)"],
      ["combobox", "Delimiter"], ["combobox", "Decimal separator"],
      ["spinbutton", "Confidence level"], ["spinbutton", "Seed"], ["combobox", "Interval"]]) {
      assert.ok(named(role, name), `no ${role} named "${name}"`);
    }
    assert.equal(await page.$eval("#status", (status) => status.getAttribute("role")), "status");
    assert.equal(await page.$eval("#progress", (bar) => bar.getAttribute("aria-label")),
      "Rows done");
    await page.close();
  });

  await check("the calculator links to this page, this page back; both load nothing else",
    async () => {
      const page = await open(english, calculatorUrl);
      await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
      await Promise.all([page.waitForNavigation(), page.click("#other-page a")]);
      assert.equal(page.url(), tablesUrl);
      await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
      await page.type("#tables", "10,20,30,40,50,60,70,80");
      await page.click("#run");
      await runFinished(page);
      await Promise.all([page.waitForNavigation(), page.click("header a")]);
      assert.equal(page.url(), calculatorUrl);
      const outside = page.requests.filter((url) =>
        !url.startsWith(pathToFileURL(siteDir).href + "/") && !url.startsWith("data:") &&
        !url.startsWith("blob:"));
      assert.deepEqual(outside, []);
      await page.close();
    });

  const manyRows = "journal," + codes.join(",") + "\n" + Array.from({ length: 100000 },
    (_, k) => `J${k},` + counts(1000).join(",")).join("\n") + "\n";
  let timing = null;
  await check("100,000 wide rows with the test: at most 3 s, the page answering meanwhile",
    async () => {
      const page = await open(english);
      await fillTables(page, manyRows);
      await setOptions(page, { test: true });
      // A timer on the main thread, every 20 ms, while the rows are computed.
      timing = await page.evaluate(() => new Promise((resolve) => {
        const ticks = [];
        const timer = setInterval(() => ticks.push(performance.now()), 20);
        const status = document.getElementById("status");
        const progress = document.getElementById("progress");
        const start = performance.now();
        let computed = null; // when the last row came in, before the table and chart are drawn
        new MutationObserver(() => {
          if (computed === null && progress.value === 100000) computed = performance.now();
          // "100,000 rows done (1.2 s).", or "..., 1 of them failed (1.2 s)."
          if (!/^[\d,]+ rows done.* \([\d.]+ s\)\.$/.test(status.textContent)) return;
          const end = performance.now();
          clearInterval(timer);
          const during = ticks.filter((tick) => tick <= computed);
          const gaps = during.map((tick, k) => tick - (k === 0 ? start : during[k - 1]));
          resolve({ ms: end - start, ticks: during.length, longestGapMs: Math.max(...gaps),
            drawMs: end - computed });
        }).observe(document.body, { childList: true, characterData: true, subtree: true,
          attributes: true });
        document.getElementById("run").click();
      }));
      assert.ok(timing.ms <= 3000, `${timing.ms.toFixed(0)} ms`);
      // The workers take both cores, so the main thread's timer waits its turn at times.
      assert.ok(timing.longestGapMs <= 500, `the timer waited ${timing.longestGapMs} ms`);
      assert.equal(await page.$$eval("#results-table tbody tr", (rows) => rows.length), 1000);
      const csv = await download(page, () => page.click("#download-csv"));
      assert.ok(csv.equals(native(["--test"], manyRows).out), "the download is not the command's");
      await page.close();
    });

  let bootstrapMs = null;
  await check("1,000 tables with 1,000 resamples each: at most 5 s, the CSV the command's",
    async () => {
      const page = await open(english);
      await fillTables(page, thousandTables);
      await setOptions(page, { bootstrap: "1000" });
      const started = Date.now();
      await page.click("#run");
      await runFinished(page);
      bootstrapMs = Date.now() - started;
      assert.match(await page.$eval("#status", (status) => status.textContent),
        /^1,000 rows done/);
      assert.ok(bootstrapMs <= 5000, `${bootstrapMs} ms`);
      const csv = await download(page, () => page.click("#download-csv"));
      assert.ok(csv.equals(native(["--bootstrap", "1000"], thousandTables).out),
        "the download is not the command's");
      await page.close();
    });

  await check("Cancel stops the workers at once, and the next Run works", async () => {
    // A browser of its own, so that its list of workers holds this page's alone.
    const browser = await launch("en-US");
    const page = await open(browser);
    await fillTables(page, manyRows);
    await setOptions(page, { test: true });
    await page.click("#run");
    await page.waitForFunction(() => document.getElementById("progress").value > 0);
    // The browser's own list of workers.
    const browserSession = await page.browser().target().createCDPSession();
    const workerIds = async () => (await browserSession.send("Target.getTargets")).targetInfos
      .filter((target) => target.type === "worker").map((target) => target.targetId);
    const running = await workerIds();
    assert.equal(running.length, 2);
    await page.click("#cancel");
    await page.waitForFunction(() =>
      document.getElementById("status").textContent.startsWith("Cancelled after"));
    // The workers that computed are gone at once; two fresh ones wait for the next Run.
    for (let wait = 0; ; ++wait) {
      const now = await workerIds();
      if (now.length === 2 && !now.some((id) => running.includes(id))) break;
      assert.ok(wait < 20, `the workers still run after Cancel: ${running} ${now}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const done = await page.$eval("#progress", (bar) => bar.value);
    assert.ok(done < 100000, `${done} rows done before Cancel took`);
    assert.equal(await page.$eval("#results", (results) => results.hidden), true);
    await fillTables(page, "10,20,30,40,50,60,70,80\n");
    const csv = await runAndDownloadCsv(page);
    assert.equal(csv.toString(), "line,T,I,R,N,G2,df,p,error\n" +
      "1,-1.22,0.95,-0.27,360,0.4728483045,1,0.4916797254,\n");
    await browser.close();
  });
  if (timing !== null) {
    console.log(`100,000 rows with the test in the page: ${timing.ms.toFixed(0)} ms; the main ` +
      `thread's 20 ms timer fired ${timing.ticks} times while the rows were computed, the ` +
      `longest wait ${timing.longestGapMs.toFixed(0)} ms; the table and chart then took ` +
      `${timing.drawMs.toFixed(0)} ms`);
  }
  if (bootstrapMs !== null) {
    console.log(`1,000 tables with 1,000 resamples each in the page: ${bootstrapMs} ms`);
  }
} finally {
  await english.close();
  await german.close();
  await rm(work, { recursive: true, force: true });
}

finishChecks();
