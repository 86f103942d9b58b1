// The worksheet in a real browser (headless Chromium through
// puppeteer-core): the list of formulas and its table, the sets of atomic
// weights, the data file saved from the page read back by the
// command-line tool, a spreadsheet's UTF-8 CSV, the data report's symbol
// check, the exports and the printed sheets. Every weight is compared with
// the command-line tool's own answer, run in a fresh directory with its
// own data file.
//
//   FORMASSE_PAGE        the built page (default: ../build-web/web/formasse.html)
//   FORMASSE_TOOL        the built command-line tool (default: ../build/formasse)
//   FORMASSE_CHROMIUM    the browser (default: chromium on PATH)
//   FORMASSE_SCREENSHOTS a directory for the screenshots (default: none kept)
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { expectEqual, expectTrue, launchBrowser, reportChecks } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pagePath = path.resolve(process.env.FORMASSE_PAGE || path.join(root, "build-web/web/formasse.html"));
const toolPath = path.resolve(process.env.FORMASSE_TOOL || path.join(root, "build/formasse"));
const shotsDir = process.env.FORMASSE_SCREENSHOTS || "";
const pageUrl = pathToFileURL(pagePath).href;
const shippedData = fs.readFileSync(path.join(root, "data/ATOMDATA.CSV"));
const sjis = new TextDecoder("shift_jis");



const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "formasse-worksheet-"));

// The command-line tool installed in a fresh directory with the data file
// given (bytes), run with args: its status and its output (Shift_JIS for
// a single formula, in UTF-8 here; raw: the bytes). files: more files of
// the directory, by name.
let installs = 0;
function tool(args, data = shippedData, files = {}) {
  const dir = path.join(tmp, "install-" + ++installs);
  fs.mkdirSync(dir);
  fs.copyFileSync(toolPath, path.join(dir, "formasse"));
  fs.chmodSync(path.join(dir, "formasse"), 0o755);
  fs.writeFileSync(path.join(dir, "ATOMDATA.CSV"), data);
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const r = spawnSync(path.join(dir, "formasse"), args, { cwd: dir });
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: r.status, out: sjis.decode(r.stdout), err: sjis.decode(r.stderr), raw: r.stdout };
}

// `formasse --list -d decimals` over the lines: its rows, as bytes.
function toolList(lines, decimals, data = shippedData) {
  return tool(["--list", "-d", decimals, "formulas.txt"], data, { "formulas.txt": lines.join("\n") + "\n" }).raw;
}

// The weight the tool prints for a formula, or "" when it prints none.
function toolWeight(formula, decimals, data = shippedData) {
  const m = /分子量／式量＝ (\S+)/.exec(tool([formula, decimals], data).out);
  return m ? m[1] : "";
}

const shown = (text) => text.replace(/\r\n/g, "\n").replace(/^\n+|\n+$/g, "");

const { browser, close: closeBrowser } = await launchBrowser();
const pageErrors = [];
const requests = [];

async function openPage(hash = "", viewport = { width: 1024, height: 768 }, scheme = "light") {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    // The page itself, the QR code's picture and a saved file.
    if (url.split("#")[0] === pageUrl || url.startsWith("data:image/png;base64,") || url.startsWith("blob:")) {
      request.continue();
    } else {
      requests.push(url.slice(0, 120));
      request.abort();
    }
  });
  page.on("pageerror", (e) => pageErrors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") pageErrors.push(m.text().slice(0, 200));
  });
  // Printing is asked for, not done: the test prints to PDF itself.
  await page.evaluateOnNewDocument(() => {
    window.printed = 0;
    window.print = () => { window.printed++; };
    window.copied = [];
    Object.defineProperty(navigator, "clipboard", {
      value: { writeText: (t) => { window.copied.push(t); return Promise.resolve(); } },
    });
  });
  await page.goto(pageUrl + hash);
  await page.waitForSelector("html[data-ready]");
  return page;
}

