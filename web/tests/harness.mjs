// What the web tests share: a replayable generator, Debian's headless Chromium in a language,
// and named checks that go on after a failure and end the process with their tally.
import puppeteer from "puppeteer-core";

// A small deterministic generator, so that a failure can be replayed.
export function mulberry32(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export function launch(language) {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      // Headless Chromium takes the page's languages from --accept-lang, not from --lang.
      `--lang=${language}`, `--accept-lang=${language}`],
    env: { ...process.env, LANGUAGE: language.replace("-", "_") },
  });
}

let passed = 0;
let failed = 0;

export async function check(name, body) {
  try {
    await body();
    ++passed;
    console.log(`PASS ${name}`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${name}\n     ${String(error.stack).replaceAll("\n", "\n     ")}`);
  }
}

export function finishChecks() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}
