// The page in a real browser (Chromium, headless, through puppeteer-core),
// opened from file:// as a user opens it from a USB stick. Every case of
// the end-to-end table that has a meaning in the page must show the
// command-line tool's own output; the page must work with the keyboard,
// fit a phone's screen and make no network request. Prints the page's
// size and speed.
//
//   FORMASSE_PAGE        the built page (default: ../build-web/web/formasse.html)
//   FORMASSE_CASES       the directory the end-to-end suite wrote its cases to
//   FORMASSE_CHROMIUM    the browser (default: chromium on PATH)
//   FORMASSE_SCREENSHOTS a directory for the screenshots (default: none kept)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pagePath = path.resolve(process.env.FORMASSE_PAGE || path.join(root, "build-web/web/formasse.html"));
const casesDir = process.env.FORMASSE_CASES;
const shotsDir = process.env.FORMASSE_SCREENSHOTS || "";
const pageUrl = pathToFileURL(pagePath).href;
const shippedData = fs.readFileSync(path.join(root, "data/ATOMDATA.CSV"));

if (!casesDir) {
  console.error("FORMASSE_CASES must name the directory of the end-to-end cases (see doc/web.md)");
  process.exit(2);
}

function findChromium() {
  if (process.env.FORMASSE_CHROMIUM) return process.env.FORMASSE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH; set FORMASSE_CHROMIUM");
}

// ---- a small harness: named checks, every failure listed at the end ----
const failures = [];
let checks = 0;
function expectEqual(got, want, what) {
  checks++;
  if (got !== want) failures.push(`${what}\n    got:  ${JSON.stringify(got)}\n    want: ${JSON.stringify(want)}`);
}
function expectTrue(ok, what) {
  checks++;
  if (!ok) failures.push(what);
}

// The run's output as the page shows it: CR LF as one line end, and the
// line ends that begin and end it dropped.
function shown(text) {
  return text.replace(/\r\n/g, "\n").replace(/^\n+|\n+$/g, "");
}

// ---- the end-to-end table, and which of its cases the page can ask ----
function bytesOf(field) {
  return typeof field === "string" ? Buffer.from(field, "utf8") : Buffer.from(field.hex, "hex");
}

function readCases() {
  const lines = fs.readFileSync(path.join(casesDir, "cases.jsonl"), "utf8").split("\n").filter(Boolean);
  return lines.map((line) => JSON.parse(line));
}

// Why a case has no meaning in the page, or null when it has one.
function notInPage(c) {
  if (c.output !== "captured") return "standard output that cannot be written";
  if (c.unprivileged) return "file permissions";
  if (c.settings) return "a settings file (a page has no program directory)";
  if (c.data === null) return "no data file beside the program";
  if (c.args.length < 1 || c.args.length > 2) return "not one or two arguments";
  if (c.args.some((a) => typeof a !== "string")) return "arguments that are no UTF-8 text";
  if (c.args[0] === "") return "an empty formula (the page waits for one)";
  // The page always passes its decimals, so a formula field never asks for
  // the version; the usage view names it.
  if (c.args.length === 1 && c.args[0] === "--version") return "--version alone (the page always passes decimals)";
  if (c.out === null || c.err === null) return "output that is no Shift_JIS";
  return null;
}

function hashFor(args) {
  let h = "#f=" + encodeURIComponent(args[0]);
  if (args.length === 2) h += "&d=" + encodeURIComponent(args[1]);
  return h;
}

// ---- the browser ----
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "formasse-chromium-"));
const args = [
  "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args,
  userDataDir,
});

const requests = [];  // everything the page asked for besides itself
const pageErrors = [];

async function openPage(hash = "", viewport = { width: 1024, height: 768 }, url = pageUrl) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().split("#")[0] === url) {
      request.continue();
    } else {
      requests.push(request.url().slice(0, 120));
      request.abort();
    }
  });
  page.on("pageerror", (e) => pageErrors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") pageErrors.push(m.text().slice(0, 200));
  });
  const opened = performance.now();
  await page.goto(url + hash);
  await page.waitForSelector("html[data-ready]");
  const ready = performance.now() - opened;
  return { page, ready };
}

// Sets the address as a bookmark or a link would, and waits for the page
// to answer it.
async function ask(page, hash) {
  await page.evaluate((h) => new Promise((resolve) => {
    if (location.hash === h) return resolve();
    window.addEventListener("hashchange", () => setTimeout(resolve, 0), { once: true });
    location.hash = h;
  }), hash);
}

async function resultOf(page) {
  return page.$eval("#result", (e) => ({ text: e.textContent, status: e.dataset.status }));
}

