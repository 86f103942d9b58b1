// The page's script: it hands the formula and the decimals to the tool's
// own run, compiled to WebAssembly, and shows what the run wrote.
"use strict";

(function () {
  const formulaField = document.getElementById("formula");
  const decimalsField = document.getElementById("decimals");
  const result = document.getElementById("result");
  const usage = document.getElementById("usage");
  const dataInUse = document.getElementById("data-in-use");
  const dataFile = document.getElementById("data-file");
  const shippedButton = document.getElementById("shipped-data");
  const shippedName = dataInUse.textContent;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8");
  const standardDecimals = ["0", "1", "2", "3", "4", "5", "6"];
  let tool = null;

  // A C string in the module's memory, the caller frees it.
  function cString(text) {
    const bytes = encoder.encode(text);
    const at = tool._malloc(bytes.length + 1);
    tool.HEAPU8.set(bytes, at);
    tool.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  function written(stream) {
    const at = tool._formasse_output(stream);
    const n = tool._formasse_output_size(stream);
    return decoder.decode(tool.HEAPU8.subarray(at, at + n));
  }

  // The run's output as the page shows it: the line ends that begin and end
  // it dropped, CR LF as one line end.
  function shown(text) {
    return text.replace(/\r\n/g, "\n").replace(/^\n+|\n+$/g, "");
  }

  // `formasse formula decimals` (decimals null: `formasse formula`).
  function runTool(formula, decimals) {
    const f = cString(formula);
    const d = decimals === null ? 0 : cString(decimals);
    const status = tool._formasse_run(f, d);
    tool._free(f);
    if (d !== 0) tool._free(d);
    return { status: status, out: written(1), err: written(2) };
  }

  function showResult() {
    const formula = formulaField.value;
    if (formula === "") {
      result.textContent = "";
      result.removeAttribute("data-status");
      result.classList.remove("failed");
      return;
    }
    const run = runTool(formula, decimalsField.value);
    result.textContent = shown(run.out + run.err);
    result.dataset.status = String(run.status);
    result.classList.toggle("failed", run.status !== 0);
  }

  // The address holds the question: #f=<formula, percent-encoded>&d=<decimals>.
  function writeAddress() {
    const formula = formulaField.value;
    const hash = formula === "" && decimalsField.value === "1" ? ""
      : "#f=" + encodeURIComponent(formula) + "&d=" + encodeURIComponent(decimalsField.value);
    if (hash !== location.hash) history.replaceState(null, "", hash === "" ? location.pathname + location.search : hash);
  }

  function decoded(text) {
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return text;
    }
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
      option.textContent = text === "" ? "（空）" : text;
      decimalsField.append(option);
    }
    decimalsField.value = text;
  }

  function readAddress() {
    let formula = "";
    let decimals = "1";
    for (const part of location.hash.replace(/^#/, "").split("&")) {
      const eq = part.indexOf("=");
      if (eq < 0) continue;
      const key = part.slice(0, eq);
      const value = decoded(part.slice(eq + 1));
      if (key === "f") formula = value;
      else if (key === "d") decimals = value;
    }
    formulaField.value = formula;
    chooseDecimals(decimals);
  }

  function useData(bytes, name) {
    if (bytes === null) {
      tool._formasse_use_data(0);
      dataInUse.textContent = shippedName;
      shippedButton.hidden = true;
    } else {
      const at = tool._formasse_data_room(bytes.length);
      if (at === 0) {
        // No room: the previous file is gone, so the shipped data is used.
        tool._formasse_use_data(0);
        dataInUse.textContent = shippedName + "（" + name + " は大きすぎて読めません）";
        shippedButton.hidden = true;
        showResult();
        return;
      }
      tool.HEAPU8.set(bytes, at);
      tool._formasse_use_data(1);
      dataInUse.textContent = name + "（" + bytes.length.toLocaleString("ja-JP") + " バイト）";
      shippedButton.hidden = false;
    }
    showResult();
  }

  formulaField.addEventListener("input", function () {
    showResult();
    writeAddress();
  });
  decimalsField.addEventListener("change", function () {
    chooseDecimals(decimalsField.value);
    showResult();
    writeAddress();
  });
  window.addEventListener("hashchange", function () {
    readAddress();
    showResult();
  });
  document.getElementById("ask").addEventListener("submit", function (event) {
    event.preventDefault();
  });
  dataFile.addEventListener("change", function () {
    const file = dataFile.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      useData(new Uint8Array(buffer), file.name);
    }, function () {
      // Larger than the browser will hold: the data in use stays.
      dataInUse.textContent += "（" + file.name + " は読めませんでした）";
    }).finally(function () {
      dataFile.value = "";
    });
  });
  shippedButton.addEventListener("click", function () {
    useData(null, "");
    dataFile.focus();
  });

  // Compiled synchronously, the module is ready when it is made.
  const made = createFormasse();
  Promise.resolve(made.ready || made).then(function (module) {
    tool = module;
    const screen = runTool("/?", null);
    usage.textContent = shown(screen.out);
    readAddress();
    showResult();
    performance.mark("formasse-first-result");
    document.documentElement.dataset.ready = "true";
  });
})();
