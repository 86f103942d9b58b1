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
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { expectEqual, expectTrue, launchBrowser, reportChecks } from "./harness.mjs";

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



// The run's output as the page shows it: CR LF as one line end, and the
// line ends that begin and end it dropped.
function shown(text) {
  return text.replace(/\r\n/g, "\n").replace(/^\n+|\n+$/g, "");
}

// ---- the end-to-end table, and which of its cases the page can ask ----
function bytesOf(field) {
  return typeof field === "string" ? Buffer.from(field, "utf8") : Buffer.from(field.hex, "hex");
}

// Every cases-*.jsonl file of the table: one for each process of the
// suite that wrote it.
function readCases() {
  const files = fs.readdirSync(casesDir).filter((name) => /^cases-.*\.jsonl$/.test(name)).sort();
  const lines = files.flatMap((name) => fs.readFileSync(path.join(casesDir, name), "utf8").split("\n").filter(Boolean));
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

function decoded(text) {
  return decodeURIComponent(text);
}

// One invalid formula for each way the evaluator can fail: the cause the
// engine reports and the text the page marks in its copy of the formula
// ("\u00a0": the place after the last character).
const invalidCauses = [
  ["H".repeat(600), "too_long", "H"],
  ["2H2O", "starts_with_digit", "2"],
  ["CuSO4.05H2O", "starts_with_zero", "0"],
  ["cuso4", "small_letter_first", "c"],
  [".H2O", "bad_first_char", "."],
  ["H2O.", "separator_last", "."],
  ["NaCl.2", "empty_terms", "\u00a0"],
  ["Ca3(PO4]2", "unclosed_bracket", "("],
  ["H2O)", "unmatched_closer", ")"],
  ["(H.O)", "dot_cuts_brackets", "."],
  ["Xx", "unknown_symbol", "Xx"],
  ["H0", "zero_weight", "H0"],
  ["H2O!", "bad_char", "!"],
];

function hashFor(args) {
  let h = "#f=" + encodeURIComponent(args[0]);
  if (args.length === 2) h += "&d=" + encodeURIComponent(args[1]);
  return h;
}

// ---- the browser ----
const { browser, close: closeBrowser } = await launchBrowser();

const requests = [];  // everything the page asked for besides itself
const pageErrors = [];

async function openPage(hash = "", viewport = { width: 1024, height: 768 }, url = pageUrl, scheme = "light") {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    // The page itself, and nothing else: the module's bytes are in it.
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

// The working as shown: whether it is there, its total and the value its
// top level gives back.
async function workingOf(page) {
  return page.evaluate(() => {
    const w = document.getElementById("working");
    const body = document.getElementById("working-body");
    const total = body.querySelector(".working-total strong");
    const top = body.querySelector(":scope > .level > .level-sum strong, :scope > .level > .level-value strong");
    return { shown: !w.hidden && w.getClientRects().length > 0, total: total ? total.textContent : "",
             top: top ? top.textContent : "" };
  });
}

// The address, once the page has written it (just after the answer).
async function addressOf(page) {
  return page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(location.hash), 10)));
}

async function hintOf(page) {
  return page.$eval("#hint", (e) => (e.hidden ? "" : e.textContent));
}

