// Packs the module's WebAssembly for the page: deflated as gzip (the
// browser inflates it with its own DecompressionStream), then base64.
// Node's gzip writes no time or name, so the same module gives the same
// page. Run with node pack_module.mjs MODULE.wasm OUTPUT.
import fs from "node:fs";
import zlib from "node:zlib";

const [wasm, output] = process.argv.slice(2);
const packed = zlib.gzipSync(fs.readFileSync(wasm), { level: 9, memLevel: 9 });
fs.writeFileSync(output, packed.toString("base64"));
