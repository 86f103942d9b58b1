// The page's script: it hands the formula and the decimals to the tool's
// own run, compiled to WebAssembly, and shows what the run wrote, the
// working the run reported and, for an invalid formula, where it failed.
"use strict";

(function () {
  const formulaField = document.getElementById("formula");
  const decimalsField = document.getElementById("decimals");
  const notice = document.getElementById("notice");
  const slips = document.getElementById("slips");
  const stale = document.getElementById("stale");
  const result = document.getElementById("result");
  const hint = document.getElementById("hint");
  const hintCopy = document.getElementById("hint-copy");
  const working = document.getElementById("working");
  const workingBody = document.getElementById("working-body");
  const announcer = document.getElementById("announce");
  const usage = document.getElementById("usage");
  const dataInUse = document.getElementById("data-in-use");
  const dataSource = document.getElementById("data-source");
  const dataReport = document.getElementById("data-report");
  const dataNote = document.getElementById("data-note");
  const dataFile = document.getElementById("data-file");
  const shippedButton = document.getElementById("shipped-data");
  const shippedName = dataInUse.textContent;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8");
  const standardDecimals = ["0", "1", "2", "3", "4", "5", "6"];
  // The field holds at most this many UTF-16 units: far more than the
  // bytes of the longest formula (facts.longest), so that whatever is cut
  // off could not have changed the tool's answer.
  const longest = Number(formulaField.maxLength);
  // How long typing must pause before the answer is announced.
  const pause = 700;
  let tool = null;
  // The page's other parts (the worksheet, the sets), started with the
  // module.
  const parts = window.formasseParts || [];
  // What the tool says of itself (formasse_page_facts): its exit statuses,
  // its number of elements, its longest formula, its result line's words.
  let facts = null;
  // The text the tool is asked about: the field's, or the address's, which
  // may hold what a text field cannot (line breaks).
  let asked = "";
  let announceTimer = 0;
  // What the page said of the address's decimals, shown with the notice.
  let decimalsSaid = "";
  let pick = 0;
  const dataForms = [];
  // Called with each answer the page shows.
  const answerListeners = [];
  // Called when the data in use changes.
  const dataListeners = [];
  let dataSaid = "";

  // ---- the module ----

  // A C string in the module's memory, the caller frees it.
  function cString(text) {
    const bytes = encoder.encode(text);
    const at = tool._malloc(bytes.length + 1);
    tool.HEAPU8.set(bytes, at);
    tool.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  function textAt(at, n) {
    return decoder.decode(tool.HEAPU8.subarray(at, at + n));
  }

  function written(stream) {
    return textAt(tool._formasse_output(stream), tool._formasse_output_size(stream));
  }

  // What the engine reported about the last run, or about the data in use.
  function report(text, size) {
    return JSON.parse(textAt(text(), size()));
  }

  // The run's output as the page shows it: the line ends that begin and end
  // it dropped, CR LF as one line end.
  function shown(text) {
    return text.replace(/\r\n/g, "\n").replace(/^\n+|\n+$/g, "");
  }

  // `formasse formula decimals` (decimals null: `formasse formula`), for
  // the text as typed, which the engine reads in the textbook's notation.
  function runTool(formula, decimals) {
    const bytes = encoder.encode(formula);
    const f = tool._malloc(bytes.length + 1);
    tool.HEAPU8.set(bytes, f);
    const d = decimals === null ? 0 : cString(decimals);
    const status = tool._formasse_run(f, bytes.length, d);
    tool._free(f);
    if (d !== 0) tool._free(d);
    return {
      formula: formula, status: status, out: written(1), err: written(2),
      working: report(tool._formasse_working, tool._formasse_working_size),
    };
  }

  // A typed formula weighed as the page shows it: the engine reads the
  // textbook's way of writing it.
  function weigh(formula, decimals) {
    return runTool(formula, decimals);
  }

  // ---- showing an answer ----

  // A lone surrogate, which the address cannot hold, as the U+FFFD that the
  // tool is handed for it.
  function wellFormed(text) {
    if (!/[\ud800-\udfff]/.test(text)) return text;
    let out = "";
    for (const c of text) {
      const code = c.charCodeAt(0);
      out += c.length === 1 && code >= 0xd800 && code <= 0xdfff ? "\ufffd" : c;
    }
    return out;
  }

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The result line, broken between the formula and the weight on a narrow
  // screen rather than inside either; the text stays the run's own.
  function showOutput(text) {
    const words = facts.line;
    const start = text.startsWith(words.formula) ? 0 : -1;
    const gap = start === 0 ? text.indexOf(words.gap + words.weight) : -1;
    if (gap < 0) {
      result.textContent = text;
      return;
    }
    const end = text.indexOf("\n", gap);
    const lineEnd = end < 0 ? text.length : end;
    result.replaceChildren(element("span", "formula-part", text.slice(0, gap)), words.gap,
      element("span", "weight-part", text.slice(gap + words.gap.length, lineEnd)), text.slice(lineEnd));
  }

  // Control characters (a line break from the address) shown as the
  // pictures Unicode has for them.
  function visible(c) {
    const code = c.codePointAt(0);
    if (code < 0x20) return String.fromCodePoint(0x2400 + code);
    if (code === 0x7f) return "\u2421";
    if (c === " ") return "\u2423";
    if (c === "\u3000") return "□";
    return c;
  }

  // A copy of the formula with the characters at the 1-based code-point
  // position marked (length 0: the place after the last character).
  function markedCopy(formula, position, length) {
    const chars = Array.from(formula);
    const from = Math.max(0, position - 1);
    const to = Math.min(chars.length, from + length);
    const mark = element("mark");
    mark.textContent = from < to ? chars.slice(from, to).map(visible).join("") : "\u00a0";
    if (from >= chars.length) mark.className = "after-end";
    const copy = element("code");
    copy.append(chars.slice(0, from).map(visible).join(""), mark, chars.slice(to).map(visible).join(""));
    hintCopy.replaceChildren(copy);
  }

  // The explanation under an answer that is not a weight.
  function showReason(run) {
    hint.textContent = "";
    hint.removeAttribute("data-cause");
    hintCopy.replaceChildren();
    const w = run.working;
    if (w && w.reason) {
      hint.textContent = w.reason;
      hint.dataset.cause = w.cause;
      if (typeof w.position === "number") markedCopy(run.formula, w.position, w.length || 0);
    }
    hint.hidden = hint.textContent === "";
    hintCopy.hidden = hintCopy.childNodes.length === 0;
    // The field says it is invalid, and the reason is read with it.
    if (run.status === 5) formulaField.setAttribute("aria-invalid", "true");
    else formulaField.removeAttribute("aria-invalid");
    formulaField.setAttribute("aria-describedby", hint.hidden ? "formula-hint" : "hint formula-hint");
  }

  function showAnswer() {
    const formula = asked;
    if (formula === "") {
      result.textContent = "";
      result.removeAttribute("data-status");
      result.classList.remove("failed");
      notice.hidden = true;
      slips.hidden = true;
      showReason({ status: facts.statuses.result });
      working.hidden = true;
      workingBody.replaceChildren();
      return;
    }
    const decimals = decimalsField.value;
    // The engine reads the textbook's way of writing it, and says so when
    // that is what it answered.
    const run = runTool(formula, decimals);
    const w = run.working;
    notice.hidden = !w.notice && decimalsSaid === "";
    notice.textContent = (w.notice || "") + decimalsSaid;
    // Warnings beside the answer, never instead of it.
    const told = (w.slips || []).map((slip) => slip.message);
    slips.hidden = told.length === 0;
    slips.textContent = told.join(" ");
    showOutput(shown(run.out + run.err));
    result.dataset.status = String(run.status);
    result.classList.toggle("failed", run.status !== facts.statuses.result);
    showReason(run);
    showWorking(run.working);
    for (const listener of answerListeners) listener(run);
  }

  // ---- the working ----

  const sr = (text) => element("span", "sr-only", text);

  function numberSpan(text, label) {
    const e = element("span", "num");
    if (label) e.append(sr(label));
    e.append(text);
    return e;
  }

  function op(text, spoken) {
    const e = element("span", "op", text);
    e.setAttribute("aria-hidden", "true");
    return spoken ? [e, sr(spoken)] : [e];
  }

  const closer = { "(": ")", "[": "]" };

  // A long group's text by its two ends, so that deep nesting stays readable.
  function shortened(text) {
    const chars = Array.from(text);
    return chars.length <= 24 ? text : chars.slice(0, 10).join("") + "…" + chars.slice(-10).join("");
  }

  // Two pieces that each stay on one line: the weight and its rounding, and
  // the count and the product, which go under it on a narrow screen.
  function piece(...parts) {
    const e = element("span", "piece");
    e.append(...parts);
    return e;
  }

  // ---- where the shown figures do not add up ----

  // A number as shown (fixed decimals) as an integer of its last digits.
  const scaled = (text) => BigInt(text.replace(".", ""));
  const placesOf = (text) => (text.includes(".") ? text.length - text.indexOf(".") - 1 : 0);
  function unscaled(n, places) {
    const digits = n.toString().padStart(places + 1, "0");
    return places === 0 ? digits : digits.slice(0, -places) + "." + digits.slice(-places);
  }

  // At 5 and 6 decimals the figures shown, worked by hand, may miss the
  // tool's by a last digit: the weights are stored in single precision
  // and every step is the tool's own. The line says so where it happens.
  function floatNote(expected, shownValue) {
    if (expected === null || scaled(shownValue) === expected) return null;
    return element("p", "float-note", "※ 表示の数どおりに計算すると " + unscaled(expected, placesOf(shownValue)) +
      " ですが、原子量は単精度（有効数字約 7 桁）の数で記録され計算されるので、" + shownValue +
      " がこのプログラムの値です（答えはこちらです）。");
  }

  // A sum or value shown with the decimals, "rounded" to the same decimals
  // and shown otherwise: the nearest single-precision number.
  function roundingNote(value, rounded) {
    if (value === rounded) return null;
    return element("p", "float-note", "※ " + value + " を小数点以下 " + placesOf(rounded) + " 桁に丸めると " + rounded +
      " になるのは、それが単精度の数で表せるいちばん近い値だからです（答えはこちらです）。");
  }

  // count × rounded, as the line shows them.
  const byHand = (term) => scaled(term.rounded) * BigInt(term.count);

  function elementLine(term) {
    const li = element("li", "term element");
    const raw = term.no_stable_isotope ? "[" + term.raw + "]" : term.raw;
    li.append(piece(element("span", "what", term.symbol), numberSpan(raw, "原子量 "), ...op("→", "丸めて"),
      numberSpan(term.rounded)),
    piece(...op("×", "かける"), element("span", "count", term.count), ...op("=", "は"), numberSpan(term.product)));
    if (term.no_stable_isotope) li.append(element("span", "mark-note", "安定同位体なし"));
    const note = floatNote(byHand(term), term.product);
    if (note) li.append(note);
    return li;
  }

  // Levels nest as boxes in boxes this deep; deeper ones are lines of one
  // list, each group's lines between its heading and its total, so that
  // 299 nested groups cost no more than 299 lines.
  const deepest = 5;

  function groupHead(term, depth) {
    const name = shortened(term.open + term.level.text + closer[term.open]);
    return element("p", "group-head", name + " の中" + (depth >= deepest ? "（" + (depth + 1) + " 段目）" : ""));
  }

  function groupTotal(term) {
    const line = element("p", "group-total");
    line.append(piece(element("span", "what", shortened(term.open + term.level.text + closer[term.open])),
      numberSpan(term.rounded)),
    piece(...op("×", "かける"), element("span", "count", term.count), ...op("=", "は"), numberSpan(term.product)));
    return line;
  }

  function groupLine(term, depth) {
    const li = element("li", "term group");
    li.append(groupHead(term, depth), levelView(term.level, depth + 1, null), groupTotal(term));
    const note = floatNote(byHand(term), term.product);
    if (note) li.append(note);
    return li;
  }

  // The lines after a level's terms: its sum, and what it gives back (the
  // sum, or the coefficient times the sum plus the water part), rounded;
  // the water part itself through part(level, depth).
  function levelEnd(level, depth, add, part) {
    const plain = level.coefficient === null && !level.water;
    const sum = element("p", "level-sum");
    const own = level.coefficient === null ? level.text : level.text.slice(level.coefficient.length);
    sum.append(element("span", "what", shortened(own) + " の和"), numberSpan(level.sum));
    if (plain) sum.append(...op("→", "丸めて"), element("strong", "num", level.rounded));
    add(sum);
    const sumNote = floatNote(level.terms.reduce((n, t) => n + scaled(t.product), 0n), level.sum);
    if (sumNote) add(sumNote);
    const sumRounding = plain ? roundingNote(level.sum, level.rounded) : null;
    if (sumRounding) add(sumRounding);
    if (plain) return;
    if (level.water) {
      add(element("p", "water-head", "「" + level.separator + "」の後ろの部分：" + shortened(level.water.text) +
        (depth >= deepest ? "（" + (depth + 1) + " 段目）" : "")));
      if (level.water.water) {
        // A chain of parts: the tool takes the last one first.
        const chain = [];
        for (let p = level.water; p; p = p.water) chain.push("「" + shortened(p.text) + "」");
        add(element("p", "chain-note", "「" + level.separator + "」で区切った部分が " + chain.length +
          " つ続くときは、後ろから順に計算します：" + chain.slice().reverse().join("、") +
          " の順に、それぞれの和を丸めて一つ前の部分に足し、最後に「" + shortened(own) + "」の和に足します。"));
      }
      part(level.water, depth + 1);
    }
    const value = element("p", "level-value");
    if (level.coefficient !== null) value.append(element("span", "count", level.coefficient), ...op("×", "かける"));
    value.append(numberSpan(level.sum));
    if (level.water) value.append(...op("+", "たす"), numberSpan(level.water.rounded));
    value.append(...op("=", "は"), numberSpan(level.value), ...op("→", "丸めて"), element("strong", "num", level.rounded));
    add(value);
    const coefficient = level.coefficient === null ? 1n : BigInt(level.coefficient);
    const value_ = coefficient * scaled(level.sum) + (level.water ? scaled(level.water.rounded) : 0n);
    const valueNote = floatNote(value_, level.value) || roundingNote(level.value, level.rounded);
    if (valueNote) add(valueNote);
  }

  // Past the deepest box: every line of a level and of all it holds, in
  // the order of the formula, into one list.
  function levelLines(level, depth, list) {
    const add = (line) => {
      const li = element("li", "term");
      li.append(line);
      list.append(li);
    };
    for (const term of level.terms) {
      if (term.kind === "group") {
        add(groupHead(term, depth));
        levelLines(term.level, depth + 1, list);
        add(groupTotal(term));
      } else {
        list.append(elementLine(term));
      }
    }
    levelEnd(level, depth, add, (water, d) => levelLines(water, d, list));
  }

  // The term each line shows, to tell whether the next run changed it, and
  // the data it was drawn with (a count of the data files put in use).
  const shownTerm = new WeakMap();
  let dataDrawn = 0;

  // Whether an element's line would show the same. A group's lines are
  // those of its text, with the data and the decimals of its run: a group
  // of the same text, value and count with the same data shows the same,
  // so that a keystroke after 149 nested groups draws none of them again.
  function sameLine(a, b) {
    if (a === undefined || a.kind !== b.kind || a.rounded !== b.rounded || a.count !== b.count ||
        a.product !== b.product || a.no_stable_isotope !== b.no_stable_isotope) return false;
    if (a.kind === "group") return a.open === b.open && a.level.text === b.level.text && a.drawn === dataDrawn;
    return a.symbol === b.symbol && a.raw === b.raw;
  }

  // One level: its terms, then levelEnd's lines. Given the box of the level
  // shown before, it keeps the lines of the terms that stay as they were,
  // so that typing one more character changes one line, not all of them.
  function levelView(level, depth, before) {
    const box = before || element("div", "level");
    const terms = before ? box.firstElementChild : element("ol", "terms");
    // Still a list to screen readers that drop the role of unmarked lists.
    terms.setAttribute("role", "list");
    if (depth >= deepest) {
      box.classList.add("flat");
      terms.replaceChildren();
      levelLines(level, depth, terms);
      if (!before) box.append(terms);
      return box;
    }
    const lines = terms.children;
    level.terms.forEach(function (term, i) {
      const old = lines[i];
      if (old && sameLine(shownTerm.get(old), term)) return;
      const line = term.kind === "group" ? groupLine(term, depth) : elementLine(term);
      term.drawn = dataDrawn;
      shownTerm.set(line, term);
      if (old) terms.replaceChild(line, old);
      else terms.append(line);
    });
    while (lines.length > level.terms.length) terms.lastElementChild.remove();
    while (terms.nextSibling) terms.nextSibling.remove();
    if (!before) box.append(terms);
    levelEnd(level, depth, (line) => box.append(line), function (water, d) {
      const part = element("div", "water");
      part.append(levelView(water, d, null));
      box.append(part);
    });
    return box;
  }

  // The working's first and last lines.
  function workingEnds(w) {
    const head = element("p", "working-head",
      "元素の原子量 → " + (w.decimals === 0 ? "整数" : "小数点以下 " + w.decimals + " 桁") +
      "に丸めた値 × 個数 = 積。かっこと結晶水は、その和を丸めてから使います。");
    const total = element("p", "working-total");
    total.append("分子量／式量 ", element("strong", "num", w.weight));
    return [head, total];
  }

  // The working of a valid run on its own, as the list shows a row's.
  function workingView(w) {
    const [head, total] = workingEnds(w);
    return [head, levelView(w.level, 0, null), total];
  }

  function showWorking(w) {
    working.hidden = !(w && w.valid);
    if (working.hidden) {
      workingBody.replaceChildren();
      return;
    }
    const [head, total] = workingEnds(w);
    // The level stays in place: taken out and put back, all of its lines
    // would be styled anew.
    const before = workingBody.querySelector(":scope > .level");
    if (before === null) {
      workingBody.replaceChildren(head, levelView(w.level, 0, null), total);
    } else {
      levelView(w.level, 0, before);
      workingBody.firstElementChild.replaceWith(head);
      workingBody.lastElementChild.replaceWith(total);
    }
  }

  // ---- the live region: once typing pauses, and for a new data file ----

  function announce(extra) {
    clearTimeout(announceTimer);
    announceTimer = setTimeout(function () {
      const parts = [extra || "", notice.hidden ? "" : notice.textContent, result.textContent, hint.textContent,
                     slips.hidden ? "" : slips.textContent];
      announcer.textContent = parts.filter(Boolean).join("\n");
    }, extra ? 0 : pause);
  }

  // ---- the address ----

  // The address follows right after the answer is shown, not before: the
  // browser styles the page anew when it changes.
  let addressTimer = 0;
  function followAddress() {
    clearTimeout(addressTimer);
    addressTimer = setTimeout(writeAddress, 0);
  }

  // The address holds the question: #f=<formula, percent-encoded>&d=<decimals>,
  // and what the page's other parts add (addressParts: each takes the
  // [key, value] pairs and may change them).
  const addressParts = [];
  const addressReaders = [];
  function writeAddress() {
    const formula = wellFormed(asked);
    const decimals = wellFormed(decimalsField.value);
    const pairs = [["f", formula], ["d", decimals]];
    for (const part of addressParts) part(pairs);
    const plain = pairs.length === 2 && pairs[0][0] === "f" && formula === "" && decimals === "1";
    const hash = plain ? "" : "#" + pairs.map((p) => p[0] + "=" + encodeURIComponent(wellFormed(p[1]))).join("&");
    if (hash !== location.hash) history.replaceState(null, "", hash === "" ? location.pathname + location.search : hash);
  }

  function decoded(text) {
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return text;
    }
  }

  // A value the list does not offer, as its option shows it: short, so that
  // a link's decimals cannot widen the page.
  function shortForm(text) {
    if (text === "") return "（空）";
    const chars = Array.from(text).map(visible);
    return chars.length <= 6 ? chars.join("") : chars.slice(0, 5).join("") + "…";
  }

  // Decimals the list does not offer (from an address) are kept as an
  // option of their own, so that the tool answers them as given.
  function chooseDecimals(text) {
    for (const option of Array.from(decimalsField.options)) {
      if (!standardDecimals.includes(option.value)) option.remove();
    }
    if (!standardDecimals.includes(text)) {
      const option = document.createElement("option");
      option.value = text;
      option.textContent = shortForm(text);
      option.title = text.slice(0, 200);
      decimalsField.append(option);
    }
    decimalsField.value = text;
  }

  // The text cut to what the field holds, never inside a surrogate pair;
  // longer than the longest formula either way (facts.longest bytes), it is
  // answered as the whole would be.
  function held(text) {
    if (text.length <= longest) return text;
    const end = /[\ud800-\udbff]/.test(text[longest - 1]) ? longest - 1 : longest;
    return text.slice(0, end);
  }

  function readAddress() {
    let formula = "";
    let decimals = "1";
    const all = new Map();
    for (const part of location.hash.replace(/^#/, "").split("&")) {
      const eq = part.indexOf("=");
      if (eq < 0) continue;
      const key = part.slice(0, eq);
      const value = decoded(part.slice(eq + 1));
      all.set(key, value);
      if (key === "f") formula = value;
      else if (key === "d") decimals = value;
    }
    asked = held(formula);
    formulaField.value = asked;
    // Full-width digits, as a Japanese keyboard types them, are the digits
    // meant; the tool would read no number in them, so the page says so.
    decimalsSaid = "";
    if (/^[０-９]+$/.test(decimals)) {
      const ascii = decimals.replace(/[０-９]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
      decimalsSaid = "桁数の「" + decimals + "」を「" + ascii + "」として計算しました。";
      decimals = ascii;
    }
    chooseDecimals(decimals);
    for (const reader of addressReaders) reader(all);
  }

  // ---- the data file ----

  function showDataReport(user) {
    const r = report(tool._formasse_data_report, tool._formasse_data_report_size);
    dataSource.hidden = user;
    dataReport.classList.remove("warning");
    if (!user) {
      dataReport.hidden = true;
      return r.text;
    }
    const text = dataSaid + r.text;
    let warning = r.warning;
    if (r.misplaced) {
      const found = r.misplaced.found === "" ? "空欄"
        : "「" + new TextDecoder("shift_jis").decode(hexBytes(r.misplaced.found)) + "」";
      // The tool reads the lines by their place: a missing line or header
      // moves every element after it.
      warning += r.misplaced.line + " 行目の元素記号が" + found + "です（この行は原子番号 " + (r.misplaced.line - 1) +
        " の " + r.misplaced.expected + " の行です）。行が抜けているか、見出しの行がないと、それより後の元素の原子量がずれます。";
    }
    dataReport.textContent = text + (warning === "" ? "" : "注意：" + warning);
    dataReport.classList.toggle("warning", warning !== "");
    dataReport.hidden = false;
    return text + warning;
  }

  function hexBytes(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  function say(line) {
    dataNote.textContent = line;
    dataNote.hidden = line === "";
  }

  function loading(on) {
    stale.hidden = !on;
    result.classList.toggle("stale", on);
  }

  // The data of the next runs: the user's bytes, or the shipped file (null).
  // label: what the page names the data by, in place of the file's name
  // and size; said: a line put before the report on it.
  function useData(bytes, name, label, said) {
    let told;
    dataSaid = said || "";
    ++dataDrawn;
    if (bytes === null) {
      tool._formasse_use_data(0);
      dataInUse.textContent = shippedName;
      shippedButton.hidden = true;
    } else {
      const at = tool._formasse_data_room(bytes.length);
      if (at === 0) {
        // No room: the previous file is gone, so the shipped data is used.
        tool._formasse_use_data(0);
        dataInUse.textContent = shippedName;
        shippedButton.hidden = true;
        say(name + " は大きすぎて読めませんでした。同梱のデータを使います。");
        showAnswer();
        for (const listener of dataListeners) listener();
        showDataReport(false);
        announce(dataNote.textContent);
        return;
      }
      tool.HEAPU8.set(bytes, at);
      tool._formasse_use_data(1);
      dataInUse.textContent = label || name + "（" + bytes.length.toLocaleString("ja-JP") + " バイト）";
      shippedButton.hidden = false;
    }
    say("");
    showAnswer();
    for (const listener of dataListeners) listener();
    told = showDataReport(bytes !== null);
    announce("元素データ：" + dataInUse.textContent + "。" + told);
  }

  // ---- wiring ----

  function whenReady(handler) {
    return function (event) {
      if (tool !== null) handler(event);
    };
  }

  formulaField.addEventListener("input", whenReady(function () {
    asked = formulaField.value;
    showAnswer();
    followAddress();
    announce();
  }));
  decimalsField.addEventListener("change", whenReady(function () {
    decimalsSaid = "";
    chooseDecimals(decimalsField.value);
    showAnswer();
    followAddress();
    announce();
  }));
  window.addEventListener("hashchange", whenReady(function () {
    clearTimeout(addressTimer);
    readAddress();
    showAnswer();
    announce();
  }));
  // A worked example of the help is far below the answer: tapped, the
  // answer comes into view.
  document.getElementById("help").addEventListener("click", function (event) {
    const link = event.target.closest("a[href^='#f=']");
    if (!link) return;
    window.addEventListener("hashchange", function () {
      setTimeout(function () { document.querySelector(".answer").scrollIntoView({ block: "start" }); }, 0);
    }, { once: true });
  });
  document.getElementById("ask").addEventListener("submit", function (event) {
    event.preventDefault();
  });
  dataFile.addEventListener("change", whenReady(function () {
    const file = dataFile.files[0];
    if (!file) return;
    // Only the latest pick is used; the answers stay those of the data in
    // use until its bytes are in, and say so.
    const mine = ++pick;
    loading(true);
    say(file.name + " を読み込んでいます…");
    file.arrayBuffer().then(function (buffer) {
      if (mine !== pick) return;
      // A spreadsheet's UTF-8 CSV is put in the tool's form first
      // (dataForms: each takes the bytes and gives them back, or others
      // with a line that says what it did).
      let picked = { bytes: new Uint8Array(buffer), said: "" };
      for (const form of dataForms) picked = form(picked);
      useData(picked.bytes, file.name, "", picked.said);
    }, function () {
      // Larger than the browser will hold: the data in use stays.
      if (mine === pick) say(file.name + " は読めませんでした。使用中のデータはそのままです。");
    }).finally(function () {
      if (mine === pick) loading(false);
      dataFile.value = "";
    });
  }));
  shippedButton.addEventListener("click", whenReady(function () {
    ++pick;
    loading(false);
    useData(null, "");
    dataFile.focus();
  }));
  // Printed, the working is there even when it was folded.
  let folded = false;
  window.addEventListener("beforeprint", function () {
    folded = !working.open;
    working.open = true;
  });
  window.addEventListener("afterprint", function () {
    if (folded) working.open = false;
  });

  // Without WebAssembly there is no tool: the page says so and stays still.
  function unsupported() {
    document.getElementById("unsupported").hidden = false;
    formulaField.disabled = true;
    decimalsField.disabled = true;
    dataFile.disabled = true;
    document.documentElement.dataset.ready = "unsupported";
  }
  // The module was started by its own script (module_start.js), ahead of
  // this one: the page is shown, and takes its first question, when the
  // module is ready.
  performance.mark("formasse-script");
  if (typeof formasseMade === "undefined" || formasseMade === null) {
    unsupported();
    return;
  }
  formasseMade.then(function (module) {
    tool = module;
    facts = report(tool._formasse_page_facts, tool._formasse_page_facts_size);
    const api = {
      tool, runTool, weigh, report, shown, element, visible, wellFormed, useData, showAnswer, followAddress,
      announce, addressParts, addressReaders, dataForms, workingView, dataListeners, answerListeners, decimals: () => decimalsField.value, say,
    };
    for (const start of parts) start(api);
    readAddress();
    showAnswer();
    performance.mark("formasse-first-result");
    // The command line's usage screen, folded away in the help, after the
    // first answer has been drawn; the page is ready with it.
    setTimeout(function () {
      usage.textContent = shown(runTool("/?", null).out);
      document.documentElement.dataset.ready = "true";
    }, 0);
  }, unsupported);
})();
