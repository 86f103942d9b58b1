// The shared link: the page's address holds the list (or the formula),
// the decimals and the atomic weights, so that the link reopens all of
// it; its QR code (uqr, inlined at assembly) for the students' phones.
"use strict";

(window.formasseParts = window.formasseParts || []).push(function (page) {
  const el = page.element;
  const tools = document.querySelector("#worksheet .list-tools");
  const open = el("button", "", "共有リンクと QR コード");
  open.type = "button";
  open.id = "share";
  tools.append(open);
  const panel = el("section", "share-panel");
  panel.id = "share-panel";
  panel.hidden = true;
  tools.after(panel);

  // The QR code of text as a picture: one square a module, a light border.
  function qrPicture(text) {
    const qr = formasseQr.encode(text, { ecc: "M", border: 2 });
    const size = qr.size;
    const scale = Math.max(2, Math.floor(240 / size));
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = size * scale;
    const g = canvas.getContext("2d");
    g.fillStyle = "#fff";
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = "#000";
    qr.data.forEach((row, y) => row.forEach((dark, x) => { if (dark) g.fillRect(x * scale, y * scale, scale, scale); }));
    const img = document.createElement("img");
    img.src = canvas.toDataURL("image/png");
    img.alt = "このページのリンクの QR コード";
    img.className = "share-qr";
    img.dataset.modules = String(size);
    return img;
  }

  function show() {
    const link = location.href;
    const field = document.createElement("input");
    field.type = "text";
    field.readOnly = true;
    field.value = link;
    field.id = "share-link";
    field.setAttribute("aria-label", "共有リンク");
    const copy = el("button", "", "リンクをコピー");
    copy.type = "button";
    copy.addEventListener("click", function () {
      if (navigator.clipboard) navigator.clipboard.writeText(link).then(() => { copy.textContent = "コピーしました"; }, () => {});
    });
    const parts = [el("p", "", "このリンクを開くと、同じ一覧・桁数・原子量で計算します（ページをウェブに置いたときのアドレスです）。"),
      field, copy];
    if (formasseQr === null) {
      parts.push(el("p", "", "このページには QR コードを作る部分が入っていません。"));
    } else {
      try {
        parts.push(qrPicture(link));
      } catch (e) {
        parts.push(el("p", "", "リンクが長すぎて QR コードにできません（化学式を減らしてください）。"));
      }
    }
    panel.replaceChildren(...parts);
    panel.hidden = false;
  }
  open.addEventListener("click", function () {
    if (panel.hidden) show();
    else panel.hidden = true;
  });
  // The panel shows the address it was made from: a change hides it.
  window.addEventListener("hashchange", function () { panel.hidden = true; });
  document.getElementById("list-input").addEventListener("input", function () { panel.hidden = true; });
  page.share = { show };
});