// Files the page saves go to a directory of their own.
async function downloadsOf(page) {
  const dir = fs.mkdtempSync(path.join(tmp, "downloads-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
  return dir;
}

async function downloaded(dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 25));
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

async function tableOf(page) {
  return page.$$eval("#list-table tbody tr", (rows) => rows.map((tr) => ({
    n: tr.cells[0].textContent, typed: tr.cells[1].textContent, computed: tr.cells[2].textContent,
    weight: tr.querySelector("td.weight").textContent,
    note: Array.from(tr.cells[4].childNodes).filter((n) => !(n.classList && n.classList.contains("marked"))).map((n) => n.textContent).join(""),
    mark: tr.querySelector("mark") ? tr.querySelector("mark").textContent : null,
  })));
}

async function ask(page, hash) {
  await page.evaluate((h) => new Promise((resolve) => {
    if (location.hash === h) return resolve();
    window.addEventListener("hashchange", () => setTimeout(resolve, 0), { once: true });
    location.hash = h;
  }), hash);
}

const listHash = (lines, decimals, more = "") =>
  "#l=" + encodeURIComponent(lines.join("\n")) + "&d=" + decimals + more;

// Thirty formulas of a class: salts, hydrates, complexes, organic ones,
// the textbook's notation and two mistakes.
const thirty = [
  "H2O", "CO2", "NaCl", "H2SO4", "NaOH", "CaCO3", "NH3", "HCl", "CH4", "C2H5OH",
  "C6H12O6", "CuSO4・5H2O", "Ca(OH)2", "Al2(SO4)3", "KMnO4", "Fe2O3", "MgCl2", "Na2CO3・10H2O", "AgNO3", "ZnSO4",
  "CH3COOH", "HNO3", "Ba(OH)2", "K2Cr2O7", "[Cu(NH3)4]SO4", "Ｈ２Ｏ２", "CaCl2.2H2O", "C12H22O11", "Ca3(PO4]2", "NaCL",
];

try {
  // ---- the list from the address: one row per formula, the tool's weights ----
  {
    const page = await openPage(listHash(thirty, 3));
    expectTrue(await page.$eval("#worksheet", (e) => !e.hidden), "#l= opens the list");
    expectTrue(await page.$eval(".answer", (e) => e.hidden), "the single formula's answer is not shown with the list");
    const rows = await tableOf(page);
    const listed = toolList(thirty, "3").toString("utf8").split("\n");
    expectEqual(rows.length, thirty.length, "one <tr> per formula in the table's body");
    thirty.forEach(function (typed, i) {
      const row = rows[i] || {};
      expectEqual(row.typed, typed, `row ${i + 1}: the formula as typed`);
      expectEqual(row.n, String(i + 1), `row ${i + 1}: its number`);
      // The list face's row, and a single run's weight for the formula.
      expectEqual(row.weight, (listed[i] || "").split("\t")[1], `row ${i + 1} (${typed}): the list face's weight`);
      // The default command line reads ASCII formulas only, byte for byte.
      if (row.weight !== "" && /^[!-~]*$/.test(typed)) {
        expectEqual(row.weight, toolWeight(typed, "3"), `row ${i + 1} (${typed}): a single run's weight`);
      }
    });
    expectEqual(rows[11].computed, "CuSO4.5H2O", "the computed formula shown when the notation changed it");
    expectTrue(rows[11].weight === "249.677" || rows[11].note.includes("「CuSO4.5H2O」と書けば 249.677"),
               "CuSO4・5H2O: weighed, or how to write it said: " + rows[11].note);
    expectEqual(rows[0].computed, "", "no computed formula when the notation changed nothing");
    expectEqual(rows[28].mark, "(", "Ca3(PO4]2: the unclosed bracket marked");
    expectTrue(rows[28].note.includes("文字目"), "Ca3(PO4]2: its reason: " + rows[28].note);
    expectEqual(rows[29].mark, "L", "NaCL: the culprit marked: " + rows[29].note);
    // The table's copy: the formula as typed, the weight and the note, a
    // tab between, a line feed after each.
    await page.click("#copy-tsv");
    const copied = await page.evaluate(() => window.copied[0]);
    expectEqual(copied, toolList(thirty, "3").toString("utf8"), "the copy is `formasse --list -d 3`, byte for byte");
    const lines = copied.split("\n");
    expectEqual(lines.length, thirty.length + 1, "the copy has a line per formula, each ended");
    expectEqual(lines[0], "H2O\t18.015\t", "the copy's first line");
    expectEqual(lines[29].split("\t")[1], "", "an invalid row's weight is empty in the copy");

    // The CSV: UTF-8 with a BOM, CR LF, the set and the decimals named.
    const dir = await downloadsOf(page);
    await page.click("#save-csv");
    const csv = await downloaded(dir, "分子量.csv");
    expectTrue(csv !== null, "the CSV is saved");
    if (csv) {
      expectEqual(csv.subarray(0, 3).toString("hex"), "efbbbf", "the CSV begins with the UTF-8 BOM");
      const text = csv.subarray(3).toString("utf8");
      const csvLines = text.split("\r\n");
      expectEqual(csvLines[0], "原子量：同梱（IUPAC/CIAAW 2024 年の標準原子量）／小数点以下 3 桁", "the CSV names the set and the decimals");
      expectEqual(csvLines[1], "番号,化学式,計算した式,分子量・式量,注記", "the CSV's header");
      expectEqual(csvLines[2], "1,H2O,,18.015,", "the CSV's first row");
      expectTrue(csvLines[13].startsWith("12,CuSO4・5H2O,CuSO4.5H2O," + rows[11].weight + ","), "the CSV's hydrate row: " + csvLines[13]);
      expectEqual(csvLines.length, thirty.length + 3, "a row per formula, every line ended with CR LF");
      expectTrue(!text.replace(/\r\n/g, "").includes("\n"), "no bare LF in the CSV");
    }
    await page.close();
  }

  // ---- typing in the list: the row that changed, the address following ----
  {
    const page = await openPage("#l=H2O&d=1");
    await page.focus("#list-input");
    await page.keyboard.press("End");
    await page.evaluate(() => {
      window.firstRow = document.querySelector("#list-table tbody tr");
    });
    await page.keyboard.press("Enter");
    await page.keyboard.type("NaCl");
    let rows = await tableOf(page);
    expectEqual(rows.map((r) => r.typed + "=" + r.weight).join(" "), "H2O=18.0 NaCl=58.5", "typed a second line");
    expectTrue(await page.evaluate(() => window.firstRow === document.querySelector("#list-table tbody tr")),
               "the first row stays as it was while the second is typed");
    expectEqual(await page.evaluate(() => new Promise((r) => setTimeout(() => r(location.hash), 10))),
                "#l=H2O%0ANaCl&d=1", "the address holds the list");
    // A pasted spreadsheet column: CR LF, a blank line at the end.
    await page.$eval("#list-input", (e) => { e.value = "CO2\r\nCH4\r\n\r\n"; e.dispatchEvent(new Event("input")); });
    rows = await tableOf(page);
    expectEqual(rows.map((r) => r.typed + "=" + r.weight).join(" "), "CO2=44.0 CH4=16.0", "a pasted column");
    // The decimals apply to every row.
    await page.select("#decimals", "3");
    rows = await tableOf(page);
    expectEqual(rows.map((r) => r.weight).join(" "), "44.009 16.043", "3 decimals for every row");
    // A row's working, and the textbook's one line.
    await page.$eval("#list-input", (e) => { e.value = "CuSO4.5H2O\nCa(OH)2"; e.dispatchEvent(new Event("input")); });
    await page.select("#decimals", "1");
    await page.click("#list-table tbody tr:nth-child(1) .show-working");
    const working = await page.$eval("#row-working", (e) => ({
      shown: !e.hidden, line: e.querySelector(".one-line code").textContent,
      total: e.querySelector(".working-total strong").textContent,
    }));
    expectTrue(working.shown, "a row's working is shown when asked for");
    expectTrue(await page.evaluate(() => document.activeElement === document.querySelector("#row-working h3")),
               "the row's working takes the focus at its heading");
    expectEqual(working.line, "63.5 + 32.1 + 4 × 16.0 + 5 × (2 × 1.0 + 16.0) = 249.6", "the one-line working in the textbook's form");
    expectEqual(working.total, "249.6", "the row's working ends in its weight");
    await page.click("#list-table tbody tr:nth-child(2) .show-working");
    expectEqual(await page.$eval("#row-working .one-line code", (e) => e.textContent), "40.1 + 2 × (16.0 + 1.0) = 74.1",
                "Ca(OH)2 in one line, as the help writes it");
    // Back to one formula.
    await page.click("#mode-single");
    expectTrue(await page.$eval("#worksheet", (e) => e.hidden) && await page.$eval(".answer", (e) => !e.hidden),
               "the single formula's view again");
    await page.close();
  }

  // ---- the school set: named, in the address, the exam's answers ----
  {
    const page = await openPage(listHash(["CuSO4.5H2O", "NaCl", "H2O", "Tc2O7"], 1, "&set=school"));
    expectTrue((await page.$eval("#set-in-use", (e) => e.textContent)).startsWith("原子量：学校用"), "the school set named above the results");
    expectTrue(await page.$eval("#set-school", (e) => e.checked), "the school set chosen");
    const rows = await tableOf(page);
    expectEqual(rows.map((r) => r.weight).join(" "), "249.5 58.5 18.0 " + toolWeight("Tc2O7", "1"),
                "the school set's weights (Tc keeps the shipped one)");
    // The table of weights, each editable: Cu as 64 gives the exam's 250.
    await page.click("#set-table-view > summary");
    await page.waitForSelector("#set-table tr[data-symbol='Tc']");
    const tc = await page.$eval("#set-table tr[data-symbol='Tc']", (tr) => ({ value: tr.querySelector("input").value, mark: tr.querySelector(".set-mark").textContent }));
    expectEqual(JSON.stringify(tc), JSON.stringify({ value: "[97]", mark: "同梱の値" }), "an element the school table lacks: the shipped value, marked");
    await page.$eval("#set-table tr[data-symbol='Cu'] input", (e) => { e.value = "64"; e.dispatchEvent(new Event("change")); });
    expectEqual((await tableOf(page))[0].weight, "250.0", "Cu edited to 64: CuSO4.5H2O is 250.0");
    expectEqual(await page.evaluate(() => new Promise((r) => setTimeout(() => r(location.hash), 10))),
                listHash(["CuSO4.5H2O", "NaCl", "H2O", "Tc2O7"], 1, "&set=school&w=" + encodeURIComponent("Cu:64")),
                "the address holds the set and its edit");
    expectTrue((await page.$eval("#set-in-use", (e) => e.textContent)).includes("Cu 64"), "the edit named with the set");
    // A value that is no weight is refused and marked.
    await page.$eval("#set-table tr[data-symbol='S'] input", (e) => { e.value = "32,1"; e.dispatchEvent(new Event("change")); });
    expectEqual(await page.$eval("#set-table tr[data-symbol='S'] input", (e) => e.getAttribute("aria-invalid")), "true", "32,1 refused");
    expectEqual((await tableOf(page))[0].weight, "250.0", "and changes nothing");

    // Saved as ATOMDATA.CSV, the command line reads it and answers as the page.
    const dir = await downloadsOf(page);
    await page.click("#save-data");
    const saved = await downloaded(dir, "ATOMDATA.CSV");
    expectTrue(saved !== null, "the set is saved as ATOMDATA.CSV");
    if (saved) {
      const lines = sjis.decode(saved).split("\r\n");
      const shipped = sjis.decode(shippedData).split("\r\n");
      expectEqual(lines.length, shipped.length, "the saved file has the shipped file's lines");
      expectEqual(lines[0], shipped[0], "and its header");
      expectEqual(lines[29], "29,Cu,銅,Copper,11,4,64", "Cu's line with the edited weight");
      expectEqual(lines[17], "17,Cl,塩素,Chlorine,17,3,35.5", "Cl's line with the school weight");
      expectEqual(lines[43], shipped[43], "Tc's line as shipped");
      for (const [formula, i] of [["CuSO4.5H2O", 0], ["NaCl", 1], ["Tc2O7", 3]]) {
        const run = tool([formula, "1"], saved);
        expectEqual(run.status, 0, `${formula} with the saved file: the tool's status`);
        expectTrue(shown(run.out).includes("分子量／式量＝ " + (await tableOf(page))[i].weight),
                   `${formula} with the saved file: the tool's weight is the page's: ${run.out}`);
      }
    }
    // The link opens the same: set, edit and list.
    const link = await page.evaluate(() => location.hash);
    const again = await openPage(link);
    expectEqual((await tableOf(again))[0].weight, "250.0", "the link reopens the list with the edited set");
    await again.close();
    // Back to the shipped table.
    await page.click("#set-shipped");
    expectEqual((await tableOf(page)).map((r) => r.weight).join(" "), ["CuSO4.5H2O", "NaCl", "H2O", "Tc2O7"].map((f) => toolWeight(f, "1")).join(" "),
                "the shipped table again");
    await page.close();
  }

  // ---- a spreadsheet's UTF-8 CSV, and lines out of place ----
  {
    const page = await openPage("#f=" + encodeURIComponent("NaCl.H2O") + "&d=3");
    const pick = async (name, bytes) => {
      const file = path.join(tmp, name);
      fs.writeFileSync(file, bytes);
      await (await page.$("#data-file")).uploadFile(file);
      await page.waitForFunction((n) => document.getElementById("data-in-use").textContent.startsWith(n), {}, name);
      return {
        report: await page.$eval("#data-report", (e) => ({ text: e.textContent, warning: e.classList.contains("warning") })),
        result: await page.$eval("#result", (e) => e.textContent),
      };
    };
    const shippedAnswer = shown(tool(["NaCl.H2O", "3"]).out);
    const utf8 = sjis.decode(shippedData);
    for (const [name, bytes, said] of [
      ["bom-crlf.csv", Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(utf8)]), "UTF-8 の CSV（BOM 付き）"],
      ["lf.csv", Buffer.from(utf8.replace(/\r\n/g, "\n")), "UTF-8 の CSV"],
    ]) {
      const r = await pick(name, bytes);
      expectEqual(r.result, shippedAnswer, `${name}: converted, the shipped file's answer`);
      expectTrue(r.report.text.includes(said) && r.report.text.includes("直して"), `${name}: the report says it was converted: ${r.report.text}`);
      expectTrue(r.report.text.includes("109 行"), `${name}: every element line read: ${r.report.text}`);
      expectTrue(!r.report.warning, `${name}: no warning: ${r.report.text}`);
    }
    const shippedLines = shippedData.toString("latin1").split("\r\n");
    const withoutNa = Buffer.from(shippedLines.filter((l, i) => i !== 11).join("\r\n"), "latin1");
    let r = await pick("without-na.csv", withoutNa);
    expectTrue(r.report.warning && r.report.text.includes("12 行目の元素記号が「Mg」") && r.report.text.includes("Na"),
               "Na's line left out: the first line out of place named: " + r.report.text);
    expectEqual(r.result, shown(tool(["NaCl.H2O", "3"], withoutNa).out), "and the answer stays the tool's");
    r = await pick("no-header.csv", Buffer.from(shippedLines.slice(1).join("\r\n"), "latin1"));
    expectTrue(r.report.warning && r.report.text.includes("2 行目の元素記号が「He」"), "no header: line 2 named: " + r.report.text);
    await page.close();
  }

  // ---- the printed sheets: the answer key and the blank one ----
  {
    const page = await openPage(listHash(thirty, 1, "&set=school"));
    await page.click("#print-working");
    await page.click("#print-key");
    expectEqual(await page.evaluate(() => window.printed), 1, "the answer key is printed");
    const key = await page.$$eval("#print-sheet tbody tr", (rows) => rows.map((tr) => Array.from(tr.cells).map((c) => c.textContent)));
    const table = await tableOf(page);
    expectEqual(key.length, thirty.length, "the answer key has every formula");
    expectEqual(key.map((r) => r[2]).join(" "), table.map((r) => r.weight || "—").join(" "), "the key's weights are the table's");
    expectEqual(key[12][3], "40.0 + 2 × (16.0 + 1.0) = 74.0", "the key's one-line working");
    expectEqual(key[29][3], table[29].note, "a formula that does not weigh: its reason in the key");
    expectEqual(key[26][3], "40.0 + 2 × 35.5 + 2 × (2 × 1.0 + 16.0) = 147.0", "a hydrate's one-line working");
    expectTrue((await page.$eval("#print-sheet .sheet-about", (e) => e.textContent)).includes("学校用"), "the key names the set");
    await page.emulateMediaType("print");
    const shownOnPaper = await page.evaluate(() => ({
      sheet: getComputedStyle(document.getElementById("print-sheet")).display,
      main: getComputedStyle(document.querySelector("main")).display,
    }));
    expectEqual(JSON.stringify(shownOnPaper), JSON.stringify({ sheet: "block", main: "none" }), "on paper: the sheet alone");
    const keyPdf = path.join(shotsDir || tmp, "web-answer-key.pdf");
    await page.pdf({ path: keyPdf, format: "A4", printBackground: true });
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    await page.emulateMediaType("screen");
    await page.click("#print-blank");
    const blank = await page.$$eval("#print-sheet tbody tr", (rows) => rows.map((tr) => tr.cells[2].textContent));
    expectEqual(blank.length, thirty.length, "the blank sheet has every formula");
    expectTrue(blank.every((w) => w === ""), "and no answer");
    await page.emulateMediaType("print");
    const blankPdf = path.join(shotsDir || tmp, "web-blank-sheet.pdf");
    await page.pdf({ path: blankPdf, format: "A4", printBackground: true });
    for (const pdf of [keyPdf, blankPdf]) {
      const pages = (fs.readFileSync(pdf).toString("latin1").match(/\/Type\s*\/Page[^s]/g) || []).length;
      expectTrue(pages >= 1 && pages <= 2, `${path.basename(pdf)}: thirty formulas on one or two A4 pages (${pages})`);
    }
    await page.close();
  }

  // ---- screenshots: a 30-formula list with the school set, a row's working ----
  for (const [width, viewport] of [[1280, { width: 1280, height: 800 }],
                                   [768, { width: 768, height: 1024 }],
                                   [360, { width: 360, height: 740, isMobile: true, hasTouch: true }]]) {
    for (const scheme of ["light", "dark"]) {
      const page = await openPage(listHash(thirty, 1, "&set=school"), viewport, scheme);
      const wide = await page.evaluate(() => document.documentElement.scrollWidth > innerWidth);
      expectTrue(!wide, `the list at ${width} px, ${scheme}: nothing wider than the screen`);
      // The browser skips drawing the rows and the working's lines that are
      // off the screen (content-visibility), which a picture taken beyond
      // the viewport would show as blanks; a reader scrolling sees them.
      const drawAll = () => page.evaluate(() => {
        for (const e of document.querySelectorAll(".terms > .term, .list-table tbody tr")) e.style.contentVisibility = "visible";
      });
      await drawAll();
      const height = await page.evaluate(() => document.getElementById("worksheet").getBoundingClientRect().bottom);
      const shot = path.join(shotsDir || tmp, `web-list-${width}-${scheme}.png`);
      await page.screenshot({ path: shot, clip: { x: 0, y: 0, width: viewport.width, height: Math.ceil(height + 16) }, captureBeyondViewport: true });
      await page.click("#list-table tbody tr:nth-child(25) .show-working");
      await drawAll();
      const box = await page.$eval("#row-working", (e) => { const r = e.getBoundingClientRect(); return { y: r.top + scrollY, h: r.height }; });
      await page.screenshot({ path: path.join(shotsDir || tmp, `web-row-working-${width}-${scheme}.png`),
                              clip: { x: 0, y: Math.max(0, box.y - 8), width: viewport.width, height: Math.ceil(box.h + 16) }, captureBeyondViewport: true });
      await page.close();
    }
  }

  // ---- the shared link and its QR code ----
  {
    const page = await openPage(listHash(["CuSO4.5H2O", "NaCl"], 1, "&set=school&w=" + encodeURIComponent("Cu:64")));
    await page.click("#share");
    const shared = await page.evaluate(() => ({
      link: document.getElementById("share-link").value, here: location.href,
      qr: document.querySelector("#share-panel img.share-qr") ? Number(document.querySelector("#share-panel img.share-qr").dataset.modules) : 0,
      loaded: document.querySelector("#share-panel img.share-qr") ? document.querySelector("#share-panel img.share-qr").src.startsWith("data:image/png") : false,
    }));
    expectEqual(shared.link, shared.here, "the shared link is the page's address, list, decimals and set in it");
    expectTrue(shared.qr >= 21 + 4 && shared.loaded, "a QR code of the link: " + JSON.stringify(shared));
    const again = await openPage(new URL(shared.link).hash);
    expectEqual((await tableOf(again)).map((r) => r.weight).join(" "), "250.0 58.5", "the shared link reopens the list with its set and edit");
    await again.close();
    // A list too long for a QR code says so.
    const many = [];
    for (let i = 0; i < 400; ++i) many.push(thirty[i % thirty.length]);
    await ask(page, listHash(many, 1));
    await page.click("#share");
    expectTrue((await page.$eval("#share-panel", (e) => e.textContent)).includes("長すぎて"), "a link too long for a QR code: said");
    await page.close();
  }

  // ---- the one line, the shares of the weight and the moles ----
  {
    const page = await openPage("#f=CuSO4.5H2O&d=1");
    const view = await page.evaluate(() => ({
      line: document.querySelector("#extras .one-line code").textContent,
      shares: Array.from(document.querySelectorAll("#extras .shares tbody tr")).map((tr) => Array.from(tr.cells).map((c) => c.textContent).join(" ")),
    }));
    expectEqual(view.line, "63.5 + 32.1 + 4 × 16.0 + 5 × (2 × 1.0 + 16.0) = 249.6", "the single formula's one line, as the help writes it");
    expectEqual(view.shares.join(" | "), "Cu 63.5 25.4 % | S 32.1 12.9 % | O 144.0 57.7 % | H 10.0 4.0 % | うち結晶水など（「.」の後ろ） 90.0 36.1 %",
                "each element's share and the water's, from the rounded weights");
    await page.type("#extras .moles p:nth-child(1) input", "2");
    await page.type("#extras .moles p:nth-child(2) input", "10");
    const moles = await page.$$eval("#extras .moles output", (outs) => outs.map((o) => o.textContent));
    expectEqual(moles.join(" | "), "499.2 g | 0.0401 mol", "2 mol is 499.2 g; 10 g is 0.0401 mol");
    // Brackets inside brackets and a coefficient: (NH4)2SO4 and 2 waters.
    await ask(page, "#f=" + encodeURIComponent("[Cu(NH3)4]SO4.H2O") + "&d=1");
    expectEqual(await page.$eval("#extras .one-line code", (e) => e.textContent),
                "(63.5 + 4 × (14.0 + 3 × 1.0)) + 32.1 + 4 × 16.0 + (2 × 1.0 + 16.0) = 245.6", "a complex's one line");
    const h = await page.$$eval("#extras .shares tbody tr", (rows) => rows.map((tr) => tr.cells[0].textContent + "=" + tr.cells[1].textContent));
    expectEqual(h.join(" "), "Cu=63.5 N=56.0 H=14.0 S=32.1 O=80.0 うち結晶水など（「.」の後ろ）=18.0", "every H counted once, through its groups");
    await ask(page, "#f=Xx&d=1");
    expectTrue(await page.$eval("#extras-view", (e) => e.hidden), "nothing of it for an invalid formula");
    await page.close();
  }

  // ---- the working where single precision shows, and chained parts ----
  {
    const page = await openPage("#f=NaCl&d=6");
    const notes = () => page.$$eval("#working .float-note", (ns) => ns.map((n) => n.textContent));
    let said = await notes();
    expectEqual(said.length, 2, "NaCl at 6 decimals: the sum and its rounding marked: " + JSON.stringify(said));
    expectTrue(said.join("").includes("58.439768") && said.join("").includes("58.439762") && said.every((t) => t.includes("単精度")),
               "they say the figures' sum, the tool's and why: " + said.join(" / "));
    await ask(page, "#f=" + encodeURIComponent("(C6H10O5)100") + "&d=3");
    said = await notes();
    expectTrue(said.some((t) => t.includes("16214.100") && t.includes("16214.101")), "(C6H10O5)100 at 3: 162.141 × 100 marked: " + JSON.stringify(said));
    for (const [f, d] of [["CuSO4.5H2O", "1"], ["C12H22O11", "3"], ["[Cu(NH3)4]SO4.H2O", "3"]]) {
      await ask(page, "#f=" + encodeURIComponent(f) + "&d=" + d);
      expectEqual((await notes()).length, 0, `${f} at ${d}: every line adds up, no mark`);
    }
    await ask(page, "#f=" + encodeURIComponent("CaCl2.2H2O.4H2O") + "&d=1");
    const chain = await page.$$eval("#working .chain-note", (ns) => ns.map((n) => n.textContent));
    expectEqual(chain.length, 1, "chained water parts: one sentence of how they are computed");
    expectTrue(chain.length === 1 && chain[0].includes("「4H2O」、「2H2O」") && chain[0].includes("CaCl2"),
               "the last part first, then the one before, then CaCl2: " + chain[0]);
    // A long working on A4: it breaks between lines, and no page but the
    // last is nearly empty.
    let long = "[Cu(NH3)4](SO4)2".repeat(12) + ".5H2O";
    long += "H".repeat(213 - long.length);
    await ask(page, "#f=" + encodeURIComponent(long) + "&d=3");
    await page.emulateMediaType("print");
    const pdf = path.join(shotsDir || tmp, "web-long-working.pdf");
    await page.pdf({ path: pdf, format: "A4", printBackground: true });
    const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
    const pages = text.split("\f").filter((p, i, all) => i < all.length - 1 || p.trim() !== "");
    const lines = pages.map((p) => p.split("\n").filter((l) => l.trim() !== "").length);
    const most = Math.max(...lines);
    expectTrue(lines.slice(0, -1).every((n) => n >= most * 0.6),
               `the 213-character formula's working: no nearly empty page but the last (lines a page: ${lines.join(", ")})`);
    await page.close();
  }

  // ---- what a class's use of the page found ----
  {
    // An invalid formula: the field says so, and the reason is read with it.
    const page = await openPage("#f=Xx&d=1");
    const field = () => page.$eval("#formula", (e) => ({ invalid: e.getAttribute("aria-invalid"), described: e.getAttribute("aria-describedby") }));
    let f = await field();
    expectEqual(f.invalid, "true", "an invalid formula: aria-invalid on the field");
    expectTrue(f.described.split(" ").includes("hint"), "an invalid formula: its reason in the field's aria-describedby: " + f.described);
    await ask(page, "#f=H2O&d=1");
    f = await field();
    expectEqual(f.invalid, null, "a valid formula: no aria-invalid");
    expectEqual(f.described, "formula-hint", "a valid formula: only the field's hint describes it");
    // Full-width decimals: the digits meant, and a word about it.
    await ask(page, "#f=NaCl&d=" + encodeURIComponent("３"));
    expectEqual(await page.$eval("#result", (e) => e.textContent), shown(tool(["NaCl", "3"]).out), "d=３ is answered as d=3");
    expectTrue((await page.$eval("#notice", (e) => (e.hidden ? "" : e.textContent))).includes("桁数の「３」を「3」として"),
               "d=３: the page says how it read it");
    await page.close();
  }
  for (const scheme of ["light", "dark"]) {
    // The placeholders' contrast on their fields: WCAG AA, 4.5:1.
    const page = await openPage("", { width: 1024, height: 768 }, scheme);
    await page.click("#mode-list");
    const ratios = await page.evaluate(() => {
      const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
      const lum = (c) => {
        const [r, g, b] = c.map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      return ["#formula", "#list-input"].map((id) => {
        const e = document.querySelector(id);
        const a = lum(rgb(getComputedStyle(e, "::placeholder").color));
        const b = lum(rgb(getComputedStyle(e).backgroundColor));
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      });
    });
    expectTrue(ratios.every((r) => r >= 4.5), `${scheme}: the placeholders' contrast is at least 4.5:1: ${ratios.map((r) => r.toFixed(2)).join(", ")}`);
    await page.close();
  }
  {
    // A worked example tapped on a phone: the answer comes into view.
    const page = await openPage("", { width: 360, height: 740, isMobile: true, hasTouch: true });
    await page.click("#help > summary");
    const link = await page.$("#help .examples a[href*='CuSO4']");
    await link.scrollIntoView();
    await link.tap();
    await page.waitForFunction(() => document.getElementById("result").textContent.includes("CuSO4"));
    await page.waitForFunction(() => {
      const r = document.getElementById("result").getBoundingClientRect();
      return r.top >= 0 && r.bottom <= innerHeight;
    }, { timeout: 3000 }).then(() => expectTrue(true, ""), () => expectTrue(false, "a tapped example: the answer in view"));
    await page.close();
  }

  // ---- figures (printed, never judged) ----
  {
    const sorted = (a) => [...a].sort((x, y) => x - y);
    const median = (a) => sorted(a)[Math.floor(a.length / 2)];
    const size = fs.statSync(pagePath).size;
    console.log(`page size: ${size} bytes (${(size / 1024).toFixed(1)} KB)`);
    // From the keydown to the updated table, typing a character at the end
    // of the last line and taking it back.
    const listTimes = async (n) => {
      const lines = [];
      for (let i = 0; i < n; ++i) lines.push(thirty[i % thirty.length]);
      const page = await openPage(listHash(lines, 3));
      await page.focus("#list-input");
      await page.keyboard.press("End");
      await page.evaluate(() => {
        const field = document.getElementById("list-input");
        field.selectionStart = field.selectionEnd = field.value.length;
        window.times = [];
        let down = 0;
        document.addEventListener("keydown", () => { down = performance.now(); }, true);
        new MutationObserver(() => window.times.push(performance.now() - down))
          .observe(document.querySelector("#list-table tbody"), { childList: true, subtree: true, characterData: true });
      });
      for (let i = 0; i < 40; ++i) {
        await page.keyboard.press("H");
        await page.keyboard.press("Backspace");
      }
      const times = await page.evaluate(() => window.times);
      expectEqual(times.length, 80, `${n} rows: every keystroke updated the table once`);
      await page.close();
      return times;
    };
    for (const n of [30, 1000]) {
      const times = await listTimes(n);
      console.log(`${n} rows, keystroke to updated table: median ${median(times).toFixed(1)} ms, max ${sorted(times)[times.length - 1].toFixed(1)} ms (${times.length} keystrokes)`);
    }
    // The deepest working a class meets: 149 nested groups, 599 bytes.
    const deep = "(HO".repeat(149) + "H2" + ")".repeat(149);
    for (const [name, base] of [["599-byte, 149-group", deep], ["11-byte", "CuSO4.5H2O"]]) {
      const page = await openPage("#d=3");
      await page.$eval("#formula", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, base);
      await page.focus("#formula");
      await page.keyboard.press("End");
      // From the keydown to the page laid out anew (style and layout forced
      // right after the page's own handler): what stands between the key
      // and the next frame. Headless Chromium makes frames when it likes,
      // so a frame's own time says little here.
      await page.evaluate(() => {
        window.frames = [];
        let down = 0;
        document.addEventListener("keydown", () => { down = performance.now(); }, true);
        document.getElementById("formula").addEventListener("input", () => {
          void document.documentElement.getBoundingClientRect().height;
          void document.getElementById("working").offsetHeight;
          window.frames.push(performance.now() - down);
        });
      });
      for (let i = 0; i < 30; ++i) {
        await page.keyboard.press("H");
        await page.keyboard.press("Backspace");
      }
      await new Promise((r) => setTimeout(r, 100));
      const frames = await page.evaluate(() => window.frames);
      console.log(`${name} formula, keystroke to the page laid out: median ${median(frames).toFixed(1)} ms, max ${sorted(frames)[frames.length - 1].toFixed(1)} ms (${frames.length} keystrokes)`);
      expectEqual((await page.$eval("#result", (e) => e.dataset.status)), "0", `${name}: weighed`);
      await page.close();
    }
    // The first result on a slow device: Chromium's CPU throttling at 6x.
    const firsts = [];
    for (let i = 0; i < 5; ++i) {
      const page = await browser.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
      await page.goto(pageUrl + "#f=CuSO4.5H2O&d=3");
      await page.waitForSelector("html[data-ready]");
      firsts.push(await page.evaluate(() => performance.getEntriesByName("formasse-first-result")[0].startTime));
      await page.close();
    }
    console.log(`first result at CPU throttling 6x: median ${median(firsts).toFixed(0)} ms (${firsts.map((t) => t.toFixed(0)).join(", ")})`);
  }

  expectEqual(requests.join("\n"), "", "the page asked for nothing but itself");
  expectEqual(pageErrors.join("\n"), "", "no error or warning on the page's console");
} finally {
  await closeBrowser();
  fs.rmSync(tmp, { recursive: true, force: true });
}

reportChecks();
