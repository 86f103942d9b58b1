// The module's WebAssembly, packed at assembly (pack_module.mjs) into
// formasseWasm: inflated by the browser's own DecompressionStream and
// compiled here, in the page's head, while the parser has read nothing of
// the body yet. Inflating takes only promises, so the module is made at
// the end of this script, before the rest of the page is read: the
// page's own script, at the end of the body, finds it ready and shows the
// first answer before the page is first laid out, rather than after (at
// six times slower, inflating, compiling and starting the module take
// about 16 ms here, the first layout of the page 80 ms and more).
// formasseMade is the module's promise, or null where the browser has no
// WebAssembly or cannot inflate it.
var formasseMade = (function () {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.Module !== "function" ||
      typeof DecompressionStream !== "function" || typeof createFormasse !== "function") {
    return null;
  }
  try {
    let packed;
    if (typeof Uint8Array.fromBase64 === "function") {
      packed = Uint8Array.fromBase64(formasseWasm);
    } else {
      const text = atob(formasseWasm);
      packed = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
    }
    // Written into the stream and read back in promises alone (no Blob,
    // whose reads go out of the page's thread and wait behind its layout),
    // so that the bytes are there as soon as this script has run.
    const inflate = new DecompressionStream("gzip");
    const writer = inflate.writable.getWriter();
    writer.write(packed);
    writer.close();
    const reader = inflate.readable.getReader();
    const parts = [];
    let size = 0;
    const inflated = (function read() {
      return reader.read().then(function (part) {
        if (!part.done) {
          parts.push(part.value);
          size += part.value.length;
          return read();
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const p of parts) {
          bytes.set(p, at);
          at += p.length;
        }
        return bytes;
      });
    })();
    // Emscripten waits for receive; a failure on the way rejects the
    // promise the page waits for instead. Compiled on this thread: an
    // asynchronous compile finishes in tasks that wait behind the page's
    // first layout.
    let failed;
    const failure = new Promise(function (resolve, reject) { failed = reject; });
    const made = createFormasse({
      instantiateWasm: function (imports, receive) {
        inflated.then(function (bytes) {
          const module = new WebAssembly.Module(bytes);
          receive(new WebAssembly.Instance(module, imports), module);
        }).catch(failed);
        return {};
      },
    });
    const ready = Promise.race([made.ready || made, failure]);
    // The page's script asks for the module only once the body is read,
    // which may be after a failure here: handled now, the failure is no
    // uncaught error in between, and the page's script still sees it.
    ready.catch(function () {});
    return ready;
  } catch (e) {
    return null;
  }
})();
