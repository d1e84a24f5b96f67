// Serves the browser build on this machine only (127.0.0.1): `node scripts/web-serve.mjs DIR
// [PORT]` (PORT 0 takes a free one). Files outside DIR are never served. A file with a
// Brotli or gzip copy beside it (NAME.br, NAME.gz, made by scripts/web-pack.mjs) goes out
// compressed to a browser that takes it; every answer carries validators (ETag,
// Last-Modified), so a browser asks again only whether a file changed, and an unchanged one
// costs a 304 without a body. Imported, serve() does the same for a test.
import { createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
// The copies tried, best first, with the Content-Encoding each is sent with.
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// The encodings the request accepts (a q of 0 refuses one).
function accepted(request) {
  const names = new Set();
  for (const part of (request.headers["accept-encoding"] || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

async function fileStat(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

/// Resolves to the listening server; its port is server.address().port.
export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer(async (request, response) => {
    try {
      const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
      const file = path.resolve(root, "." + (name.endsWith("/") ? name + "game.html" : name));
      if (!file.startsWith(root + path.sep)) throw new Error("outside");
      const plain = await fileStat(file);
      if (!plain) throw new Error("not a file");
      let sent = { file, stat: plain, encoding: null };
      const wanted = accepted(request);
      for (const [encoding, suffix] of encodings) {
        if (!wanted.has(encoding)) continue;
        const stat = await fileStat(file + suffix);
        // A copy older than its file is left from an earlier build.
        if (stat && stat.mtimeMs >= plain.mtimeMs) {
          sent = { file: file + suffix, stat, encoding };
          break;
        }
      }
      const tag = `"${sent.stat.size.toString(16)}-${Math.floor(sent.stat.mtimeMs).toString(16)}${sent.encoding ? "-" + sent.encoding : ""}"`;
      const headers = {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        // Kept, but asked about again before each use: a new build is seen at once.
        "Cache-Control": "no-cache",
        ETag: tag,
        "Last-Modified": sent.stat.mtime.toUTCString(),
        Vary: "Accept-Encoding",
      };
      const tags = (request.headers["if-none-match"] || "").split(",").map((t) => t.trim().replace(/^W\//, ""));
      const since = Date.parse(request.headers["if-modified-since"] || "");
      const unchanged = request.headers["if-none-match"]
        ? tags.includes(tag) || tags.includes("*")
        : !Number.isNaN(since) && Math.floor(sent.stat.mtimeMs / 1000) <= Math.floor(since / 1000);
      if (unchanged) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
      headers["Content-Length"] = sent.stat.size;
      response.writeHead(200, headers);
      if (request.method === "HEAD") response.end();
      else createReadStream(sent.file).pipe(response);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = "8080"] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node scripts/web-serve.mjs DIR [PORT]");
    process.exit(2);
  }
  if (!/^\d+$/.test(port) || Number(port) > 65535) {
    console.error(`web-serve: port "${port}" is not a number from 0 to 65535`);
    process.exit(2);
  }
  try {
    await fs.access(path.join(dir, "game.html"));
  } catch {
    console.error(`web-serve: ${dir}: no game.html there (build it with scripts/web-build.sh)`);
    process.exit(1);
  }
  const server = await serve(dir, Number(port)).catch((error) => {
    console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`web: the game is at http://localhost:${server.address().port}/ (Ctrl+C ends)`);
}