// The weight printed in a result line.
function weightIn(text) {
  const m = /分子量／式量＝ (\S+)/.exec(text);
  return m ? m[1] : null;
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
      // The working for every weight, ending in the printed one; a reason
      // for every invalid formula, and neither otherwise.
      const w = await workingOf(page);
      if (c.status === 0) {
        expectTrue(w.shown && w.total !== "" && w.total === weightIn(got.text) && w.top === w.total,
                   what + ": the working ends in the printed weight: " + JSON.stringify(w));
      } else {
        expectTrue(!w.shown, what + ": no working for a failed run");
      }
      expectEqual(await hintOf(page) !== "", c.status === 5 || (c.status === 3 && c.err !== ""),
                  what + ": a reason line exactly for an invalid formula and the overflow stop");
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
    expectEqual(await page.$eval("#announce", (e) => e.getAttribute("aria-live")), "polite", "the answer is announced");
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
    expectEqual(await addressOf(page), "#f=CuSO4.5H2O&d=3", "the address holds the question");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.parentElement.id), "working", "Tab reaches the working's heading");
    // The one line, its copy, and the fields for moles and grams.
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.parentElement.id), "extras-view", "Tab reaches the one line and the shares");
    for (const what of ["copy-line", "mol", "grams"]) {
      await page.keyboard.press("Tab");
      expectTrue(await page.evaluate(() => document.getElementById("extras").contains(document.activeElement)), `Tab reaches the ${what} field`);
    }
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.id), "set-shipped", "Tab reaches the atomic weights' choice");
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.parentElement.id), "set-table-view", "Tab reaches the table of weights");
    await page.keyboard.press("Tab");
    expectEqual(await page.evaluate(() => document.activeElement.id), "save-data", "Tab reaches saving the weights");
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
    expectEqual(await addressOf(page), "#f=CuSO4&d=3", "the address follows the typing");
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

  // ---- phone, tablet and desktop, light and dark: the result in sight,
  // nothing wider than the screen; a hydrate with its working and an
  // invalid formula with its reason, as screenshots ----
  for (const [width, viewport] of [[1280, { width: 1280, height: 800 }],
                                   [768, { width: 768, height: 1024 }],
                                   [360, { width: 360, height: 740, isMobile: true, hasTouch: true }]]) {
    for (const scheme of ["light", "dark"]) {
      for (const [name, hash] of [["hydrate", "#f=" + encodeURIComponent("CuSO4・5H2O") + "&d=3"],
                                  ["invalid", "#f=" + encodeURIComponent("Ca3(PO4]2") + "&d=1"]]) {
        const { page: shown } = await openPage(hash, viewport, pageUrl, scheme);
        const fit = await shown.evaluate(() => {
          const r = document.getElementById("result").getBoundingClientRect();
          return {
            inside: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && r.height > 0,
            wide: document.documentElement.scrollWidth > innerWidth,
            answer: document.querySelector(".answer").getBoundingClientRect().bottom,
          };
        });
        const what = `${name} at ${width} px, ${scheme}`;
        expectTrue(fit.inside, `${what}: the result is inside the visible area`);
        expectTrue(!fit.wide, `${what}: nothing is wider than the screen`);
        // The question and its answer: from the top to the end of the answer.
        const shot = path.join(shotsDir || tmp, `web-${name}-${width}-${scheme}.png`);
        await shown.screenshot({ path: shot, clip: { x: 0, y: 0, width: viewport.width, height: Math.ceil(fit.answer + 16) },
                                 captureBeyondViewport: true });
        expectTrue(fs.statSync(shot).size > 0, `${what}: a screenshot`);
        await shown.close();
      }
    }
  }

  // ---- the working: nested groups nested, every number the run's ----
  {
    const { page } = await openPage("#f=" + encodeURIComponent("[Cu(NH3)4]SO4.H2O") + "&d=3");
    const view = await page.evaluate(() => {
      const body = document.getElementById("working-body");
      const depth = (e) => { let d = 0; for (let p = e.parentElement; p; p = p.parentElement) if (p.classList.contains("level")) d++; return d; };
      const elements = Array.from(body.querySelectorAll(".term.element")).map((li) => ({
        symbol: li.querySelector(".what").textContent, depth: depth(li),
        numbers: Array.from(li.querySelectorAll(".num")).map((n) => n.lastChild.textContent),
        count: li.querySelector(".count").textContent,
      }));
      return { elements, open: document.getElementById("working").open,
               summary: document.querySelector("#working > summary").textContent };
    });
    expectEqual(view.summary, "計算の過程", "the working's heading");
    expectTrue(view.open, "the working is open at first");
    expectEqual(view.elements.map((e) => e.symbol + "@" + e.depth).join(" "),
                "Cu@2 N@3 H@3 S@1 O@1 H@2 O@2", "the elements in order, nested as the groups and the water part nest");
    const n = view.elements.find((e) => e.symbol === "N");
    expectTrue(n && n.numbers[0] === "14.007" && n.numbers[1] === "14.007" && n.count === "1" && n.numbers[2] === "14.007",
               "N: the data's weight, rounded, its count and the product: " + JSON.stringify(n));
    const h = view.elements.find((e) => e.symbol === "H");
    expectTrue(h && h.numbers[0] === "1.008" && h.count === "3" && h.numbers[2] === "3.024",
               "H3: 3 × 1.008 = 3.024: " + JSON.stringify(h));
    // Folded and unfolded with the keyboard, as a details element is.
    await page.focus("#working > summary");
    await page.keyboard.press("Enter");
    expectTrue(!(await page.$eval("#working", (e) => e.open)), "the working folds");
    await page.keyboard.press("Enter");
    expectTrue(await page.$eval("#working", (e) => e.open), "the working unfolds");
    // With 1 decimal every element is rounded first: sucrose is 342.0.
    await ask(page, "#f=C12H22O11&d=1");
    const sucrose = await page.$$eval("#working-body .term.element", (lis) => lis.map((li) =>
      Array.from(li.querySelectorAll(".num")).map((n) => n.lastChild.textContent).join(" ") + " x" + li.querySelector(".count").textContent));
    expectEqual(sucrose.join(", "), "12.011 12.0 144.0 x12, 1.008 1.0 22.0 x22, 15.999 16.0 176.0 x11",
                "sucrose with 1 decimal: every weight rounded before it is multiplied");
    expectEqual((await workingOf(page)).total, "342.0", "sucrose's working ends in 342.0");
    // The heading names the decimals as places after the point, which a
    // bare "1 桁" does not (a student reads it as significant figures).
    const heading = () => page.$eval("#working-body .working-head", (e) => e.textContent);
    expectTrue((await heading()).includes("小数点以下 1 桁に丸めた値"), "the working says 1 decimal place: " + (await heading()));
    await ask(page, "#f=C12H22O11&d=0");
    expectTrue((await heading()).includes("整数に丸めた値") && !(await heading()).includes("0 桁"),
               "with 0 decimals the working says whole numbers: " + (await heading()));
    // A no-stable-isotope element says so in the working.
    await ask(page, "#f=NaTc&d=1");
    expectTrue(await page.$eval("#working-body", (e) => e.textContent.includes("[97]") && e.textContent.includes("安定同位体なし")),
               "Tc's bracketed weight in the working");
    // On paper: the answer and its working, no controls; folded, it unfolds.
    await page.$eval("#working", (e) => { e.open = false; });
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    expectTrue(await page.$eval("#working", (e) => e.open), "printing unfolds the working");
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    expectTrue(!(await page.$eval("#working", (e) => e.open)), "and folds it again afterwards");
    await page.$eval("#working", (e) => { e.open = true; });
    await page.emulateMediaType("print");
    const printed = await page.evaluate(() => {
      const seen = (id) => { const e = document.getElementById(id); return e.getClientRects().length > 0; };
      return { form: seen("ask"), data: seen("data-file") || document.querySelector(".data").getClientRects().length > 0,
               help: seen("help"), set: seen("set-in-use"), result: seen("result"), working: seen("working-body") };
    });
    expectEqual(JSON.stringify(printed), JSON.stringify({ form: false, data: false, help: false, set: true, result: true, working: true }),
                "printed: the atomic weights named, the result and the working, no controls");
    await page.emulateMediaType(null);
    await page.close();
  }

  // ---- the reason for an invalid formula, and where it is ----
  {
    const { page } = await openPage();
    for (const [formula, cause, marked] of invalidCauses) {
      await ask(page, "#f=" + encodeURIComponent(formula) + "&d=1");
      const got = await page.evaluate(() => ({
        status: document.getElementById("result").dataset.status,
        hint: document.getElementById("hint").textContent,
        cause: document.getElementById("hint").dataset.cause,
        mark: (document.querySelector("#hint-copy mark") || { textContent: null }).textContent,
        copy: document.getElementById("hint-copy").textContent,
        working: !document.getElementById("working").hidden,
      }));
      const what = `${formula.slice(0, 30)} (${cause})`;
      expectEqual(got.status, "5", what + ": invalid");
      expectEqual(got.cause, cause, what + ": the cause");
      expectTrue(/^\d+文字目/.test(got.hint) || cause === "too_long", what + ": the reason names the place: " + got.hint);
      expectEqual(got.mark, marked, what + ": the character marked in the copy");
      expectTrue(!got.working, what + ": no working");
    }
    // A valid formula clears it.
    await ask(page, "#f=H2O&d=1");
    expectEqual(await hintOf(page), "", "no reason for a valid formula");
    expectTrue(await page.$eval("#hint-copy", (e) => e.hidden), "no marked copy for a valid formula");
    await page.close();
  }

  // ---- the textbook's notation ----
  {
    const { page } = await openPage("#d=3");
    const answer = async (text) => {
      await page.$eval("#formula", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, text);
      return page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve({
        text: document.getElementById("result").textContent,
        notice: document.getElementById("notice").hidden ? "" : document.getElementById("notice").textContent,
        hash: location.hash,
      }), 10)));
    };
    for (const [typed, computed] of [
      ["CuSO4・5H2O", "CuSO4.5H2O"], ["ＣｕＳＯ４・５Ｈ２Ｏ", "CuSO4.5H2O"], ["CuSO4･5H2O", "CuSO4.5H2O"],
      ["CuSO4·5H2O", "CuSO4.5H2O"], ["CuSO4∙5H2O", "CuSO4.5H2O"], ["CuSO4•5H2O", "CuSO4.5H2O"],
      ["CuSO4 · 5H2O", "CuSO4.5H2O"], ["ＣｕＳＯ４．５Ｈ２Ｏ", "CuSO4.5H2O"], ["H₂O", "H2O"],
      ["Ｃａ（ＯＨ）２", "Ca(OH)2"], ["［Ｃｕ（ＮＨ３）４］ＳＯ４", "[Cu(NH3)4]SO4"], ["C6H12O6\u3000", "C6H12O6"],
      ["Na Cl", "NaCl"], ["CuSO4＊5H2O", "CuSO4*5H2O"],
    ]) {
      const want = await answer(computed);
      const got = await answer(typed);
      expectEqual(got.text, want.text, `${typed}: answered as ${computed}, whose formula the result line shows`);
      expectEqual(got.notice, `「${typed}」を「${computed}」として計算しました。`, `${typed}: the notice`);
      expectEqual(decoded(got.hash.replace(/^#f=|&d=3$/g, "")), typed, `${typed}: the address keeps what was typed`);
      expectEqual(want.notice, "", `${computed}: no notice for what the tool reads as it is`);
    }
    // What the notation cannot make a formula goes to the tool as typed.
    const invalidText = shown(applicable.find((c) => c.status === 5).out);
    for (const typed of ["ｃｕｓｏ４", "CuSO4 5H2O", "H2O 3", "Ｈ２Ｏ。", "C o"]) {
      const got = await answer(typed);
      expectEqual(got.text, invalidText, `${typed}: the tool's answer to the text as typed`);
      expectEqual(got.notice, "", `${typed}: no notice`);
      expectTrue((await hintOf(page)) !== "", `${typed}: a reason`);
    }
    // Bad decimals: nothing was computed, so no notice says it was.
    await ask(page, "#f=" + encodeURIComponent("ＮａＣｌ") + "&d=9");
    expectEqual((await resultOf(page)).text, shown(applicable.find((c) => JSON.stringify(c.args) === '["H2O","7"]').out),
                "ＮａＣｌ with 9 decimals: the tool's message");
    expectTrue(await page.$eval("#notice", (e) => e.hidden), "ＮａＣｌ with 9 decimals: no notice");
    await page.close();
  }

  // ---- the engine's reasons see through the notation; the slips beside
  // the answer ----
  {
    const { page } = await openPage();
    const many = "H2O" + "あ".repeat(200);
    for (const [typed, start, marked] of [
      ["CuSO4・5H2O)", "11文字目：", ")"], ["ｈ２ｏ", "1文字目：", "ｈ"], ["ＮａＣＬ", "4文字目：", "Ｌ"],
      ["H₂O)", "4文字目：", ")"], ["Ca(OH)₂]", "8文字目：", "]"], ["CaSO4・1/2H2O", "8文字目：", "/"],
      [many, "4文字目：", "あ"], ["H2O\u0000Cl", "4文字目：", "\u2400"],
    ]) {
      await ask(page, "#f=" + encodeURIComponent(typed) + "&d=1");
      const got = await page.evaluate(() => ({
        status: document.getElementById("result").dataset.status,
        hint: document.getElementById("hint").textContent,
        mark: (document.querySelector("#hint-copy mark") || { textContent: null }).textContent,
      }));
      const what = typed.slice(0, 16);
      expectEqual(got.status, "5", what + ": invalid, as the tool answers the text as given");
      expectTrue(got.hint.startsWith(start), what + ": the reason at the character typed: " + got.hint);
      expectTrue(!got.hint.includes("化学式が長すぎます"), what + ": not too long");
      expectEqual(got.mark, marked, what + ": the character marked");
    }
    for (const [typed, suggestion] of [["C02", "CO2"], ["NaCI", "NaCl"], ["CUSO4", "CuSO4"]]) {
      await ask(page, "#f=" + encodeURIComponent(typed) + "&d=1");
      const slips = await page.$eval("#slips", (e) => (e.hidden ? "" : e.textContent));
      expectTrue(slips.includes(suggestion), `${typed}: a warning that suggests ${suggestion}: ${slips}`);
    }
    await ask(page, "#f=H2O&d=1");
    expectTrue(await page.$eval("#slips", (e) => e.hidden), "H2O: no warning");
    await page.close();
  }

  // ---- help written for the page ----
  {
    const { page } = await openPage();
    const help = await page.$eval("#help", (e) => e.textContent);
    for (const words of ["入力のしかた", "342.0", "342.297", "単精度", "IUPAC", "NUBASE2020", "Shift_JIS",
                         "ただし、安定同位体のない元素が含まれています。", "ファイルを選ぶ"]) {
      expectTrue(help.includes(words), "the help says " + words);
    }
    expectTrue(!help.includes("FORMASSE  化学式") || (await page.$eval("#usage", (e) => e.closest("details").id)) === "usage-view",
               "the command line's usage screen is no more than a folded part of the help");
    // Every worked example is the tool's answer: followed, its link shows
    // the weight the help gives.
    await page.click("#help > summary");
    const examples = await page.$$eval("#help a[href^='#f=']", (as) => as.map((a) => ({
      href: a.getAttribute("href"),
      said: (a.closest("li") || a.closest("p")).textContent })));
    expectTrue(examples.length >= 4, "worked examples with links");
    for (const ex of examples) {
      await ask(page, ex.href);
      const weight = weightIn((await resultOf(page)).text);
      expectTrue(weight !== null && ex.said.includes(weight), `the help's example ${ex.href} says ${weight}: ${ex.said}`);
    }
    await page.close();
  }

  // ---- what the page says about a picked data file ----
  {
    const { page } = await openPage("#f=H2O&d=3");
    expectTrue((await page.$eval("#data-source", (e) => e.textContent)).includes("IUPAC/CIAAW"), "the shipped data's source");
    const pickAndReport = async (name, bytes) => {
      const file = path.join(tmp, name);
      fs.writeFileSync(file, bytes);
      await useDataFile(page, file);
      return page.$eval("#data-report", (e) => ({ text: e.textContent, warning: e.classList.contains("warning") }));
    };
    let eight = "No,Symbol,Name,English,Group,Period,Weight\r\n";
    ["H", "He", "Li", "Be", "B", "C", "N", "O"].forEach((symbol, i) => { eight += `${i + 1},${symbol},,,,,${i + 1}\r\n`; });
    // A spreadsheet's UTF-8 is put in the tool's form, and the report says so.
    const asUtf8 = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from("原子番号,元素記号\r\n" + eight.split("\r\n").slice(1).join("\r\n"))]);
    const asUtf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(eight, "utf16le")]);
    let misplaced = "No,Symbol,Name,English,Group,Period,Weight\r\n";
    for (let i = 1; i <= 8; ++i) misplaced += `${i},X,,,,,${i}\r\n`;
    for (const [name, bytes, count, warned] of [
      ["eight.csv", Buffer.from(eight), 8, false],
      ["misplaced.csv", Buffer.from(misplaced), 8, true],
      ["shipped-copy.csv", shippedData, 109, false],
      ["utf8.csv", asUtf8, 8, false],
      ["utf16.csv", asUtf16, 0, true],
      ["picture.csv", Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]), 0, true],
    ]) {
      const r = await pickAndReport(name, bytes);
      expectTrue(r.text.includes(`109 元素の行のうち ${count} 行`), `${name}: ${count} element lines recognised: ${r.text}`);
      expectEqual(r.warning, warned, `${name}: ${warned ? "a" : "no"} warning: ${r.text}`);
    }
    // An element past the lines of a short file weighs nothing: invalid,
    // and the reason says which.
    await pickAndReport("eight.csv", Buffer.from(eight));
    await ask(page, "#f=NaCl&d=1");
    expectEqual(await page.$eval("#hint", (e) => e.dataset.cause), "zero_weight", "Na past an eight-line file: weighs 0");
    expectEqual(await page.$eval("#hint-copy mark", (e) => e.textContent), "Na", "Na marked");
    await page.click("#shipped-data");
    expectTrue(await page.$eval("#data-report", (e) => e.hidden), "no report for the shipped data");
    await page.close();
  }

  // ---- no WebAssembly, no JavaScript: the page says it cannot work ----
  {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    page.on("pageerror", (e) => pageErrors.push("without WebAssembly: " + e.message));
    await page.goto(pageUrl);
    await page.waitForSelector("html[data-ready]");
    expectTrue(await page.$eval("#unsupported", (e) => !e.hidden && e.textContent.includes("WebAssembly")),
               "without WebAssembly the page says it cannot calculate");
    expectTrue(await page.$eval("#formula", (e) => e.disabled), "and takes no formula");
    await page.close();
  }
  {
    // A browser that does not know 'wasm-unsafe-eval' refuses to compile
    // the module under the page's policy, as this copy's policy does.
    const refusing = path.join(tmp, "no-wasm.html");
    const own = fs.readFileSync(pagePath, "utf8");
    const copy = own.replace("script-src 'wasm-unsafe-eval'", "script-src");
    expectTrue(copy !== own, "a copy of the page whose policy leaves WebAssembly out");
    fs.writeFileSync(refusing, copy);
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(pathToFileURL(refusing).href);
    await page.waitForSelector("html[data-ready]");
    expectTrue(await page.$eval("#unsupported", (e) => !e.hidden), "WebAssembly refused by the policy: the page says it cannot calculate");
    expectEqual(errors.join("\n"), "", "WebAssembly refused by the policy: nothing thrown");
    await page.close();
  }
  {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(pageUrl);
    const said = await page.evaluate(() => document.body.innerText);
    expectTrue(said.includes("JavaScript が動かない"), "without JavaScript the page says it cannot calculate");
    await page.close();
  }

  // ---- an address or a field that a careful tester fills ----
  {
    const { page } = await openPage();
    // Decimals of any text: read as the tool reads them, shown short.
    await ask(page, "#f=NaCl&d=3");
    const three = (await resultOf(page)).text;
    await ask(page, "#f=NaCl&d=" + "3".padEnd(300, "x"));
    expectEqual((await resultOf(page)).text, three, "d=3xxx… is read as 3, as the tool reads it");
    const option = await page.$eval("#decimals", (e) => ({ shown: e.selectedOptions[0].textContent, value: e.value.length }));
    expectTrue(Array.from(option.shown).length <= 6 && option.value === 300, "a long d= shows a short form: " + option.shown);
    await ask(page, "#f=NaCl&d=" + "9".repeat(80));
    expectEqual((await resultOf(page)).text, shown(applicable.find((c) => JSON.stringify(c.args) === '["H2O","7"]').out),
                "d=999… gets the tool's message");
    // A lone surrogate: the tool gets U+FFFD, the address too.
    await ask(page, "#f=H&d=1");
    await page.$eval("#formula", (e) => { e.value = "H\ud800"; e.dispatchEvent(new Event("input")); });
    expectEqual((await resultOf(page)).status, "5", "a lone surrogate: an invalid formula");
    expectEqual(await addressOf(page), "#f=H%EF%BF%BD&d=1", "a lone surrogate: the address holds U+FFFD");
    // Line breaks in the address are part of the formula.
    await ask(page, "#f=H%0AO&d=1");
    expectEqual((await resultOf(page)).status, "5", "H<LF>O from the address is invalid, as on the command line");
    expectTrue((await page.$eval("#hint-copy", (e) => e.textContent)).includes("\u240a"), "the line break shown in the copy");
    // Text far longer than a formula: cut to what the field holds, answered
    // at once as the tool answers the whole.
    const huge = applicable.find((c) => c.args[0].length >= 100000);
    await ask(page, hashFor(huge.args));
    expectEqual((await resultOf(page)).text, shown(huge.out + huge.err), "a 100 000-character address: the tool's answer");
    const held = await page.$eval("#formula", (e) => ({ length: e.value.length, max: e.maxLength }));
    expectTrue(held.max >= 1200 && held.length <= held.max, "the field holds at most its limit: " + JSON.stringify(held));
    // The overflow stop: the tool's text, and one line that explains it.
    await ask(page, "#f=H" + "9".repeat(40) + "&d=1");
    const stop = await resultOf(page);
    expectTrue(stop.status === "3" && stop.text.startsWith("Floating point error: Overflow."), "the overflow stop's text kept");
    expectTrue((await hintOf(page)).includes("大きすぎ"), "the overflow stop explained in Japanese: " + (await hintOf(page)));
    // The deepest formula the tool accepts and the longest: as on the
    // command line.
    for (const c of [applicable.find((x) => x.args[0].startsWith("(".repeat(299)) && x.args[0].length === 599),
                     applicable.find((x) => x.args[0] === "H".repeat(599))]) {
      await ask(page, "#d=" + (c.args.length === 2 ? encodeURIComponent(c.args[1]) : "1"));
      await page.$eval("#formula", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, c.args[0]);
      expectEqual((await resultOf(page)).text, shown(c.out + c.err), `${c.args[0].slice(0, 5)}… (${c.args[0].length} bytes) typed`);
      expectEqual((await workingOf(page)).total, weightIn(shown(c.out)), `${c.args[0].slice(0, 5)}…: its working`);
    }
    await page.close();
  }

  // ---- picks that fail, and a file that takes its time ----
  {
    const { page } = await openPage("#f=H2O&d=3");
    const before = await resultOf(page);
    const mine = path.join(tmp, "unreadable.csv");
    fs.writeFileSync(mine, "x");
    await page.evaluate(() => {
      window.tries = 0;
      File.prototype.arrayBuffer = () => { window.tries++; return Promise.reject(new Error("too large")); };
    });
    for (let i = 1; i <= 3; ++i) {
      await (await page.$("#data-file")).uploadFile(mine);
      await page.waitForFunction((n) => window.tries === n && document.getElementById("data-file").value === "", {}, i);
    }
    const note = await page.$eval("#data-note", (e) => e.textContent);
    expectEqual(note.split("読めませんでした").length - 1, 1, "failed picks say so once: " + note);
    expectEqual(await dataInUse(page), "同梱の ATOMDATA.CSV", "a failed pick leaves the data in use");
    expectEqual((await resultOf(page)).text, before.text, "and its answer");
    expectTrue(await page.$eval("#stale", (e) => e.hidden), "no answer marked old after a failed pick");
    await page.close();
  }
  {
    // The shipped table followed by 300 MB: answered as the shipped table is,
    // and while it loads, the answer shown is marked as the old data's.
    const big = path.join(tmp, "ATOMDATA-big.csv");
    fs.writeFileSync(big, shippedData);
    fs.truncateSync(big, shippedData.length + 300 * 1048576);
    const { page } = await openPage("#f=CuSO4.5H2O&d=3");
    const before = await resultOf(page);
    await page.evaluate(() => {
      window.seen = [];
      new MutationObserver(() => window.seen.push({
        stale: !document.getElementById("stale").hidden,
        old: document.getElementById("result").classList.contains("stale"),
        note: document.getElementById("data-note").textContent,
      })).observe(document.querySelector("main"), { subtree: true, childList: true, attributes: true, characterData: true });
    });
    await useDataFile(page, big);
    const seen = await page.evaluate(() => window.seen);
    expectTrue(seen.some((s) => s.stale && s.old && s.note.includes("読み込んでいます")),
               "while a large file loads the page says so and marks the old answer");
    expectTrue(await page.$eval("#stale", (e) => e.hidden) && !(await page.$eval("#result", (e) => e.classList.contains("stale"))),
               "once it is in, no answer is marked old");
    expectEqual((await resultOf(page)).text, before.text, "a 300 MB file that begins with the shipped table: the same answer");
    await page.close();
  }

  // ---- the live region: once typing pauses, and for a new data file ----
  {
    const { page } = await openPage("#d=3");
    await page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => {
        const t = document.getElementById("announce").textContent;
        if (t !== "") window.said.push(t);
      }).observe(document.getElementById("announce"), { childList: true, characterData: true, subtree: true });
    });
    await page.focus("#formula");
    await page.keyboard.type("[Cu(NH3)4]SO4.H2O");
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const said = await page.evaluate(() => window.said);
    expectEqual(said.length, 1, "typing [Cu(NH3)4]SO4.H2O is announced once: " + JSON.stringify(said));
    expectTrue(said.length > 0 && said[said.length - 1].includes((await resultOf(page)).text), "the announcement is the answer");
    const mine = path.join(tmp, "announced.csv");
    fs.writeFileSync(mine, shippedData);
    await useDataFile(page, mine);
    await page.waitForFunction(() => window.said.length >= 2);
    expectTrue((await page.evaluate(() => window.said[1])).includes("announced.csv"), "a new data file is announced");
    await page.close();
  }

  // ---- at 360 px the line breaks between the formula and the weight ----
  {
    const { page } = await openPage("#f=" + encodeURIComponent("[Cu(NH3)4]SO4.H2O") + "&d=3",
                                    { width: 360, height: 740, isMobile: true, hasTouch: true });
    const lines = await page.evaluate(() => {
      const rows = (e) => new Set(Array.from(e.getClientRects()).map((r) => Math.round(r.top))).size;
      return { formula: rows(document.querySelector("#result .formula-part")),
               weight: rows(document.querySelector("#result .weight-part")) };
    });
    expectEqual(JSON.stringify(lines), JSON.stringify({ formula: 1, weight: 1 }), "at 360 px: the formula and the weight each on one line");
    await page.close();
  }

  // ---- the page's policy: its own scripts run, an injected one does not ----
  {
    const html = fs.readFileSync(pagePath, "utf8");
    const policy = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(html)[1];
    expectTrue(!/unsafe-inline|'unsafe-eval'/.test(policy) && policy.includes("'wasm-unsafe-eval'"),
               "the policy allows no inline script but its own and no eval: " + policy);
    const injected = path.join(tmp, "injected.html");
    fs.writeFileSync(injected, html.replace("</main>", "</main><script>window.injected = true;</script>" +
      "<img src=\"data:,\" onerror=\"window.injected = true\">"));
    const before = pageErrors.length;
    const { page } = await openPage("#f=H2O&d=1", undefined, pathToFileURL(injected).href);
    expectEqual(await page.evaluate(() => window.injected), undefined, "an injected inline script does not run");
    await page.evaluate(() => {
      const s = document.createElement("script");
      s.textContent = "window.injected = true;";
      document.body.append(s);
    });
    expectEqual(await page.evaluate(() => window.injected), undefined, "a script added to the page does not run");
    expectEqual((await resultOf(page)).status, "0", "the page's own scripts run");
    pageErrors.splice(before);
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
    // From the keydown to the change of both the result and the working,
    // typing one character after `base` and taking it back, again and again.
    const keystrokes = async (base, key) => {
      const { page } = await openPage("#d=3");
      await page.$eval("#formula", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, base);
      await page.focus("#formula");
      await page.keyboard.press("End");
      await page.evaluate(() => {
        window.keyTimes = [];
        let down = 0;
        document.addEventListener("keydown", () => { down = performance.now(); }, true);
        const result = document.getElementById("result");
        const working = document.getElementById("working-body");
        new MutationObserver((records) => {
          const both = records.some((r) => result.contains(r.target)) && records.some((r) => working.contains(r.target));
          window.keyTimes.push(both ? performance.now() - down : -1);
        }).observe(document.querySelector(".answer"), { childList: true, characterData: true, subtree: true });
      });
      const rounds = 100;
      for (let i = 0; i < rounds; ++i) {
        await page.keyboard.press(key);
        await page.keyboard.press("Backspace");
      }
      const times = await page.evaluate(() => window.keyTimes);
      const bytes = Buffer.byteLength(base) + 1;
      expectEqual(times.length, 2 * rounds, `${bytes} bytes: every keystroke updated the answer once`);
      expectTrue(times.every((t) => t >= 0), `${bytes} bytes: every keystroke updated the result and the working`);
      const w = await workingOf(page);
      expectTrue(w.shown && w.total === weightIn((await resultOf(page)).text), `${bytes} bytes: the working after typing`);
      await page.close();
      return times;
    };
    const short = await keystrokes("CuSO4.5H2O", "H");
    const long = await keystrokes("H".repeat(598), "H");
    const sorted = (a) => [...a].sort((x, y) => x - y);
    const median = (a) => sorted(a)[Math.floor(a.length / 2)];
    const max = (a) => sorted(a)[a.length - 1];
    console.log(`page size: ${size} bytes (${(size / 1024).toFixed(1)} KB)`);
    console.log(`open to first result: median ${median(firsts).toFixed(1)} ms in the page, ` +
      `${median(opens).toFixed(1)} ms until the test saw it (${opens.length} openings)`);
    const p90 = (a) => sorted(a)[Math.floor(a.length * 0.9)];
    for (const [bytes, times] of [[11, short], [599, long]]) {
      console.log(`keystroke to updated result and working, ${bytes}-byte formula: median ${median(times).toFixed(1)} ms, ` +
        `90% within ${p90(times).toFixed(1)} ms, max ${max(times).toFixed(1)} ms (${times.length} keystrokes)`);
    }
  }

  expectEqual(requests.join("\n"), "", "the page asked for nothing but itself");
  expectEqual(pageErrors.join("\n"), "", "no error or warning on the page's console");
} finally {
  await closeBrowser();
  fs.rmSync(tmp, { recursive: true, force: true });
}

reportChecks();
