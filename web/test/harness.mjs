// What the page's browser tests share: headless Chromium, started as a
// machine with no outside network wants it, and named checks whose
// failures are all listed at the end.
//   FORMASSE_CHROMIUM    the browser (default: chromium on PATH)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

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

// The browser in a profile of its own, which close() removes. Without the
// background services it would try to reach hosts it cannot, at every
// start; as root it does not start at all without --no-sandbox.
export async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "formasse-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir });
  const close = async () => {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

const failures = [];
let checks = 0;

export function expectEqual(got, want, what) {
  checks++;
  if (got !== want) failures.push(`${what}\n    got:  ${JSON.stringify(got)}\n    want: ${JSON.stringify(want)}`);
}

export function expectTrue(ok, what) {
  checks++;
  if (!ok) failures.push(what);
}

// Every failed check, and the exit status: 1 when any failed.
export function reportChecks() {
  if (failures.length > 0) {
    console.error(`${failures.length} of ${checks} checks failed:`);
    for (const f of failures) console.error("  " + f);
    process.exit(1);
  }
  console.log(`all ${checks} checks passed`);
}
