// The module's WebAssembly, packed at assembly (pack_module.mjs) into
// formasseWasm, inflated by the browser's own DecompressionStream and
// compiled off the main thread, started here, as soon as its script is
// read: the page's own script and the first layout go on meanwhile.
// formasseMade is the module's promise, or null where the browser has no
// WebAssembly or cannot inflate it.
var formasseMade = (function () {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function" ||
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
    const inflated = new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
    // Emscripten waits for receive; a failure on the way rejects the
    // promise the page waits for instead.
    let failed;
    const failure = new Promise(function (resolve, reject) { failed = reject; });
    const made = createFormasse({
      instantiateWasm: function (imports, receive) {
        inflated.then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        }).then(function (result) {
          receive(result.instance, result.module);
        }).catch(failed);
        return {};
      },
    });
    return Promise.race([made.ready || made, failure]);
  } catch (e) {
    return null;
  }
})();
