// The worksheet: many formulas at once, one a line, weighed by the tool
// with the decimals and the atomic weights chosen, as a table; each row's
// working on demand; the table copied as tab-separated text, saved as a
// CSV that Excel opens, printed as an answer key or as the same sheet
// with the answers left blank.
"use strict";

(window.formasseParts = window.formasseParts || []).push(function (page) {
  const el = page.element;
  const section = document.getElementById("worksheet");
  const form = document.getElementById("ask");
  const formulaField = document.getElementById("formula");
  const decimalsField = document.getElementById("decimals");
  const single = [form.querySelector(".field.formula"), document.querySelector(".answer")];

  // ---- the two views ----

  const modes = el("div", "modes");
  modes.setAttribute("role", "group");
  modes.setAttribute("aria-label", "計算のしかた");
  const singleButton = el("button", "mode", "1 つの化学式");
  const listButton = el("button", "mode", "まとめて計算（一覧）");
  singleButton.type = listButton.type = "button";
  singleButton.id = "mode-single";
  listButton.id = "mode-list";
  modes.append(singleButton, listButton);
  form.before(modes);

  const inputLabel = el("label", "", "化学式（1 行に 1 つ。表計算ソフトの列をそのまま貼り付けられます）");
  inputLabel.htmlFor = "list-input";
  const input = document.createElement("textarea");
  input.id = "list-input";
  input.rows = 8;
  input.spellcheck = false;
  input.setAttribute("autocapitalize", "off");
  input.setAttribute("autocorrect", "off");
  input.placeholder = "H2O\nCO2\nCuSO4・5H2O";
  const tools = el("div", "list-tools");
  const button = (id, text) => {
    const b = el("button", "", text);
    b.type = "button";
    b.id = id;
    tools.append(b);
    return b;
  };
  const copyButton = button("copy-tsv", "表をコピー（タブ区切り）");
  const csvButton = button("save-csv", "CSV を保存（Excel 用）");
  const keyButton = button("print-key", "解答を印刷");
  const blankButton = button("print-blank", "問題用紙を印刷");
  const withWorking = document.createElement("input");
  withWorking.type = "checkbox";
  withWorking.id = "print-working";
  const withWorkingLabel = el("label", "check", "");
  withWorkingLabel.append(withWorking, "解答に 1 行の計算も入れる");
  tools.append(withWorkingLabel);
  const summary = el("p", "list-summary");
  summary.id = "list-summary";
  const status = el("p", "list-status");
  status.id = "list-status";
  status.hidden = true;
  const tableBox = el("div", "list-box");
  const table = el("table", "list-table");
  table.id = "list-table";
  const caption = el("caption", "sr-only", "化学式ごとの分子量・式量");
  const head = el("thead");
  const headRow = el("tr");
  for (const [text, cls] of [["番号", "n"], ["化学式", "typed"], ["計算した式", "computed"], ["分子量・式量", "weight"],
                             ["注記", "note"], ["過程", "show"]]) {
    const th = el("th", cls, text);
    th.scope = "col";
    headRow.append(th);
  }
  head.append(headRow);
  const body = el("tbody");
  table.append(caption, head, body);
  tableBox.append(table);
  const rowWorking = el("section", "row-working");
  rowWorking.id = "row-working";
  rowWorking.hidden = true;
  const sheet = el("div", "print-sheet");
  sheet.id = "print-sheet";
  section.append(inputLabel, input, tools, summary, status, tableBox, rowWorking);
  document.body.append(sheet);

  let listMode = false;
  function showMode(list) {
    listMode = list;
    section.hidden = !list;
    for (const part of single) part.hidden = list;
    singleButton.setAttribute("aria-pressed", String(!list));
    listButton.setAttribute("aria-pressed", String(list));
  }
  singleButton.addEventListener("click", function () {
    showMode(false);
    page.followAddress();
    formulaField.focus();
  });
  listButton.addEventListener("click", function () {
    if (input.value === "" && formulaField.value !== "") input.value = formulaField.value;
    showMode(true);
    update();
    page.followAddress();
    input.focus();
  });

  // ---- the rows ----

  // The list as the command line's list face weighs it, `formasse --list
  // -d DECIMALS` over the text: one row a formula, a tab between the
  // formula, the weight and the note.
  function listRun(text, decimals) {
    const t = page.tool;
    const bytes = new TextEncoder().encode(page.wellFormed(text));
    const at = t._formasse_list_room(bytes.length);
    if (at === 0) return { status: -1, rows: [], out: "" };
    t.HEAPU8.set(bytes, at);
    const d = t._malloc(decimals.length * 3 + 1);
    const encoded = new TextEncoder().encode(decimals);
    t.HEAPU8.set(encoded, d);
    t.HEAPU8[d + encoded.length] = 0;
    const status = t._formasse_run_list(d);
    t._free(d);
    const out = new TextDecoder().decode(t.HEAPU8.subarray(t._formasse_list_rows(),
      t._formasse_list_rows() + t._formasse_list_rows_size()));
    const rows = out === "" ? [] : out.slice(0, -1).split("\n");
    return { status, rows, out };
  }

  // A row: the list face's line for it, and the page's own run of the
  // formula for what the table shows beside (the formula as computed,
  // where it fails, its working).
  function weighRow(typed, line, decimals) {
    const cells = line.split("\t");
    const row = { typed, line, weight: cells[1] || "", note: cells.slice(2).join("\t"), computed: "", reason: "" };
    const run = page.weigh(typed, decimals);
    const w = run.working || {};
    row.run = run;
    // The formula as the engine read it, when the notation changed it.
    if (typeof w.formula === "string" && w.formula !== typed) row.computed = w.formula;
    if (row.weight === "" && w.reason && !row.note.includes(w.reason)) row.reason = w.reason;
    return row;
  }

  function markedFormula(row) {
    const w = row.run.working;
    const code = el("code", "marked");
    if (!w || typeof w.position !== "number") {
      code.textContent = Array.from(row.typed).map(page.visible).join("");
      return code;
    }
    // The place is in the characters typed.
    const chars = Array.from(row.typed);
    const from = Math.max(0, w.position - 1);
    const to = Math.min(chars.length, from + (w.length || 0));
    const mark = el("mark", from >= chars.length ? "after-end" : "", from < to ? chars.slice(from, to).map(page.visible).join("") : "\u00a0");
    code.append(chars.slice(0, from).map(page.visible).join(""), mark, chars.slice(to).map(page.visible).join(""));
    return code;
  }

  function rowElement(row, n) {
    const tr = el("tr", row.weight === "" ? "invalid" : "");
    tr.append(el("td", "n", String(n)), el("td", "typed", ""), el("td", "computed", row.computed),
      el("td", "weight", row.weight), el("td", "note", ""), el("td", "show", ""));
    tr.children[1].append(el("code", "", Array.from(row.typed).map(page.visible).join("")));
    const note = tr.children[4];
    note.append(row.note);
    if (row.reason !== "") note.append(el("span", "reason", row.reason));
    if (row.weight === "" && row.run.working && typeof row.run.working.position === "number") note.append(markedFormula(row));
    if (row.weight !== "" && row.run.working && row.run.working.valid) {
      const show = el("button", "show-working", "過程");
      show.type = "button";
      show.setAttribute("aria-label", n + " 番 " + row.typed + " の計算の過程");
      show.addEventListener("click", function () { showRowWorking(tr); });
      tr.lastChild.append(show);
    }
    return tr;
  }

  // What is shown: for each line its row and its table row, kept while the
  // line, the decimals and the data stay the same, so that typing in one
  // line changes one row of the table.
  let shownRows = [];
  let dataVersion = 0;
  let shownKey = "";
  let listed = { status: 0, rows: [], out: "" };

  // The lines the list face makes rows of: a line ends at LF, a CR before
  // it is dropped, a byte order mark at the start too, and a line of
  // blanks (spaces, tabs, ideographic spaces) is no row.
  function listLines() {
    return input.value.replace(/^\ufeff/, "").split("\n").map((line) => line.replace(/\r$/, ""))
      .filter((line) => !/^[ \t\u3000]*$/.test(line));
  }

  function update() {
    if (!listMode) return;
    const decimals = page.decimals();
    const key = decimals + "|" + dataVersion;
    if (key !== shownKey) {
      shownRows = [];
      body.replaceChildren();
      shownKey = key;
    }
    const lines = listLines();
    listed = listRun(input.value, decimals);
    // The face's message for decimals it does not take, in place of rows.
    const rows = listed.rows.length === lines.length ? listed.rows : lines.map(() => "");
    const same = (row, i) => row.typed === lines[i] && row.line === rows[i];
    // The rows kept: those before and after the lines that changed.
    let first = 0;
    while (first < lines.length && first < shownRows.length && same(shownRows[first], first)) ++first;
    let last = 0;
    while (last < lines.length - first && last < shownRows.length - first &&
           same(shownRows[shownRows.length - 1 - last], lines.length - 1 - last)) ++last;
    const fresh = lines.slice(first, lines.length - last).map((typed, i) => weighRow(typed, rows[first + i], decimals));
    const removed = shownRows.slice(first, shownRows.length - last);
    const kept = shownRows.slice(shownRows.length - last);
    const after = removed.length > 0 ? removed[removed.length - 1].tr.nextSibling : (kept.length > 0 ? kept[0].tr : null);
    for (const row of removed) row.tr.remove();
    const made = document.createDocumentFragment();
    fresh.forEach(function (row, i) {
      row.tr = rowElement(row, first + i + 1);
      made.append(row.tr);
    });
    body.insertBefore(made, after);
    shownRows = shownRows.slice(0, first).concat(fresh, kept);
    if (fresh.length !== removed.length) {
      kept.forEach(function (row, i) { row.tr.firstChild.textContent = String(first + fresh.length + i + 1); });
    }
    tell(listed.status === 1 ? "桁数「" + decimals + "」では一覧を計算できません（0〜6 を選んでください）。" : "");
    const invalid = shownRows.filter((r) => r.weight === "").length;
    summary.textContent = shownRows.length === 0 ? "化学式を入力すると、ここに一覧が出ます。"
      : shownRows.length + " 件" + (invalid > 0 ? "（うち " + invalid + " 件は計算できません）" : "") + "。" +
        "小数点以下 " + decimals + " 桁、原子量は" + page.setName() + "。";
    if (!rowWorking.hidden && !shownRows.some((r) => r.tr === shownWorkingOf)) rowWorking.hidden = true;
  }

  // ---- a row's working ----

  let shownWorkingOf = null;

  const oneLine = (w) => page.composition.oneLine(w);

  function showRowWorking(tr) {
    const row = shownRows.find((r) => r.tr === tr);
    if (!row) return;
    shownWorkingOf = tr;
    const n = shownRows.indexOf(row) + 1;
    const close = el("button", "", "閉じる");
    close.type = "button";
    close.addEventListener("click", function () {
      rowWorking.hidden = true;
      const show = tr.querySelector(".show-working");
      if (show) show.focus();
    });
    // The heading takes the focus, so that a screen reader reads on from
    // the working asked for; "閉じる" gives it back to the row's button.
    const heading = el("h3", "", n + "．" + (row.computed || row.typed) + " の計算の過程");
    heading.tabIndex = -1;
    rowWorking.replaceChildren(heading, page.composition.view(row.run.working), ...page.workingView(row.run.working), close);
    rowWorking.hidden = false;
    heading.focus({ preventScroll: true });
    rowWorking.scrollIntoView({ block: "nearest" });
  }

  // ---- exports ----

  // The list face's own bytes.
  function tsv() {
    return listed.out;
  }

  const csvCell = (text) => (/[",\r\n]/.test(text) ? "\"" + text.replace(/"/g, "\"\"") + "\"" : text);

  // UTF-8 with a BOM, CR LF: what Excel in Japanese opens as UTF-8.
  function csv() {
    const lines = [["原子量：" + page.setName() + "／小数点以下 " + page.decimals() + " 桁"],
      ["番号", "化学式", "計算した式", "分子量・式量", "注記"]];
    shownRows.forEach((r, i) => lines.push([String(i + 1), r.typed, r.computed, r.weight, [r.note, r.reason].filter(Boolean).join(" ")]));
    return "\ufeff" + lines.map((cells) => cells.map(csvCell).join(",")).join("\r\n") + "\r\n";
  }

  function copyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      return navigator.clipboard.writeText(text);
    }
    return Promise.reject(new Error("no clipboard"));
  }

  function tell(text) {
    status.textContent = text;
    status.hidden = text === "";
  }

  copyButton.addEventListener("click", function () {
    copyText(tsv()).then(function () {
      tell(shownRows.length + " 行をコピーしました。表計算ソフトに貼り付けられます。");
    }, function () {
      tell("コピーできませんでした。表を選んでコピーしてください。");
    });
  });
  csvButton.addEventListener("click", function () {
    page.downloadBytes(new TextEncoder().encode(csv()), "分子量.csv", "text/csv;charset=utf-8");
    tell("分子量.csv を保存しました（UTF-8、Excel でそのまま開けます）。");
  });

  // ---- print: the answer key and the blank sheet ----

  function makeSheet(answers) {
    const title = el("h1", "", answers ? "分子量・式量　解答" : "分子量・式量");
    const about = el("p", "sheet-about", "原子量：" + page.setName() + "　小数点以下 " + page.decimals() + " 桁");
    const list = el("table", "sheet-table");
    const head = el("tr");
    head.append(el("th", "n", "番号"), el("th", "typed", "化学式"), el("th", "weight", "分子量・式量"));
    const lined = answers && withWorking.checked;
    if (lined) head.append(el("th", "line", "計算"));
    list.append(el("thead"), el("tbody"));
    list.tHead.append(head);
    shownRows.forEach(function (row, i) {
      const tr = el("tr");
      const formula = row.typed;
      tr.append(el("td", "n", String(i + 1)), el("td", "typed", formula),
        el("td", "weight", answers ? (row.weight || "—") : ""));
      // A formula that does not weigh: its reason where the working goes.
      if (lined) tr.append(el("td", "line", row.weight !== "" && row.run.working.valid ? oneLine(row.run.working) : row.note));
      list.tBodies[0].append(tr);
    });
    const name = el("p", "name-line", answers ? "" : "年　　組　　番　名前　　　　　　　　　　　　");
    sheet.replaceChildren(title, about, name, list);
    sheet.dataset.kind = answers ? "key" : "blank";
  }

  function printSheet(answers) {
    makeSheet(answers);
    document.documentElement.classList.add("printing-sheet");
    window.print();
  }
  window.addEventListener("afterprint", function () {
    document.documentElement.classList.remove("printing-sheet");
  });
  keyButton.addEventListener("click", function () { printSheet(true); });
  blankButton.addEventListener("click", function () { printSheet(false); });

  // ---- wiring ----

  input.addEventListener("input", function () {
    update();
    page.followAddress();
  });
  decimalsField.addEventListener("change", update);
  page.dataListeners.push(function () {
    ++dataVersion;
    update();
  });
  page.addressParts.push(function (pairs) {
    if (!listMode) return;
    pairs[0] = ["l", listLines().join("\n")];
  });
  page.addressReaders.push(function (all) {
    if (all.has("l")) {
      input.value = all.get("l");
      showMode(true);
    } else if (all.has("f") || !listMode) {
      showMode(false);
    }
  });
  // The list is drawn after the address's other parts are read (the set).
  page.addressReaders.push(function () { update(); });

  page.worksheet = { tsv, csv, oneLine, makeSheet };
  showMode(false);
});
