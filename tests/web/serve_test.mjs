// scripts/web-serve.mjs over a folder of a few files: the compressed copy a browser takes,
// validators that turn a second request into a bodiless 304, a copy older than its file left
// alone, nothing outside the folder.
//
//   node tests/web/serve_test.mjs
import { promises as fs } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { serve } from "../../scripts/web-serve.mjs";

function get(port, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: name, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

const parent = await fs.mkdtemp(path.join(os.tmpdir(), "serve-test-"));
const dir = path.join(parent, "app");
await fs.mkdir(dir);
const page = Buffer.from("<!doctype html>".repeat(200));
await fs.writeFile(path.join(dir, "game.html"), page);
await fs.writeFile(path.join(dir, "game.html.br"), zlib.brotliCompressSync(page));
await fs.writeFile(path.join(dir, "game.html.gz"), zlib.gzipSync(page));
await fs.writeFile(path.join(dir, "game.js"), "var old;");
await fs.writeFile(path.join(dir, "game.js.gz"), zlib.gzipSync("var older;"));
const past = new Date(Date.now() - 60_000);
await fs.utimes(path.join(dir, "game.js.gz"), past, past);  // left from an earlier build
await fs.writeFile(path.join(parent, "secret.txt"), "not for the page");

const server = await serve(dir, 0);
const port = server.address().port;
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
};
try {
  const decoded = (r) => (r.headers["content-encoding"] === "br" ? zlib.brotliDecompressSync(r.body)
    : r.headers["content-encoding"] === "gzip" ? zlib.gunzipSync(r.body) : r.body);
  const cases = [
    ["gzip, deflate, br", "br"],
    ["gzip", "gzip"],
    ["br;q=0, gzip", "gzip"],
    ["", undefined],
  ];
  for (const [accept, encoding] of cases) {
    const r = await get(port, "/", { "Accept-Encoding": accept });
    check(r.status === 200 && r.headers["content-encoding"] === encoding && decoded(r).equals(page) &&
      r.headers.vary === "Accept-Encoding",
      `Accept-Encoding "${accept}" gets the page as ${encoding ?? "it is"}: ${r.status} ${r.headers["content-encoding"]}`);
  }

  const first = await get(port, "/game.html", { "Accept-Encoding": "br" });
  const again = await get(port, "/game.html", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
  check(again.status === 304 && again.body.length === 0, `the same ETag again: ${again.status}, ${again.body.length} bytes`);
  const otherCopy = await get(port, "/game.html", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
  check(otherCopy.status === 200 && otherCopy.headers.etag !== first.headers.etag,
    `the Brotli copy's ETag does not stand for the gzip one: ${otherCopy.status}`);
  const since = await get(port, "/game.html", { "If-Modified-Since": first.headers["last-modified"] });
  check(since.status === 304, `If-Modified-Since the file's own time: ${since.status}`);

  const stale = await get(port, "/game.js", { "Accept-Encoding": "gzip" });
  check(stale.status === 200 && !stale.headers["content-encoding"] && stale.body.toString() === "var old;",
    `a copy older than its file is not served: ${stale.headers["content-encoding"] ?? "plain"} "${stale.body}"`);

  for (const name of ["/../secret.txt", "/..%2fsecret.txt", "/missing.js", "/%"]) {
    const r = await get(port, name);
    check(r.status === 404, `${name} is not served: ${r.status}`);
  }
} finally {
  server.close();
  await fs.rm(parent, { recursive: true, force: true });
}
console.log(`serve: ${failures.length ? failures.length + " failed" : "all passed"}`);
process.exit(failures.length ? 1 : 0);