async function dataInUse(page) {
  return page.$eval("#data-in-use", (e) => e.textContent);
}

async function useDataFile(page, file) {
  const input = await page.$("#data-file");
  await input.uploadFile(file);
  const name = path.basename(file);
  await page.waitForFunction((n) => document.getElementById("data-in-use").textContent.startsWith(n + "（"), {}, name);
}

async function useShippedData(page) {
  const shown = await page.$eval("#shipped-data", (b) => !b.hidden);
  if (shown) await page.click("#shipped-data");
}

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "formasse-web-"));

try {
  // ---- every applicable case of the end-to-end table ----
  const cases = readCases();
  const skipped = new Map();
  const applicable = [];
  for (const c of cases) {
    const why = notInPage(c);
    if (why === null) applicable.push(c);
    else skipped.set(why, (skipped.get(why) || 0) + 1);
  }
  expectTrue(applicable.length > 0, "the end-to-end table has cases for the page");

  const { page } = await openPage();
  const byData = new Map();
  for (const c of applicable) {
    if (!byData.has(c.data)) byData.set(c.data, []);
    byData.get(c.data).push(c);
  }
  let asked = 0;
  for (const [data, group] of byData) {
    const file = path.join(casesDir, typeof data === "string" ? data : "");
    const bytes = fs.readFileSync(file);
    // The shipped data is the page's own; any other is picked by the user.
    if (bytes.equals(shippedData)) await useShippedData(page);
    else await useDataFile(page, file);
    for (const c of group) {
      // The usage screen, however it is asked for, is the page's usage view.
      if (c.args.length === 1 && ["/?", "--help", "-h"].includes(c.args[0])) {
        expectEqual(await page.$eval("#usage", (e) => e.textContent), shown(c.out), `${c.test}: the usage view`);
        asked++;
        continue;
      }
      await ask(page, hashFor(c.args));
      const got = await resultOf(page);
      const what = `${c.test}: ${JSON.stringify(c.args).slice(0, 80)} with ${data}`;
      expectEqual(got.text, shown(c.out + c.err), what);
      expectEqual(got.status, String(c.status), what + " (status)");
      asked++;
    }
  }
  console.log(`end-to-end cases: ${asked} of ${cases.length} asked in the page`);
  for (const [why, n] of skipped) console.log(`  not in the page: ${n} with ${why}`);

  const expected = (args, data = null) => {
    const c = applicable.find((x) => JSON.stringify(x.args) === JSON.stringify(args) &&
      (data === null ? fs.readFileSync(path.join(casesDir, x.data)).equals(shippedData) : x.data === data));
    if (!c) throw new Error("no end-to-end case for " + JSON.stringify(args));
    return shown(c.out + c.err);
  };

  // ---- the keyboard alone: type, choose the decimals, keep the address ----
  {
    const { page } = await openPage();
    expectEqual(await page.$eval("html", (e) => e.lang), "ja", "the page's language");
    expectEqual(await page.$eval("#result", (e) => e.getAttribute("aria-live")), "polite", "the result is announced");
    expectEqual(await page.evaluate(() => document.activeElement.id), "formula", "the formula field has the focus");
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.id), "decimals", "Tab reaches the decimals");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    expectEqual(await page.$eval("#decimals", (e) => e.value), "3", "3 decimals chosen with the keyboard");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    await page.keyboard.type("CuSO4.5H2O");
    expectEqual((await resultOf(page)).text, expected(["CuSO4.5H2O", "3"]), "typed CuSO4.5H2O with 3 decimals");
    expectEqual(new URL(page.url()).hash, "#f=CuSO4.5H2O&d=3", "the address holds the question");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.id), "data-file", "Tab reaches the data file");
    // The result as you type: one character more or less at a time.
    await page.focus("#formula");
    await page.keyboard.press("End");
    for (let i = 0; i < "5H2O".length; ++i) await page.keyboard.press("Backspace");
    const invalid = applicable.find((c) => c.args.length === 1 && c.args[0] === "H2O.");
    expectEqual((await resultOf(page)).text, shown(invalid.out), "CuSO4. typed: the invalid-formula message");
    await page.keyboard.press("Backspace");
    const partial = await resultOf(page);
    expectTrue(partial.status === "0" && partial.text.startsWith("化学式：CuSO4　　分子量／式量＝ "),
               "CuSO4 weighed as the dot is taken back: " + partial.text);
    expectEqual(new URL(page.url()).hash, "#f=CuSO4&d=3", "the address follows the typing");
    await page.close();
  }

  // ---- an address opened as a bookmark shows its result at once ----
  {
    const { page } = await openPage("#f=" + encodeURIComponent("[Cu(NH3)4]SO4") + "&d=0");
    const got = await resultOf(page);
    expectEqual(await page.$eval("#formula", (e) => e.value), "[Cu(NH3)4]SO4", "the bookmarked formula is in the field");
    expectEqual(await page.$eval("#decimals", (e) => e.value), "0", "the bookmarked decimals are chosen");
    expectTrue(got.text.includes("[Cu(NH3)4]SO4") && got.status === "0", "a bookmark shows its result at once: " + got.text);
    await page.close();
  }

  // ---- after the overflow stop the page keeps working ----
  {
    const { page } = await openPage("#d=3");
    await page.type("#formula", "H" + "9".repeat(40));
    const stop = await resultOf(page);
    expectEqual(stop.status, "3", "the overflow stop's status");
    expectTrue(stop.text.startsWith("Floating point error: Overflow."), "the overflow report is shown: " + stop.text);
    await page.$eval("#formula", (e) => { e.select(); });
    await page.keyboard.type("CuSO4.5H2O");
    expectEqual((await resultOf(page)).text, expected(["CuSO4.5H2O", "3"]), "a result after the overflow stop");
    await page.close();
  }

  // ---- a data file of the user's, and back to the shipped one ----
  {
    const { page } = await openPage("#f=H2O&d=3");
    const mine = path.join(tmp, "mine.csv");
    let csv = "No,Symbol,Name,English,Group,Period,Weight\r\n1,H,,,,,2.5\r\n2,He,,,,,4\r\n";
    for (let i = 3; i <= 8; ++i) csv += `${i},X,,,,,${i === 8 ? 16 : ""}\r\n`;
    fs.writeFileSync(mine, csv);
    const before = await resultOf(page);
    await useDataFile(page, mine);
    expectTrue((await dataInUse(page)).startsWith("mine.csv（"), "the page names the picked file: " + (await dataInUse(page)));
    expectTrue(await page.$eval("#shipped-data", (b) => getComputedStyle(b).display !== "none"),
               "a way back to the shipped data is shown");
    expectEqual((await resultOf(page)).text, "化学式：H2O　　分子量／式量＝ 21.000", "H2O weighed with the picked file");
    await page.click("#shipped-data");
    expectEqual(await dataInUse(page), "同梱の ATOMDATA.CSV", "back to the shipped data");
    expectEqual((await resultOf(page)).text, before.text, "the shipped data's result again");
    expectTrue(await page.$eval("#shipped-data", (b) => getComputedStyle(b).display === "none"),
               "no way back shown when the shipped data is in use");
    await page.close();
  }

  // ---- a data file far larger than any line the tool reads ----
  {
    // The table's largest data file four times over: the tool reads no
    // further than its first lines, so every answer must stay the same.
    let largest = null;
    for (const data of byData.keys()) {
      const size = fs.statSync(path.join(casesDir, data)).size;
      if (largest === null || size > largest.size) largest = { data, size };
    }
    const big = path.join(tmp, "big.csv");
    const bytes = fs.readFileSync(path.join(casesDir, largest.data));
    fs.writeFileSync(big, Buffer.concat([bytes, bytes, bytes, bytes]));
    const { page } = await openPage();
    const picked = performance.now();
    await useDataFile(page, big);
    const loaded = performance.now() - picked;
    for (const c of byData.get(largest.data)) {
      await ask(page, hashFor(c.args));
      expectEqual((await resultOf(page)).text, shown(c.out + c.err), `${c.test}: ${c.args[0].slice(0, 20)} with ${largest.data} four times over`);
    }
    console.log(`a data file of ${(4 * largest.size / 1048576).toFixed(0)} MB: ${loaded.toFixed(0)} ms from picking it to its use`);
    await page.close();
  }

  // ---- the same page from a web server ----
  {
    const served = [];
    const server = http.createServer((request, response) => {
      served.push(request.url);
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(fs.readFileSync(pagePath));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const { page } = await openPage("#f=CuSO4.5H2O&d=3", undefined, `${origin}/formasse.html`);
    expectEqual((await resultOf(page)).text, expected(["CuSO4.5H2O", "3"]), "the page over HTTP");
    // Even a script of the page's own could send nothing anywhere: its
    // policy refuses every connection, to its own server too.
    const before = pageErrors.length;
    const sent = await page.evaluate((to) => fetch(to + "/sent").then(() => true, () => false), origin);
    expectTrue(!sent, "a fetch from the page is refused");
    expectTrue(pageErrors.slice(before).every((e) => e.includes("Content Security Policy")), "refused by the page's policy");
    pageErrors.splice(before);
    expectEqual(served.join(" "), "/formasse.html", "the server was asked for the page alone");
    await page.close();
    server.close();
  }

  // ---- phone, tablet and desktop: the result in sight, nothing wider ----
  for (const [name, viewport] of [["desktop", { width: 1280, height: 800 }],
                                   ["tablet", { width: 768, height: 1024 }],
                                   ["phone", { width: 360, height: 740, isMobile: true, hasTouch: true }]]) {
    const { page } = await openPage("#f=CuSO4.5H2O&d=3", viewport);
    const fit = await page.evaluate(() => {
      const r = document.getElementById("result").getBoundingClientRect();
      return {
        inside: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && r.height > 0,
        wide: document.documentElement.scrollWidth > innerWidth,
      };
    });
    expectTrue(fit.inside, `${name}: the result is inside the visible area`);
    expectTrue(!fit.wide, `${name}: nothing is wider than the screen`);
    const shot = path.join(shotsDir || tmp, `page-${name}.png`);
    await page.screenshot({ path: shot });
    expectTrue(fs.statSync(shot).size > 0, `${name}: a screenshot`);
    await page.close();
  }

  // The picture for the README: the page's content at a small desktop size.
  if (shotsDir) {
    const { page } = await openPage("#f=CuSO4.5H2O&d=3", { width: 760, height: 460 });
    await (await page.$("main")).screenshot({ path: path.join(shotsDir, "page.png") });
    await page.close();
  }

  // ---- figures ----
  {
    const size = fs.statSync(pagePath).size;
    const opens = [];
    const firsts = [];
    for (let i = 0; i < 5; ++i) {
      const { page, ready } = await openPage("#f=CuSO4.5H2O&d=3");
      opens.push(ready);
      firsts.push(await page.evaluate(() => performance.getEntriesByName("formasse-first-result")[0].startTime));
      await page.close();
    }
    const { page } = await openPage();
    await page.$eval("#formula", (e) => {
      e.value = "H".repeat(598);
      e.dispatchEvent(new Event("input"));
    });
    await page.focus("#formula");
    await page.keyboard.press("End");
    await page.evaluate(() => {
      window.keyTimes = [];
      let down = 0;
      document.addEventListener("keydown", () => { down = performance.now(); }, true);
      new MutationObserver(() => window.keyTimes.push(performance.now() - down))
        .observe(document.getElementById("result"), { childList: true, characterData: true, subtree: true });
    });
    const rounds = 100;
    for (let i = 0; i < rounds; ++i) {
      await page.keyboard.press("H");
      await page.keyboard.press("Backspace");
    }
    const times = await page.evaluate(() => window.keyTimes);
    expectEqual(times.length, 2 * rounds, "every keystroke updated the result");
    const full = await page.evaluate(() => {
      const f = document.getElementById("formula");
      f.value = "H".repeat(599);
      f.dispatchEvent(new Event("input"));
      return document.getElementById("result").textContent;
    });
    expectEqual(full, "化学式：" + "H".repeat(599) + "　　分子量／式量＝ 599.0", "the 599-byte formula");
    await page.close();
    const sorted = (a) => [...a].sort((x, y) => x - y);
    const median = (a) => sorted(a)[Math.floor(a.length / 2)];
    const max = (a) => sorted(a)[a.length - 1];
    console.log(`page size: ${size} bytes (${(size / 1024).toFixed(1)} KB)`);
    console.log(`open to first result: median ${median(firsts).toFixed(1)} ms in the page, ` +
      `${median(opens).toFixed(1)} ms until the test saw it (${opens.length} openings)`);
    const p90 = (a) => sorted(a)[Math.floor(a.length * 0.9)];
    console.log(`keystroke to updated result, 599-byte formula: median ${median(times).toFixed(1)} ms, ` +
      `90% within ${p90(times).toFixed(1)} ms, max ${max(times).toFixed(1)} ms (${times.length} keystrokes)`);
  }

  expectEqual(requests.join("\n"), "", "the page asked for nothing but itself");
  expectEqual(pageErrors.join("\n"), "", "no error or warning on the page's console");
} finally {
  await browser.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  fs.rmSync(tmp, { recursive: true, force: true });
}

if (failures.length > 0) {
  console.error(`${failures.length} of ${checks} checks failed:`);
  for (const f of failures) console.error("  " + f);
  process.exit(1);
}
console.log(`all ${checks} checks passed`);
