// Finishes the browser build after each link: `node scripts/web-pack.mjs APP_DIR WEB_SOURCE_DIR`.
// Writes the sizes of the downloads into game.html (its loading bar), copies the web app
// manifest, writes service-worker.js with the content hash of every file it keeps, and puts a
// Brotli and a gzip copy beside each file that compresses (scripts/web-serve.mjs serves them).
// Any fault is one line naming the file, and a non-zero exit.
import { createHash } from "node:crypto";
import { promises as fs } from "node:fs";
import path from "node:path";
import { promisify } from "node:util";
import zlib from "node:zlib";

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// What the page needs, in the service worker's keeping; the pictures are compressed already.
const kept = ["game.html", "game.js", "game.wasm", "game.data", "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const compressed = ["game.html", "game.js", "game.wasm", "game.data", "manifest.webmanifest", "service-worker.js"];

// Replaces the one `marker` of `file`'s text with `value`.
function fillIn(file, text, marker, value) {
  const at = text.indexOf(marker);
  if (at < 0 || text.indexOf(marker, at + 1) >= 0) throw new Error(`${file}: the marker ${marker} is not there exactly once`);
  return text.slice(0, at) + value + text.slice(at + marker.length);
}

async function pack(app, source) {
  const html = path.join(app, "game.html");
  const sizes = {};
  for (const name of ["game.wasm", "game.data"]) sizes[name] = (await fs.stat(path.join(app, name))).size;
  await fs.writeFile(html, fillIn(html, await fs.readFile(html, "utf8"), "{/* the build writes the file sizes here */}", JSON.stringify(sizes)));
  await fs.copyFile(path.join(source, "manifest.webmanifest"), path.join(app, "manifest.webmanifest"));

  const hashes = {};
  for (const name of kept) {
    hashes[name] = createHash("sha256").update(await fs.readFile(path.join(app, name))).digest("hex").slice(0, 16);
  }
  const worker = path.join(source, "service-worker.js");
  await fs.writeFile(path.join(app, "service-worker.js"),
    fillIn(worker, await fs.readFile(worker, "utf8"), "{/* the build writes the files and their hashes here */}", JSON.stringify(hashes)));

  await Promise.all(compressed.map(async (name) => {
    const file = path.join(app, name);
    const bytes = await fs.readFile(file);
    const copies = [
      [".br", brotli(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
      [".gz", gzip(bytes, { level: 9 })],
    ];
    for (const [suffix, made] of copies) {
      const packed = await made;
      // A copy that saves little is not worth a second file.
      if (packed.length < bytes.length * 0.95) await fs.writeFile(file + suffix, packed);
      else await fs.rm(file + suffix, { force: true });
    }
  }));
}

const [app, source] = process.argv.slice(2);
if (!app || !source) {
  console.error("usage: node scripts/web-pack.mjs APP_DIR WEB_SOURCE_DIR");
  process.exit(2);
}
try {
  await pack(app, source);
} catch (error) {
  console.error(`web-pack: ${error.message}`);
  process.exit(1);
}
