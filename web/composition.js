// What a class asks of a weight besides the weight: the working in the
// textbook's one line, each element's share of the weight and the water
// of crystallisation's (質量パーセント), and grams for n mol and moles for
// m g. Every figure is made from the tool's own rounded numbers in its
// working, and the page says so.
"use strict";

(window.formasseParts = window.formasseParts || []).push(function (page) {
  const el = page.element;

  // The textbook's one line: each element's rounded weight times its
  // count, each group in ( ), each part after "." with its coefficient.
  function oneLine(w) {
    const terms = (level) => level.terms.map(function (term) {
      if (term.kind === "group") {
        const inner = "(" + terms(term.level) + ")";
        return term.count === "1" ? inner : term.count + " × " + inner;
      }
      return term.count === "1" ? term.rounded : term.count + " × " + term.rounded;
    }).join(" + ");
    // A part after "." is summed and rounded on its own: in ( ) with its
    // coefficient, as the tool computes it.
    const part = function (level, top) {
      let text = terms(level);
      const coefficient = level.coefficient !== null && level.coefficient !== undefined;
      if (coefficient || (!top && level.terms.length > 1)) text = "(" + text + ")";
      if (coefficient) text = level.coefficient + " × " + text;
      if (level.water) text += " + " + part(level.water, false);
      return text;
    };
    return part(w.level, true) + " = " + w.weight;
  }

  // Each element's mass in the formula, from the rounded weights: its
  // rounded weight times its count and the counts and coefficients around
  // it, in the order the elements first appear.
  function shares(w) {
    const mass = new Map();
    const walk = function (level, times) {
      const own = times * (level.coefficient ? Number(level.coefficient) : 1);
      for (const term of level.terms) {
        if (term.kind === "group") walk(term.level, own * Number(term.count));
        else mass.set(term.symbol, (mass.get(term.symbol) || 0) + Number(term.rounded) * Number(term.count) * own);
      }
      if (level.water) walk(level.water, times);
    };
    walk(w.level, 1);
    const total = Number(w.weight);
    const rows = Array.from(mass, ([symbol, m]) => ({ what: symbol, mass: m, percent: 100 * m / total }));
    const water = w.level.water;
    return { rows, water: water ? { what: "うち結晶水など（「" + w.level.separator + "」の後ろ）", mass: Number(water.rounded),
                                     percent: 100 * Number(water.rounded) / total } : null };
  }

  const places = (text) => (text.includes(".") ? text.length - text.indexOf(".") - 1 : 0);

  // The section under a weight: the one line, the shares and the moles.
  function view(w) {
    const box = el("section", "composition");
    const line = el("p", "one-line");
    const code = el("code", "", oneLine(w));
    line.append("1 行で：", code);
    const copy = el("button", "copy-line", "コピー");
    copy.type = "button";
    copy.addEventListener("click", function () {
      if (navigator.clipboard) navigator.clipboard.writeText(code.textContent).then(() => { copy.textContent = "コピーしました"; }, () => {});
    });
    line.append(copy);
    const s = shares(w);
    const table = el("table", "shares");
    const head = el("tr");
    head.append(el("th", "", "成分"), el("th", "num", "質量"), el("th", "num", "質量パーセント"));
    table.append(el("thead"), el("tbody"));
    table.tHead.append(head);
    for (const r of s.water ? s.rows.concat([s.water]) : s.rows) {
      const tr = el("tr", r === s.water ? "water-share" : "");
      tr.append(el("td", "", r.what), el("td", "num", r.mass.toFixed(places(w.weight))), el("td", "num", r.percent.toFixed(1) + " %"));
      table.tBodies[0].append(tr);
    }
    const said = el("p", "composition-note", "質量パーセントは、上の計算と同じ丸めた原子量から求め、小数点以下 1 桁に四捨五入しています" +
      "（そのため合計が 100.0 % にならないことがあります）。");
    // Grams for n mol, moles for m g, with the weight as printed.
    const moles = el("div", "moles");
    const field = (label, unit) => {
      const input = document.createElement("input");
      input.type = "text";
      input.inputMode = "decimal";
      input.size = 6;
      input.setAttribute("aria-label", label);
      const out = el("output", "", "");
      const p = el("p", "");
      p.append(input, unit, out);
      moles.append(p);
      return { input, out };
    };
    const m = Number(w.weight);
    const d = places(w.weight);
    const mol = field("物質量（mol）", " mol の質量は ");
    const g = field("質量（g）", " g の物質量は ");
    const number = (text) => Number(text.trim().replace(/[０-９．]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0)));
    mol.input.addEventListener("input", function () {
      const n = number(mol.input.value);
      mol.out.textContent = mol.input.value.trim() === "" || !isFinite(n) ? "" : (n * m).toFixed(d) + " g";
    });
    g.input.addEventListener("input", function () {
      const x = number(g.input.value);
      g.out.textContent = g.input.value.trim() === "" || !isFinite(x) || m === 0 ? "" : Number((x / m).toPrecision(3)) + " mol";
    });
    moles.append(el("p", "composition-note", "モル質量 " + w.weight + " g/mol（上の分子量・式量）を使います。質量は小数点以下 " + d +
      " 桁、物質量は有効数字 3 桁に四捨五入します。"));
    box.append(line, el("h4", "", "質量パーセント"), table, said, el("h4", "", "物質量と質量"), moles);
    return box;
  }

  // Under the single formula's working.
  const extras = document.getElementById("extras");
  const extrasView = document.getElementById("extras-view");
  page.answerListeners.push(function (run) {
    const w = run.working;
    extrasView.hidden = !(w && w.valid);
    if (extrasView.hidden) extras.replaceChildren();
    else extras.replaceChildren(view(w));
  });

  page.composition = { oneLine, shares, view };
});
