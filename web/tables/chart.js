// The chart of T, I and R across the rows, drawn by Observable Plot as one SVG that holds its
// title, legend and axis labels, so that its download stands alone.
import * as Plot from "@observablehq/plot";

const measures = ["T", "I", "R"];
// Told apart by shape as well as by colour.
const colours = ["#4269d0", "#efb118", "#ff725c"];
const symbols = ["circle", "square", "triangle"];
const mostTicks = 40;
const chartTitle = "T, I and R in millibits across the rows";
// Each measure's marks a little beside the others', so that its whisker stands apart.
const offsets = [-5, 0, 5];

// The y domain: 0, every value and every bound of an interval, so that no mark falls outside.
function valueDomain(rows) {
  const numbers = rows.flatMap((row) => [...row.values, ...row.intervals.flat()])
    .filter((value) => value !== null && Number.isFinite(value));
  const low = Math.min(0, ...numbers);
  const high = Math.max(0, ...numbers);
  return low === high ? [-1, 1] : [low, high];
}

// rows: [{key, name, values: [T, I, R], intervals: [[low, high] of T, I and R] or []}], each
// value or end null where the row has none; xName: what names the rows.
export function drawChart(rows, xName) {
  const points = measures.map((measure, m) => rows.flatMap((row) =>
    row.values[m] === null ? [] : [{ line: row.key, measure, value: row.values[m] }]));
  const whiskers = measures.map((measure, m) => rows.flatMap((row) => {
    const [low, high] = row.intervals[m] ?? [null, null];
    return low === null || high === null ? [] : [{ line: row.key, measure, low, high }];
  }));
  const names = new Map(rows.map((row) => [row.key, row.name]));
  const lines = rows.map((row) => row.key);
  const step = Math.ceil(lines.length / mostTicks);
  const long = lines.length > 12 || [...names.values()].some((name) => name.length > 6);
  const legend = measures.flatMap((measure, m) => [
    Plot.dot([measure], {
      frameAnchor: "top-right", dx: -90 + 30 * m, dy: -50, r: 4,
      fill: colours[m], symbol: symbols[m],
    }),
    Plot.text([measure], { frameAnchor: "top-right", dx: -82 + 30 * m, dy: -50, textAnchor: "start" }),
  ]);
  const svg = Plot.plot({
    width: 960,
    height: 440,
    marginTop: 72,
    marginBottom: long ? 90 : 40,
    style: { fontSize: "12px", background: "white" },
    x: {
      type: "point",
      domain: lines,
      label: xName,
      labelAnchor: "center",
      labelOffset: long ? 80 : 34,
      ticks: lines.filter((_, k) => k % step === 0),
      tickFormat: (line) => names.get(line),
      tickRotate: long ? -45 : 0,
    },
    y: { label: "millibits", grid: true, domain: valueDomain(rows), nice: true },
    color: { domain: measures, range: colours },
    symbol: { domain: measures, range: symbols },
    marks: [
      Plot.text([chartTitle], {
        frameAnchor: "top-left", dy: -50, fontSize: 16, fontWeight: "bold", textAnchor: "start",
      }),
      ...legend,
      // Negative T: synergy.
      Plot.ruleY([0], { stroke: "black" }),
      // The bootstrap's intervals, as whiskers under the marks.
      ...whiskers.map((data, m) => Plot.ruleX(data, {
        x: "line", y1: "low", y2: "high", stroke: "measure", strokeWidth: 1.5, dx: offsets[m],
        className: "whiskers",
      })),
      ...points.map((data, m) => Plot.dot(data, {
        x: "line", y: "value", fill: "measure", symbol: "measure", r: 3.5, dx: offsets[m],
        className: "row-marks",
      })),
    ],
  });
  svg.setAttribute("role", "img");
  const title = document.createElementNS("http://www.w3.org/2000/svg", "title");
  title.textContent = chartTitle;
  svg.prepend(title);
  return svg;
}

export function svgText(svg) {
  return new XMLSerializer().serializeToString(svg);
}

// The chart at twice its size, for screens and documents that take no SVG.
export async function pngBlob(svg) {
  const image = new Image();
  image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svgText(svg));
  await image.decode();
  const scale = 2;
  const canvas = document.createElement("canvas");
  canvas.width = svg.width.baseVal.value * scale;
  canvas.height = svg.height.baseVal.value * scale;
  const context = canvas.getContext("2d");
  context.fillStyle = "white";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
  return new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
}
