// The sets of atomic weights: the shipped table, the school table of the
// textbooks and entrance examinations, each weight editable, and a file of
// the user's. A set other than the shipped one is handed to the tool as a
// data file in its own format (made by the module from the shipped file),
// which can be saved as the ATOMDATA.CSV the command line reads. A
// spreadsheet's UTF-8 CSV is put in that format (Shift_JIS, CR LF) by the
// engine before the tool reads it.
"use strict";

(window.formasseParts = window.formasseParts || []).push(function (page) {
  const names = {
    shipped: "同梱（IUPAC/CIAAW 2024 年の標準原子量）",
    school: "学校用（教科書・入試の概数：H 1.0、C 12、O 16、Cl 35.5、Cu 63.5 など）",
  };
  const shortNames = { shipped: "同梱（IUPAC 2024）", school: "学校用（教科書・入試）" };
  const setInUse = document.getElementById("set-in-use");
  const view = document.getElementById("sets");
  const dataFile = document.getElementById("data-file");
  const shippedButton = document.getElementById("shipped-data");
  const decoder = new TextDecoder("utf-8");
  const elements = JSON.parse(decoder.decode(page.tool.HEAPU8.subarray(page.tool._formasse_sets(),
    page.tool._formasse_sets() + page.tool._formasse_sets_size())));
  const bySymbol = new Map(elements.map((e, i) => [e.symbol, i]));
  // What the tool weighs with: "shipped" or "school" with the user's
  // edits (symbol → weight as typed), or "file" for a picked file.
  const state = { base: "shipped", edits: new Map(), file: "" };
  let applied = "shipped|";

  const baseWeight = (e, base) => (base === "school" && e.school !== null ? e.school : e.shipped);
  const weightOf = (e) => (state.edits.has(e.symbol) ? state.edits.get(e.symbol) : baseWeight(e, state.base));
  // A weight as a data file writes one: a number, or a mass number in [ ].
  const weightForm = /^(\d+(\.\d+)?|\.\d+|\[\d+(\.\d+)?\])$/;

  function editsText() {
    return Array.from(state.edits, ([s, w]) => s + ":" + w).join(",");
  }

  // The set's name as the results and every export give it.
  function setName() {
    if (state.base === "file") return "ファイル " + state.file;
    const edited = Array.from(state.edits, ([s, w]) => s + " " + w);
    if (edited.length === 0) return names[state.base];
    return shortNames[state.base] + "を一部変更（" +
      (edited.length <= 3 ? edited.join("、") : edited.slice(0, 3).join("、") + " ほか " + (edited.length - 3) + " 件") + "）";
  }

  // The data file of the set in use, in the tool's format; null for the
  // shipped table as it is.
  function dataBytes() {
    const t = page.tool;
    const lines = elements.map((e) => (state.edits.has(e.symbol) || state.base === "school" ? weightOf(e) : "")).join("\n");
    const at = t._malloc(lines.length + 1);
    t.HEAPU8.set(new TextEncoder().encode(lines), at);
    t.HEAPU8[at + lines.length] = 0;
    const made = t._formasse_make_data(at);
    t._free(at);
    return t.HEAPU8.slice(made, made + t._formasse_made_data_size());
  }

  function showName() {
    setInUse.textContent = "原子量：" + setName();
    document.getElementById("set-shipped").checked = state.base === "shipped";
    document.getElementById("set-school").checked = state.base === "school";
  }

  // Hands the set to the tool, when it changed.
  function apply() {
    const key = state.base + "|" + editsText();
    showName();
    if (state.base === "file" || key === applied) return;
    applied = key;
    if (state.base === "shipped" && state.edits.size === 0) page.useData(null, "");
    else page.useData(dataBytes(), "ATOMDATA.CSV", setName());
    if (table) fillTable();
    page.followAddress();
  }

  // ---- the choice and the table of weights ----

  view.innerHTML = "";
  const choice = page.element("fieldset", "set-choice");
  choice.append(page.element("legend", "", "原子量の表"));
  for (const base of ["shipped", "school"]) {
    const label = page.element("label", "set-option");
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "set";
    radio.id = "set-" + base;
    radio.value = base;
    radio.addEventListener("change", function () {
      state.base = base;
      state.edits.clear();
      apply();
      page.announce("原子量：" + setName());
    });
    label.append(radio, names[base]);
    choice.append(label);
  }
  const note = page.element("p", "set-note",
    "学校用の表にない元素（Sc、V、Ga、Tc など）は同梱の値を使います（下の表で「同梱の値」と示します）。" +
    "どの値も下の表で直せます。直した表は、コマンド版でもそのまま使える ATOMDATA.CSV として保存できます。");
  const tableView = page.element("details", "set-table-view");
  tableView.id = "set-table-view";
  tableView.append(page.element("summary", "", "原子量の表を見る・直す"));
  const save = page.element("button", "", "この原子量を ATOMDATA.CSV として保存");
  save.type = "button";
  save.id = "save-data";
  view.append(choice, note, tableView, save);

  let table = null;
  // The table is made when it is first opened: 109 fields would slow the
  // page's start.
  tableView.addEventListener("toggle", function () {
    if (tableView.open && table === null) makeTable();
  });

  function makeTable() {
    table = page.element("table", "set-table");
    table.id = "set-table";
    const head = page.element("thead");
    const row = page.element("tr");
    for (const h of ["番号", "記号", "同梱", "学校用", "使う値"]) row.append(page.element("th", "", h));
    head.append(row);
    const body = page.element("tbody");
    elements.forEach(function (e, i) {
      const tr = page.element("tr");
      tr.dataset.symbol = e.symbol;
      const input = document.createElement("input");
      input.type = "text";
      input.inputMode = "decimal";
      input.className = "set-weight";
      input.setAttribute("aria-label", e.symbol + " の原子量");
      input.addEventListener("change", function () { edit(e, input); });
      tr.append(page.element("td", "num", String(i + 1)), page.element("th", "", e.symbol),
        page.element("td", "num", e.shipped), page.element("td", "num", e.school === null ? "—" : e.school),
        page.element("td", "", ""));
      tr.lastChild.append(input, page.element("span", "set-mark", ""));
      body.append(tr);
    });
    table.append(head, body);
    tableView.append(table);
    fillTable();
  }

  function fillTable() {
    for (const tr of table.tBodies[0].rows) {
      const e = elements[bySymbol.get(tr.dataset.symbol)];
      const input = tr.querySelector("input");
      input.value = weightOf(e);
      input.removeAttribute("aria-invalid");
      const mark = tr.querySelector(".set-mark");
      mark.textContent = state.edits.has(e.symbol) ? "変更" : state.base === "school" && e.school === null ? "同梱の値" : "";
    }
  }

  function edit(e, input) {
    const text = input.value.trim().replace(/[０-９．［］]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
    if (text !== "" && !weightForm.test(text)) {
      input.setAttribute("aria-invalid", "true");
      page.say(e.symbol + " の原子量「" + input.value + "」は数ではありません（例：35.5、[98]）。");
      return;
    }
    page.say("");
    if (state.base === "file") state.base = "shipped";
    if (text === "" || text === baseWeight(e, state.base)) state.edits.delete(e.symbol);
    else state.edits.set(e.symbol, text);
    apply();
  }

  // ---- saving the set as the tool's data file ----

  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const a = page.element("a");
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }
  save.addEventListener("click", function () {
    if (state.base === "file") {
      page.say("選んだファイルは、そのファイルのまま使ってください。");
      return;
    }
    download(dataBytes(), "ATOMDATA.CSV", "text/csv");
    page.say("ATOMDATA.CSV（" + setName() + "）を保存しました。formasse.exe と同じフォルダーに置くと、コマンド版もこの原子量で計算します。");
  });

  // ---- a file of the user's ----

  // The address holds the set only for the school set or edits: it is
  // written again only when it held one, since a write just then could
  // overtake an address the user is opening.
  const inAddress = () => state.base === "school" || (state.base !== "file" && state.edits.size > 0);
  dataFile.addEventListener("change", function () {
    const file = dataFile.files[0];
    if (!file) return;
    const was = inAddress();
    state.base = "file";
    state.file = file.name;
    state.edits.clear();
    applied = "file";
    showName();
    if (was) page.followAddress();
  });
  shippedButton.addEventListener("click", function () {
    const was = inAddress();
    state.base = "shipped";
    state.edits.clear();
    applied = "shipped|";
    showName();
    if (table) fillTable();
    if (was) page.followAddress();
  });

  // A spreadsheet's UTF-8 CSV (with a BOM or not, CR LF or LF) is put in
  // the tool's form (Shift_JIS, CR LF) by the engine, which says how; it
  // has no Shift_JIS table of its own, so the page hands it the one its
  // browser's decoder gives, at the first file picked: each character one
  // pair of bytes or a half-width katakana decodes to, with the first code
  // that gives it, in the order of the characters.
  let sjisHanded = false;
  function handSjisTable() {
    const pairs = [];
    for (let lead = 0x81; lead <= 0xfc; ++lead) {
      if (lead > 0x9f && lead < 0xe0) continue;
      for (let trail = 0x40; trail <= 0xfc; ++trail) if (trail !== 0x7f) pairs.push(lead, trail, 0x0a);
    }
    for (let k = 0xa1; k <= 0xdf; ++k) pairs.push(k, 0x0a);
    const decoded = new TextDecoder("shift_jis").decode(new Uint8Array(pairs)).split("\n");
    const codes = new Map();
    let at = 0;
    for (const text of decoded) {
      const single = pairs[at] >= 0xa1 && pairs[at] <= 0xdf;
      if (text.length === 1 && text !== "\ufffd" && !codes.has(text)) codes.set(text, single ? pairs[at] : pairs[at] << 8 | pairs[at + 1]);
      at += single ? 2 : 3;
      if (at >= pairs.length) break;
    }
    const sorted = Array.from(codes, ([text, code]) => [text.codePointAt(0), code]).sort((a, b) => a[0] - b[0]);
    const t = page.tool;
    const room = t._formasse_sjis_room(sorted.length);
    if (room === 0) return false;
    const table = new Uint32Array(t.HEAPU8.buffer, room, 2 * sorted.length);
    sorted.forEach(([c, code], i) => {
      table[2 * i] = c;
      table[2 * i + 1] = code;
    });
    return true;
  }
  page.dataForms.push(function (picked) {
    const t = page.tool;
    if (!sjisHanded) sjisHanded = handSjisTable();
    const room = t._formasse_utf8_room(picked.bytes.length);
    if (room === 0) return picked;
    t.HEAPU8.set(picked.bytes, room);
    const made = t._formasse_utf8_data();
    if (made === 0) return picked;
    const said = t._formasse_utf8_data_said();
    return {
      bytes: t.HEAPU8.slice(made, made + t._formasse_utf8_data_size()),
      said: decoder.decode(t.HEAPU8.subarray(said, said + t._formasse_utf8_data_said_size())),
    };
  });

  // ---- the address: set=school, w=Cu:64,Cl:35 ----

  page.addressParts.push(function (pairs) {
    if (state.base === "school") pairs.push(["set", "school"]);
    if (state.base !== "file" && state.edits.size > 0) pairs.push(["w", editsText()]);
  });
  page.addressReaders.push(function (all) {
    if (!all.has("set") && !all.has("w") && state.base === "file") return;
    state.base = all.get("set") === "school" ? "school" : "shipped";
    state.edits.clear();
    for (const pair of (all.get("w") || "").split(",")) {
      const colon = pair.indexOf(":");
      const symbol = pair.slice(0, colon);
      const weight = pair.slice(colon + 1);
      if (colon > 0 && bySymbol.has(symbol) && weightForm.test(weight)) state.edits.set(symbol, weight);
    }
    apply();
  });

  page.setName = setName;
  page.downloadBytes = download;
  showName();
});
